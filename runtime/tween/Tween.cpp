/*
 * Builds the tweens the game starts and the handle that configures them. A factory wraps its
 * arguments in a TweenNode subclass, and Start adds that node to the runtime's TweenService and
 * returns a Tween for it. A node reads its start value in Begin and writes the blended value in
 * Apply, so Begin has to run first. Scene object tweens share one node class and differ in their
 * motion struct, while value, alpha and call tweens work through stored functions.
 */
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/TweenNode.h"
#include "runtime/tween/TweenService.h"

namespace rt {
namespace {

// Exact at both ends, which is what lets the last advance write the target itself.
template <class T>
T Mix(const T& from, const T& to, float t) {
    // t is not clamped, so an overshooting ease passes the target: from 0 to 10 at t = 1.1 gives
    // 11.
    return from * (1.0f - t) + to * t;
}

// `share` of the shortest arc from `from` to `to`; any share, so eases may overshoot.
Quat Turn(const Quat& from, const Quat& to, float share) {
    // The turn is expressed in the frame of `from`, which is why it is multiplied on the right
    // below. For a 90 degree turn w is 0.707 and the angle comes out as 90 degrees; a share of 1.1
    // then turns by 99.
    Quat delta = glm::inverse(from) * to;
    if (delta.w < 0.0f) delta = -delta;  // the same rotation the short way round
    const float sinHalf = std::sqrt(std::max(0.0f, 1.0f - delta.w * delta.w));
    // With almost no turn left the axis would be a division by nearly zero, so the start rotation
    // stands.
    if (sinHalf < 1e-6f) return from;
    const float angle = 2.0f * std::acos(std::clamp(delta.w, -1.0f, 1.0f));
    return from * glm::angleAxis(angle * share, Vec3(delta.x, delta.y, delta.z) / sinHalf);
}

// A uniformly distributed unit vector (rejection sampling in the unit ball).
Vec3 RandomDirection() {
    for (;;) {
        const Vec3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        const float lengthSquared = glm::dot(v, v);
        // Points outside the ball are drawn again because the corners of the cube would favour
        // diagonal directions. Very short vectors are dropped too, since dividing by their length
        // would magnify rounding.
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) return v / std::sqrt(lengthSquared);
    }
}

// The opposite of `direction`, turned by up to `randomness` degrees about a random perpendicular axis.
Vec3 TurnAway(const Vec3& direction, float randomness) {
    if (randomness >= 180.0f) return RandomDirection();
    // A random direction nearly parallel to `direction` gives a cross product near zero, which has
    // no usable axis, so another is drawn. `direction` must not be zero, or the loop would never
    // end.
    Vec3 axis = glm::cross(direction, RandomDirection());
    while (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(direction, RandomDirection());
    const float angle = Random::Range(-randomness, randomness);
    return glm::angleAxis(glm::radians(angle), glm::normalize(axis)) * -direction;
}

// A tween that writes to a scene object through a motion: Begin(object) captures the start values and
// Apply(object, eased, progress) writes the values at that point.
template <class Motion>
class ObjectTween final : public TweenNode {
public:
    // The object becomes the node's target and the owner stays empty until SetOwner gives one.
    ObjectTween(SceneObject& object, float seconds, Motion motion)
        : TweenNode(seconds, Ref<SceneObject>(object), {}), motion_(std::move(motion)) {}

protected:
    // The node checks the target before each call, so target() is set here.
    void Begin() override { motion_.Begin(*target()); }
    bool Apply(double time) override {
        // Motions get both the eased share and the plain progress: the first shapes the path, the
        // second tells when the end is reached even if the ease overshoots.
        motion_.Apply(*target(), EasedProgress(time), Progress(time));
        return true;
    }

private:
    Motion motion_;
};

// The start is read in Begin rather than when the tween is created, so a move made in between is
// respected. `local` picks the same space for reading and writing.
struct PositionMotion {
    Vec3 to;
    bool local;
    Vec3 from{0.0f};

    void Begin(SceneObject& object) { from = local ? object.localPosition() : object.position(); }
    void Apply(SceneObject& object, float eased, float) {
        const Vec3 position = Mix(from, to, eased);
        local ? object.SetLocalPosition(position) : object.SetPosition(position);
    }
};

// Turns an object in one of three ways. `goal` is the final rotation in each mode, and At gives
// the rotations on the way there.
struct RotationMotion {
    Vec3 degrees;
    RotateMode mode;
    bool local;
    Quat from = IdentityQuat();
    Vec3 fromDegrees{0.0f};
    Quat goal = IdentityQuat();

    void Begin(SceneObject& object) {
        from = local ? object.localRotation() : object.rotation();
        fromDegrees = QuatToEuler(from);
        // Multiplying on the right adds the turn about the object's own axes; the other modes take
        // `degrees` as the final orientation.
        goal = mode == RotateMode::AddLocalAxes ? from * EulerToQuat(degrees) : EulerToQuat(degrees);
    }
    Quat At(float eased) const {
        switch (mode) {
            case RotateMode::Shortest:
                return Turn(from, goal, eased);
            case RotateMode::Beyond360:
                // Blending the angles instead of the quaternions keeps whole turns: from 0 to 720
                // degrees the object spins twice, though its goal equals its start orientation.
                return EulerToQuat(Mix(fromDegrees, degrees, eased));
            case RotateMode::AddLocalAxes:
                return from * EulerToQuat(degrees * eased);
        }
        return goal;
    }
    void Apply(SceneObject& object, float eased, float progress) {
        // The end writes the goal itself, free of the rounding that the blend's trigonometry
        // leaves.
        const Quat rotation = progress >= 1.0f ? goal : At(eased);
        local ? object.SetLocalRotation(rotation) : object.SetRotation(rotation);
    }
};

struct ScaleMotion {
    Vec3 to;
    Vec3 from{1.0f};

    void Begin(SceneObject& object) { from = object.localScale(); }
    void Apply(SceneObject& object, float eased, float) { object.SetLocalScale(Mix(from, to, eased)); }
};

// Travels along an eased straight line and adds hops on the y axis. The hops follow the plain
// progress, so they take equal time whatever the ease.
struct JumpMotion {
    Vec3 to;
    float height;
    int jumps;
    Vec3 from{0.0f};

    void Begin(SceneObject& object) { from = object.position(); }
    void Apply(SceneObject& object, float eased, float progress) {
        Vec3 position = Mix(from, to, eased);
        if (progress < 1.0f) {
            const float hop = std::fmod(progress * static_cast<float>(jumps), 1.0f);
            // The parabola is 0 at both ends of a hop and peaks at `height` in its middle. With 2
            // jumps, progress 0.25 gives hop = 0.5 and adds 4 * 0.5 * 0.5 = 1 times the height.
            position.y += height * 4.0f * hop * (1.0f - hop);
        }
        object.SetPosition(position);
    }
};

// Shakes the scale by passing through random offsets that Begin draws in advance. Apply only
// blends between neighbouring points, so it needs Begin to have filled them.
struct ShakeMotion {
    Vec3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    float seconds;
    Vec3 from{1.0f};
    // Offsets from the start scale that the shake passes through; the last one is zero.
    std::vector<Vec3> points{};

    void Begin(SceneObject& object) {
        from = object.localScale();
        // `vibrato` counts points per second. At least two are made, so that one real offset comes
        // before the closing zero.
        const auto count = std::max<long>(2, std::lround(static_cast<float>(vibrato) * seconds));
        points.assign(static_cast<std::size_t>(count), Vec3(0.0f));
        Vec3 direction = RandomDirection();
        for (long i = 0; i + 1 < count; ++i) {
            // With vibrato 10 over 0.5 seconds there are 5 points, and fading gives the first four
            // the sizes 1, 0.75, 0.5 and 0.25. The loop leaves the last at zero.
            const float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
            points[static_cast<std::size_t>(i)] = direction * strength * size;
            direction = TurnAway(direction, randomness);
        }
    }
    void Apply(SceneObject& object, float eased, float progress) {
        if (progress >= 1.0f) {
            object.SetLocalScale(from);
            return;
        }
        // The clamp keeps an overshooting ease from indexing outside the points. With 5 points, an
        // eased share of 0.5 gives 2.5: halfway from point 1 to point 2. The first leg starts from
        // a zero offset.
        const float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(points.size());
        const std::size_t index = std::min(static_cast<std::size_t>(along), points.size() - 1);
        const Vec3 previous = index == 0 ? Vec3(0.0f) : points[index - 1];
        object.SetLocalScale(from + Mix(previous, points[index], along - static_cast<float>(index)));
    }
};

// Tweens a value reached only through functions: the getter is called once, in Begin, and later
// changes made elsewhere are overwritten by the setter.
template <class T>
class ValueTween final : public TweenNode {
public:
    ValueTween(Ref<Component> owner, std::function<T()> get, std::function<void(T)> set, T to, float seconds)
        : TweenNode(seconds, {}, std::move(owner)), get_(std::move(get)), set_(std::move(set)), to_(to) {}

protected:
    void Begin() override { from_ = get_(); }
    bool Apply(double time) override {
        set_(Mix(from_, to_, EasedProgress(time)));
        return true;
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_;
    T from_{};
};

class AlphaTween final : public TweenNode {
public:
    AlphaTween(Ref<Component> owner, std::function<Vec4()> get, std::function<void(Vec4)> set, float to,
               float seconds)
        : TweenNode(seconds, {}, std::move(owner)), get_(std::move(get)), set_(std::move(set)), to_(to) {}

protected:
    void Begin() override { from_ = get_().w; }
    bool Apply(double time) override {
        // The colour is read again on each call and only its w replaced, so changes made to the
        // other channels meanwhile survive.
        Vec4 color = get_();
        color.w = Mix(from_, to_, EasedProgress(time));
        set_(color);
        return true;
    }

private:
    std::function<Vec4()> get_;
    std::function<void(Vec4)> set_;
    float to_;
    float from_ = 1.0f;
};

class CallTween final : public TweenNode {
public:
    CallTween(float seconds, std::function<void()> action, Ref<Component> owner)
        : TweenNode(seconds, {}, std::move(owner)), action_(std::move(action)) {}

protected:
    bool Apply(double time) override {
        if (Progress(time) >= 1.0f && action_) {
            // The action leaves the member before it runs, so it runs once even if Apply is
            // entered again, and the local copy keeps it alive during its own call.
            auto action = std::move(action_);
            action_ = nullptr;
            action();
        }
        return true;
    }

private:
    std::function<void()> action_;
};

template <class Motion>
std::shared_ptr<TweenNode> OnObject(SceneObject& object, float seconds, Motion motion) {
    return std::make_shared<ObjectTween<Motion>>(object, seconds, std::move(motion));
}

// Checked before a node is built, because calling an empty std::function throws. The factories
// then return a default Tween.
bool HasAccessors(bool hasGet, bool hasSet) {
    if (hasGet && hasSet) return true;
    Log::Error("a value tween needs both a getter and a setter; nothing was started");
    return false;
}

}  // namespace

Tween Tween::Start(Runtime& runtime, std::shared_ptr<TweenNode> node) {
    TweenService::Of(runtime).Add(node);
    return Tween(node);
}

// Without an owner the tween goes to the current runtime. This has to be asked before the owner is
// moved into a node.
Runtime& Tween::RuntimeOf(const Ref<Component>& owner) {
    return owner ? owner->object().runtime() : Runtime::Current();
}

Tween Tween::Move(SceneObject& object, const Vec3& to, float seconds) {
    return Start(object.runtime(), OnObject(object, seconds, PositionMotion{to, false}));
}

Tween Tween::MoveLocal(SceneObject& object, const Vec3& to, float seconds) {
    return Start(object.runtime(), OnObject(object, seconds, PositionMotion{to, true}));
}

Tween Tween::Rotate(SceneObject& object, const Vec3& degrees, float seconds, RotateMode mode) {
    return Start(object.runtime(), OnObject(object, seconds, RotationMotion{degrees, mode, false}));
}

Tween Tween::RotateLocal(SceneObject& object, const Vec3& degrees, float seconds, RotateMode mode) {
    return Start(object.runtime(), OnObject(object, seconds, RotationMotion{degrees, mode, true}));
}

Tween Tween::Scale(SceneObject& object, const Vec3& to, float seconds) {
    return Start(object.runtime(), OnObject(object, seconds, ScaleMotion{to}));
}

Tween Tween::Jump(SceneObject& object, const Vec3& to, float height, int jumps, float seconds) {
    // Zero or negative jumps count as one; with zero the hop would stay 0 and the object would
    // only slide.
    return Start(object.runtime(), OnObject(object, seconds, JumpMotion{to, height, std::max(1, jumps)}));
}

Tween Tween::ShakeScale(SceneObject& object, float seconds, const Vec3& strength, int vibrato,
                        float randomness, bool fadeOut) {
    return Start(object.runtime(),
                 OnObject(object, seconds, ShakeMotion{strength, vibrato, randomness, fadeOut, seconds}));
}

// T is deduced from `to` alone, thanks to type_identity_t, so callers can pass lambdas as the
// getter and setter.
template <TweenValueType T>
Tween Tween::Value(Ref<Component> owner, std::function<std::type_identity_t<T>()> get,
                   std::function<void(std::type_identity_t<T>)> set, T to, float seconds) {
    if (!HasAccessors(bool(get), bool(set))) return {};
    Runtime& runtime = RuntimeOf(owner);
    return Start(runtime, std::make_shared<ValueTween<T>>(std::move(owner), std::move(get), std::move(set),
                                                          to, seconds));
}

// The template's body lives in this source file, so other files can link only against the types
// instantiated here.
template Tween Tween::Value<float>(Ref<Component>, std::function<float()>, std::function<void(float)>, float,
                                   float);
template Tween Tween::Value<Vec2>(Ref<Component>, std::function<Vec2()>, std::function<void(Vec2)>, Vec2,
                                  float);
template Tween Tween::Value<Vec3>(Ref<Component>, std::function<Vec3()>, std::function<void(Vec3)>, Vec3,
                                  float);
template Tween Tween::Value<Vec4>(Ref<Component>, std::function<Vec4()>, std::function<void(Vec4)>, Vec4,
                                  float);

// Blends all four channels, alpha included; Alpha is the one that leaves the rest of the colour
// alone.
Tween Tween::Color(Ref<Component> owner, std::function<Vec4()> get, std::function<void(Vec4)> set,
                   const Vec4& to, float seconds) {
    return Value<Vec4>(std::move(owner), std::move(get), std::move(set), to, seconds);
}

Tween Tween::Alpha(Ref<Component> owner, std::function<Vec4()> get, std::function<void(Vec4)> set, float to,
                   float seconds) {
    if (!HasAccessors(bool(get), bool(set))) return {};
    Runtime& runtime = RuntimeOf(owner);
    return Start(runtime,
                 std::make_shared<AlphaTween>(std::move(owner), std::move(get), std::move(set), to, seconds));
}

// A tween whose duration is the wait: nothing happens until its progress reaches 1. The time kind
// is set after the node has been added to the service.
Tween Tween::DelayedCall(float seconds, std::function<void()> action, TimeKind kind, Ref<Component> owner) {
    Runtime& runtime = RuntimeOf(owner);
    Tween call = Start(runtime, std::make_shared<CallTween>(seconds, std::move(action), std::move(owner)));
    return call.SetTime(kind);
}

// Asks the service of the object's own runtime, which is where the object's tweens were started.
int Tween::KillAllOf(const SceneObject& object) {
    return TweenService::Of(object.runtime()).KillAllOf(object);
}

// Like the setters below, does nothing when node() yields none, and returns the handle either way
// so that a chain of calls can go on.
Tween& Tween::SetEase(Ease ease) {
    if (const auto target = node()) target->SetEase(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (const auto target = node()) target->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetTime(TimeKind kind) {
    if (const auto target = node()) target->SetTimeKind(kind);
    return *this;
}

// Gives an owner to a tween started without one, such as those on scene objects. The runtime was
// already chosen at the start.
Tween& Tween::SetOwner(Ref<Component> owner) {
    if (const auto target = node()) target->SetOwner(std::move(owner));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (const auto target = node()) target->SetOnComplete(std::move(callback));
    return *this;
}

}  // namespace rt
