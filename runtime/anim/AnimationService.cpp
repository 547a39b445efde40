/*
 * Keeps references to controllers in registration order and passes the per-frame call on to them.
 * Controllers enter and leave by themselves through Register and Unregister, and both readers of
 * the list skip entries that are gone or not live.
 */
#include "runtime/anim/AnimationService.h"

#include <algorithm>

#include "runtime/anim/AnimationController.h"

namespace rt {

AnimationService& AnimationService::Of(Runtime& runtime) {
    if (auto* service = runtime.GetService<AnimationService>()) return *service;
    return runtime.AddService<AnimationService>();
}

void AnimationService::Register(AnimationController& controller) {
    // Duplicates are not checked: a controller registered twice would get two passes a frame.
    controllers_.emplace_back(controller);
}

void AnimationService::Unregister(const AnimationController& controller) {
    // By anchor: a controller being destroyed already reads as empty through its Refs.
    std::erase_if(controllers_, [&](const auto& entry) { return entry.anchor() == controller.anchor(); });
}

void AnimationService::OnNavigationAndAnimation(float) {
    // Over a copy: a handler may activate or deactivate characters.
    const auto snapshot = controllers_;
    // Controllers registered by a handler wait for the next frame.
    for (const auto& entry : snapshot) {
        AnimationController* controller = entry.get();
        // Tested just before each raise, because an earlier handler may have stopped or destroyed
        // this controller.
        if (controller && controller->IsLive()) controller->targetsPass.Raise(*controller);
    }
}

std::vector<AnimationController*> AnimationService::Controllers() const {
    std::vector<AnimationController*> live;
    for (const auto& entry : controllers_) {
        if (AnimationController* controller = entry.get(); controller && controller->IsLive()) {
            live.push_back(controller);
        }
    }
    return live;
}

}  // namespace rt
