#pragma once
// The dealer who sells the store: a jointed figure (FigureBody) in a dark suit, white shirt and red tie,
// standing with its feet at the object's origin and talking with its hands now and then. A box collider
// around the figure gives the player's aim something to meet.

#include <string>

#include "runtime/core/Runtime.h"
#include "runtime/render/MeshRenderer.h"

namespace content {

class DealerFigure {
public:
    // Builds "name" under `parent` with its feet at `feet`, facing `yawDegrees` (0 faces -Z). Returns the
    // object; `highlight` is set to the renderer an aim highlights.
    static rt::SceneObject& Make(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                                 const rt::Vec3& feet, float yawDegrees, rt::MeshRenderer*& highlight);
};

}  // namespace content
