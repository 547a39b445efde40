#pragma once
// The laptop the store orders its stock on, under the store tree: "LaptopDesk", a solid extension at the
// left end of the checkout counter at the counter's height, with "Laptop" on it (the OnlineStoreManager
// with its interact collider on the layer "Interactable", and the LaptopTutorial) and "TutorialArrow"
// hovering above it, the laptop tutorial's overlay (closed; a mark on the minimap while it shows). The
// screens are on the popups (OnlineStorePanel).

#include "content/Hud.h"
#include "runtime/core/Result.h"
#include "runtime/core/Runtime.h"

class OnlineStoreManager;

namespace content {

class LaptopStore {
public:
    static constexpr const char* kDeskName = "LaptopDesk";

    // Builds it under the store tree `store` beside its counter ("Checkout/Counter"); the welcome waits
    // for `dealer` (may be null) to leave; focused by the interactor of `player`, the laptop shows the HUD's
    // interact control. Fails when the store has no counter.
    static rt::Result<OnlineStoreManager*> Build(rt::Runtime& runtime, rt::SceneObject& store,
                                                 const GameHud& hud, rt::SceneObject& player,
                                                 rt::SceneObject* dealer);
};

}  // namespace content
