#include "runtime/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Runtime.h"
#include "runtime/ui/UiService.h"

namespace rt {

float Canvas::ScaleFor(const Vec2& screen) const {
    const Vec2 reference = glm::max(referenceResolution, Vec2(1.0f));
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending in log space keeps the scale between the width and height ratios for any m.
    const float logWidth = std::log(screen.x / reference.x);
    const float logHeight = std::log(screen.y / reference.y);
    return std::exp(logWidth + (logHeight - logWidth) * m);
}

void Canvas::OnActivated() {
    UiService::Of(object().runtime()).Register(*this);
}

void Canvas::OnDeactivated() {
    if (auto* ui = object().runtime().GetService<UiService>()) ui->Unregister(*this);
}

}  // namespace rt
