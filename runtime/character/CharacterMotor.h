#pragma once
// Moves its object as an upright capsule through the physics world: it slides along walls, climbs ledges
// up to `stepHeight`, walks up and down slopes up to `slopeLimit` and stands on what is under it.
//
// The object's origin is the bottom of the capsule (the feet). The capsule swept through the world is
// `skinWidth` thinner all round than `radius` and `height`, and it stops `skinWidth` short of what it
// meets, so the full capsule comes to rest touching floors and walls without sinking into them. It meets
// the solid colliders on the layers of `collisionMask`, static or belonging to bodies, never triggers and
// never the colliders of its own object and descendants.
//
// The motor moves only when Move is called; gravity and input belong to whoever calls it (see
// FirstPersonController). Moving is not undone by the physics world: a kinematic PhysicsBody on the same
// object follows it. Something that moves into the capsule is not pushed out; the capsule can always move
// away from it.

#include <cstdint>

#include "runtime/core/Component.h"
#include "runtime/core/Layers.h"
#include "runtime/core/Math.h"

namespace rt {

class PhysicsWorld;

// What one Move met and where it ended.
struct MotorMove {
    Vec3 moved{0.0f};              // the displacement made, world metres
    bool blockedSideways = false;  // a wall, or a slope too steep to walk, took some of the motion
    bool blockedAbove = false;     // a ceiling stopped a rise
    bool grounded = false;         // stands on walkable ground afterwards
};

class CharacterMotor : public Component {
    COMPONENT_TYPE(CharacterMotor)

    float radius = 0.3f;
    float height = 1.8f;       // end to end, at least 2 × radius
    float skinWidth = 0.02f;   // kept between the capsule's core and the world; at most radius / 2
    float stepHeight = 0.3f;   // the highest ledge it walks up
    float slopeLimit = 45.0f;  // degrees from level; steeper ground counts as a wall
    std::uint32_t collisionMask = Layers::kEverything;

    // Moves by `displacement` (world metres). The part along the world's up axis is a rise or a fall; the
    // rest is walking, which slides along walls and steps up ledges while the motor stands on ground.
    // After walking on ground it follows the ground down by up to `stepHeight` (stairs and slopes).
    MotorMove Move(const Vec3& displacement);

    // Standing on walkable ground after the last Move, and that ground's normal (up when airborne).
    bool grounded() const { return grounded_; }
    const Vec3& groundNormal() const { return groundNormal_; }
    // Forgets the ground: the next Move starts airborne (after the object was placed by code).
    void ClearGround();

    void OnActivated() override { ClearGround(); }
    void ListFields(FieldList& fields) const override {
        fields("radius", radius);
        fields("height", height);
        fields("skinWidth", skinWidth);
        fields("stepHeight", stepHeight);
        fields("slopeLimit", slopeLimit);
        fields("collisionMask", collisionMask);
    }

private:
    struct Contact;
    struct Pass;

    Pass Walk(const Vec3& from, const Vec3& motion) const;
    bool TryStep(const Vec3& from, const Vec3& motion, const Pass& plain, Pass& stepped) const;
    void Rise(Pass& pass, float distance) const;
    void Fall(Pass& pass, float distance, float reach) const;
    void Slide(Pass& pass, Vec3 motion, bool walking) const;
    // The first surface the core capsule meets from `feet` along a unit `direction` within `distance`.
    bool Sweep(const Vec3& feet, const Vec3& direction, float distance, Contact& contact) const;
    bool Walkable(const Vec3& normal) const;
    bool IsGround(const Contact& contact) const;
    PhysicsWorld& world() const;

    bool grounded_ = false;
    Vec3 groundNormal_{kUp};
};

}  // namespace rt
