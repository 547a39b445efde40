#pragma once
// The animation service: keeps the live animation controllers of a runtime and, once a frame in the
// navigation and animation stage, raises targetsPass on each of them in the order they became live. Add it
// after the navigation service so that the pass sees where the agents moved in this frame. The renderer
// reads the controllers from here.
//
// Add it at start-up: runtime.AddService<AnimationService>(). Of() adds it on first use otherwise.

#include <vector>

#include "runtime/core/Ref.h"
#include "runtime/core/Runtime.h"

namespace rt {

class AnimationController;

class AnimationService : public Service {
public:
    // The runtime's animation service, added if it has none.
    static AnimationService& Of(Runtime& runtime);

    void OnNavigationAndAnimation(float delta) override;

    // Called by the controllers when they become live and when they stop being live.
    void Register(AnimationController& controller);
    void Unregister(const AnimationController& controller);
    // The live controllers, in the order they became live.
    std::vector<AnimationController*> Controllers() const;

private:
    std::vector<Ref<AnimationController>> controllers_;
};

}  // namespace rt
