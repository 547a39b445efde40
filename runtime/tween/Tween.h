#pragma once
// Tweens: values that move to a target over a number of seconds, driven by the tween service.
//
//     rt::Tween::Move(box, slot.position(), 0.25f).SetEase(rt::Ease::InOutSine).OnComplete([] { ... });
//
// Rules shared by every tween:
// - It starts at once and advances in the frame's tween stage, in game seconds unless set to real time.
// - Start values are captured when it begins: at its first advance, or when its delay is over, or when
//   its sequence reaches it; changes made before then (such as a new parent) are taken into account.
// - Targets are absolute unless a mode says otherwise; the last advance writes the end value exactly.
// - The default ease is kDefaultEase (out-quad). Each advance writes the value eased at its progress.
// - It ends with its target object (and with its owner component, when it has one): once either is
//   destroyed it writes nothing more, runs no callback and reads as not playing. A deactivated target
//   keeps its tweens running.
// - The completion callback runs once, when the end value has been written (also through Complete()),
//   never after Kill() or when the target was lost.
// - Several tweens may write the same value; the one started last wins each frame.
//
// Modes on scene objects:
//   Move        world position, all three axes.
//   MoveLocal   local position.
//   Rotate      world rotation to Euler degrees, in one of the RotateMode ways below.
//   RotateLocal the same on the local rotation.
//   Scale       local scale.
//   Jump        world position to a target, hopping: the straight line from start to target follows the
//               ease, and on top of it `jumps` equal arcs in time, each rising `height` above the line at
//               its middle. It lands exactly on the target at the end.
//   ShakeScale  local scale shaken around its start value: the scale moves through vibrato x seconds
//               points (at least 2), each an offset of up to `strength` per axis in a direction turned
//               from the opposite of the last one by up to `randomness` degrees (180 or more: any
//               direction). With fadeOut the offsets shrink linearly to nothing. The last point is the
//               start scale itself, where it ends exactly. Directions come from rt::Random, so a seeded
//               run repeats.
// Modes on values (for widgets): Value, Color and Alpha read through a getter and write through a setter,
// and end with their owner component.

#include <functional>
#include <memory>
#include <type_traits>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenHandle.h"

namespace rt {

class Runtime;
class SceneObject;

enum class RotateMode {
    // To the rotation of the Euler angles by the shortest arc (at most 180 degrees); (0, 360, 0) is the
    // same as (0, 0, 0), and 350 to 10 about Y turns 20 degrees through 0.
    Shortest,
    // Each Euler angle goes the full way from the angle read at the start (in [0, 360), as eulerAngles()
    // gives it) to the one given: 0 to 720 about Y turns twice; 350 to 10 turns back 340 degrees.
    Beyond360,
    // The angles are a turn added to the rotation at the start, about the object's own axes (applied Z,
    // X, then Y, as in Math.h): (0, 0, 15) turns 15 degrees about its own Z axis, wherever it points.
    AddLocalAxes,
};

template <class T>
concept TweenValueType =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>;

class Tween : public TweenHandle {
public:
    Tween() = default;

    // To the world position `to` in `seconds`.
    static Tween Move(SceneObject& object, const Vec3& to, float seconds);
    // To the local position `to` in `seconds`.
    static Tween MoveLocal(SceneObject& object, const Vec3& to, float seconds);
    // The world rotation, by Euler degrees, in `seconds`.
    static Tween Rotate(SceneObject& object, const Vec3& degrees, float seconds,
                        RotateMode mode = RotateMode::Shortest);
    // The local rotation, by Euler degrees, in `seconds`.
    static Tween RotateLocal(SceneObject& object, const Vec3& degrees, float seconds,
                             RotateMode mode = RotateMode::Shortest);
    // To the local scale `to` in `seconds`.
    static Tween Scale(SceneObject& object, const Vec3& to, float seconds);
    static Tween Scale(SceneObject& object, float to, float seconds) {
        return Scale(object, Vec3(to), seconds);
    }
    // Hops to the world position `to`: `jumps` arcs (at least 1) of `height` world units in `seconds`.
    static Tween Jump(SceneObject& object, const Vec3& to, float height, int jumps, float seconds);
    // Shakes the local scale for `seconds` and returns it to where it was.
    static Tween ShakeScale(SceneObject& object, float seconds, const Vec3& strength = Vec3(1.0f),
                            int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // A value read through `get` when the tween begins and written through `set` every advance, to `to`
    // in `seconds`. `owner` (may be empty) ends it when destroyed; without one it is free and a scene load
    // ends it.
    template <TweenValueType T>
    static Tween Value(Ref<Component> owner, std::function<std::type_identity_t<T>()> get,
                       std::function<void(std::type_identity_t<T>)> set, T to, float seconds);
    // An RGBA colour, all four channels.
    static Tween Color(Ref<Component> owner, std::function<Vec4()> get, std::function<void(Vec4)> set,
                       const Vec4& to, float seconds);
    // The alpha channel only: each advance reads the colour afresh and writes back its RGB unchanged.
    static Tween Alpha(Ref<Component> owner, std::function<Vec4()> get, std::function<void(Vec4)> set,
                       float to, float seconds);

    // Calls `action` after `seconds` of game or real time. With an owner it is dropped, uncalled, when the
    // owner is destroyed; without one, when a scene loads.
    static Tween DelayedCall(float seconds, std::function<void()> action, TimeKind kind = TimeKind::Game,
                             Ref<Component> owner = {});

    // Kills every tween writing to `object` (see TweenService::KillAllOf); answers how many.
    static int KillAllOf(const SceneObject& object);

    Tween& SetEase(Ease ease);
    // Waits `seconds` before it begins; only before it has begun.
    Tween& SetDelay(float seconds);
    // Game time (the default) or real time, which runs on at time scale 0. Ignored inside a sequence,
    // which runs its tweens on its own time.
    Tween& SetTime(TimeKind kind);
    // Also ends the tween, without a callback, when `owner` is destroyed (for callbacks that use it).
    Tween& SetOwner(Ref<Component> owner);
    // Replaces the completion callback.
    Tween& OnComplete(std::function<void()> callback);

private:
    using TweenHandle::TweenHandle;
    // Hands `node` to the tween service of `runtime` and answers its handle.
    static Tween Start(Runtime& runtime, std::shared_ptr<TweenNode> node);
    static Runtime& RuntimeOf(const Ref<Component>& owner);
};

extern template Tween Tween::Value<float>(Ref<Component>, std::function<float()>, std::function<void(float)>,
                                          float, float);
extern template Tween Tween::Value<Vec2>(Ref<Component>, std::function<Vec2()>, std::function<void(Vec2)>,
                                         Vec2, float);
extern template Tween Tween::Value<Vec3>(Ref<Component>, std::function<Vec3()>, std::function<void(Vec3)>,
                                         Vec3, float);
extern template Tween Tween::Value<Vec4>(Ref<Component>, std::function<Vec4()>, std::function<void(Vec4)>,
                                         Vec4, float);

}  // namespace rt
