#pragma once
// A constant spin about the object's own Z axis: 10 degrees a frame on an object named exactly "Laptop",
// -1 degree a frame on any other. The step is per frame, so the speed follows the frame rate.

#include <string_view>

#include "runtime/core/Component.h"

class RotateUI : public rt::Component {
    COMPONENT_TYPE(RotateUI)

    static constexpr std::string_view kLaptopName = "Laptop";
    static constexpr float kLaptopStep = 10.0f;
    static constexpr float kOtherStep = -1.0f;

    void OnFrame() override;
};
