#pragma once
// What dresses the inside of the store building, under "Store/Fittings" (on the floor's level): the mat
// inside the entrance, the skirting along the walls, the posters and the wall shelves with their boxes
// (one merged mesh, "WallDecor"), and "CeilingLights": the panels CeilingLight1..N, each glowing and
// carrying a PointLight, marked with a NightLight so that the day clock can switch them. Nothing here has a
// collider: it hangs on the walls and ceiling, or lies flat, out of everyone's way.

#include "content/FreeModeLayout.h"
#include "runtime/core/Runtime.h"

namespace content {

class StoreFittings {
public:
    static rt::SceneObject& Build(rt::Runtime& runtime, rt::SceneObject& store, const StoreLayout& layout);
};

}  // namespace content
