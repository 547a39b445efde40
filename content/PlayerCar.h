#pragma once
// The player's car, parked: the root "PlayerCar", a plain low-poly hatchback standing on the ground point
// `feet`, its nose turned `yaw` degrees from -Z. "Body" and "Cabin" are solid (obstacles of the navigation
// mesh); the wheels, windows, lights and bumpers are seen only. Nothing drives it yet.

#include <string>

#include "runtime/core/Math.h"
#include "runtime/core/Runtime.h"

namespace content {

class PlayerCar {
public:
    static constexpr const char* kRootName = "PlayerCar";

    static rt::SceneObject& Build(rt::Runtime& runtime, const rt::Vec3& feet, float yaw,
                                  const std::string& color);
};

}  // namespace content
