#include "effects/RotateUI.h"

#include "runtime/core/SceneObject.h"

void RotateUI::OnFrame() {
    rt::SceneObject& self = object();
    const float step = self.name() == kLaptopName ? kLaptopStep : kOtherStep;
    // Normalised, so that the rounding of thousands of small turns does not pile up.
    self.SetLocalRotation(glm::normalize(self.localRotation() * rt::EulerToQuat({0.0f, 0.0f, step})));
}
