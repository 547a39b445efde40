#pragma once
// What an automated player does with its hands and eyes, shared by scripts and the autoplay bot: find a
// live object by path, step in front of an object and look at it, tap the screen where the world shows an
// object, and tap an on-screen widget once it stands still. Failures say what is missing, naming the object.

#include <string_view>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/core/Result.h"
#include "runtime/core/Runtime.h"

namespace app {

// The object at `path` when it is active in the tree.
rt::Result<rt::SceneObject*> LiveObject(const rt::Runtime& runtime, std::string_view path);
// Puts the player within reach of `object`, looking at its middle: on the player's side of it when the aim
// meets it from there, else on the first of ReachSides from which it does.
rt::Status AimAt(rt::Runtime& runtime, const rt::SceneObject& object);
// The middle of `object`'s collider, or its position when it has none.
rt::Vec3 AimPoint(const rt::SceneObject& object);
// The level directions from `object` to stand in to reach it, best first: towards `from` (where the player
// is), then the object's own back, front, right and left, then +Z. Each is of unit length.
std::vector<rt::Vec3> ReachSides(const rt::SceneObject& object, const rt::Vec3& from);
// Whether the player's aim from `eye` towards the middle of `object` meets it before anything solid.
bool AimMeets(rt::Runtime& runtime, const rt::Vec3& eye, const rt::SceneObject& object);
// Taps the screen where the showing camera sees the middle of `object`'s collider.
rt::Status TapOn(rt::Runtime& runtime, const rt::SceneObject& object);

// The most real seconds a click waits for its widget to settle.
inline constexpr float kSettleWait = 2.0f;
// Whether `widget` stands where a tap finds it: no window it sits on is still sliding in.
bool Settled(const rt::SceneObject& widget);
// Taps the middle of an on-screen widget as a finger would. Refused while it is still sliding in (its
// window takes no presses then), when it is not shown or when something covers it.
rt::Status ClickOn(rt::Runtime& runtime, const rt::SceneObject& widget);
// The on-screen control that holds the input button `buttonName` ("Interact", "Throw") where a finger can
// press it now: shown on a live canvas and not covered. Fails naming the button when none is.
rt::Result<rt::SceneObject*> ShownControl(rt::Runtime& runtime, std::string_view buttonName);

}  // namespace app
