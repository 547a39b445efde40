#include "runtime/character/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/SceneObject.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {
namespace {

constexpr int kMaxSlides = 4;
constexpr float kTiny = 1e-5f;
// Oblique hits back off by skin / cos(angle); below this cosine the back-off stops growing.
constexpr float kMinApproachCosine = 0.1f;
// The surface under an edge the capsule rests on is probed by a short ray beyond the contact, starting
// above it: out as far as up keeps it clear of the capsule's own round end, and up more than the centimetre
// within which Bullet's ray test misses a surface it starts near.
constexpr float kProbeOut = 0.06f;
constexpr float kProbeUp = 0.06f;
constexpr float kProbeLength = 0.12f;

Vec3 Level(const Vec3& v) {
    return v - kUp * glm::dot(v, kUp);
}

}  // namespace

struct CharacterMotor::Contact {
    // How far the capsule may move before it is a skin width from the surface; negative (down to minus the
    // skin width) when it is closer than that already.
    float travel = 0.0f;
    Vec3 normal{0.0f};
    Vec3 point{0.0f};
};

// The state of a move under way.
struct CharacterMotor::Pass {
    Vec3 feet{0.0f};
    bool blockedSideways = false;
    bool blockedAbove = false;
    bool grounded = false;
    Vec3 groundNormal{kUp};
};

MotorMove CharacterMotor::Move(const Vec3& displacement) {
    const Vec3 start = object().position();
    const float rise = glm::dot(displacement, kUp);
    const Vec3 walk = displacement - kUp * rise;
    const bool onGround = grounded_ && rise <= 0.0f;
    Pass pass = Walk(start, walk);
    Pass stepped;
    if (onGround && pass.blockedSideways && TryStep(start, walk, pass, stepped)) pass = stepped;
    if (rise > 0.0f) {
        Rise(pass, rise);
    } else {
        // On the ground it reaches further down, to follow stairs and slopes down.
        Fall(pass, -rise, onGround ? stepHeight : 0.0f);
    }
    object().SetPosition(pass.feet);
    grounded_ = pass.grounded;
    groundNormal_ = pass.grounded ? pass.groundNormal : kUp;
    return {pass.feet - start, pass.blockedSideways, pass.blockedAbove, pass.grounded};
}

void CharacterMotor::ClearGround() {
    grounded_ = false;
    groundNormal_ = kUp;
}

CharacterMotor::Pass CharacterMotor::Walk(const Vec3& from, const Vec3& motion) const {
    Pass pass;
    pass.feet = from;
    Slide(pass, motion, true);
    return pass;
}

// Lifts the capsule by stepHeight, walks, and sets it down again: taken when that gets further than
// walking did and ends over a drop or on ground no higher than stepHeight above the start.
bool CharacterMotor::TryStep(const Vec3& from, const Vec3& motion, const Pass& plain, Pass& stepped) const {
    Contact contact;
    const float up = Sweep(from, kUp, stepHeight, contact) ? contact.travel : stepHeight;
    if (up <= kTiny) return false;
    stepped = Walk(from + kUp * up, motion);
    const Vec3 heading = glm::normalize(motion);
    if (glm::dot(stepped.feet - from, heading) <= glm::dot(plain.feet - from, heading) + kTiny) return false;
    if (!Sweep(stepped.feet, -kUp, up, contact)) {
        stepped.feet -= kUp * up;  // over a drop: the fall goes on from the height it started at
        return true;
    }
    if (!IsGround(contact) || glm::dot(contact.point - from, kUp) > stepHeight + kTiny) return false;
    stepped.feet -= kUp * contact.travel;
    return true;
}

void CharacterMotor::Rise(Pass& pass, float distance) const {
    Contact contact;
    if (Sweep(pass.feet, kUp, distance, contact)) {
        pass.feet += kUp * std::max(0.0f, contact.travel);
        pass.blockedAbove = true;
    } else {
        pass.feet += kUp * distance;
    }
    pass.grounded = false;
}

void CharacterMotor::Fall(Pass& pass, float distance, float reach) const {
    pass.grounded = false;
    Contact contact;
    if (reach > 0.0f && Sweep(pass.feet, -kUp, distance + reach, contact) && IsGround(contact)) {
        pass.feet -= kUp * contact.travel;
        pass.grounded = true;
        pass.groundNormal = Walkable(contact.normal) ? contact.normal : kUp;
        return;
    }
    Slide(pass, -kUp * distance, false);
}

// Moves along `motion`, sliding along what it meets. Walking treats steep surfaces as upright walls (so it
// never climbs them) and walks up walkable ones; falling stops on ground and slides down steep surfaces.
void CharacterMotor::Slide(Pass& pass, Vec3 motion, bool walking) const {
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(motion);
        if (length < kTiny) return;
        const Vec3 direction = motion / length;
        Contact contact;
        if (!Sweep(pass.feet, direction, length, contact)) {
            pass.feet += motion;
            return;
        }
        Vec3 normal = contact.normal;
        if (!walking && IsGround(contact)) {
            pass.feet += direction * contact.travel;  // backs off to a skin width when closer
            pass.grounded = true;
            pass.groundNormal = Walkable(normal) ? normal : kUp;
            return;
        }
        const float travel = std::max(0.0f, contact.travel);
        pass.feet += direction * travel;
        if (!walking || !Walkable(normal)) {
            pass.blockedSideways = true;
            const Vec3 level = Level(normal);
            if (walking && glm::length(level) > kTiny) normal = glm::normalize(level);
        }
        const Vec3 rest = motion - direction * travel;
        motion = rest - normal * glm::dot(rest, normal);
    }
}

bool CharacterMotor::Sweep(const Vec3& feet, const Vec3& direction, float distance, Contact& contact) const {
    const float skin = std::clamp(skinWidth, 0.0f, 0.5f * radius);
    const Vec3 center = feet + kUp * (0.5f * height);
    const auto hit = world().SweepCapsule(center, radius - skin, height - 2.0f * skin, direction,
                                          distance + skin, collisionMask, &object());
    if (!hit) return false;
    const float approach = std::max(-glm::dot(direction, hit->normal), kMinApproachCosine);
    contact.travel = std::max(-skin, hit->distance - skin / approach);
    contact.normal = hit->normal;
    contact.point = hit->point;
    return true;
}

bool CharacterMotor::Walkable(const Vec3& normal) const {
    return glm::dot(normal, kUp) >= std::cos(glm::radians(slopeLimit)) - kTiny;
}

// Walkable ground: the contact faces up gently enough, or it is the edge of a walkable surface (a ledge's
// corner meets the round end at a steep angle although the ledge's top is level).
bool CharacterMotor::IsGround(const Contact& contact) const {
    if (Walkable(contact.normal)) return true;
    const Vec3 level = Level(contact.normal);
    if (glm::dot(contact.normal, kUp) <= 0.0f || glm::length(level) < kTiny) return false;
    const Vec3 origin = contact.point - glm::normalize(level) * kProbeOut + kUp * kProbeUp;
    const auto under = world().Raycast(origin, -kUp, kProbeLength, collisionMask);
    // A probe that starts inside the surface (a steep slope rises over it) finds nothing usable.
    return under && under->distance > kTiny && Walkable(under->normal);
}

PhysicsWorld& CharacterMotor::world() const {
    return PhysicsWorld::Of(object().runtime());
}

}  // namespace rt
