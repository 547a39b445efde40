#pragma once
// What an automated player does with its hands and eyes, shared by scripts and the autoplay bot: find a
// live object by path, step in front of an object and look at it, and tap the screen where the world
// shows an object. Failures say what is missing, naming the object.

#include <string_view>

#include "runtime/core/Result.h"
#include "runtime/core/Runtime.h"

namespace app {

// The object at `path` when it is active in the tree.
rt::Result<rt::SceneObject*> LiveObject(const rt::Runtime& runtime, std::string_view path);
// Puts the player within reach of `object`, on the player's side of it, looking at its middle.
rt::Status AimAt(rt::Runtime& runtime, const rt::SceneObject& object);
// Taps the screen where the showing camera sees the middle of `object`'s collider.
rt::Status TapOn(rt::Runtime& runtime, const rt::SceneObject& object);

}  // namespace app
