/*
 * Builds the popup and wires its two buttons through Refs, so a click after the panel or the
 * wallet is gone skips that part.
 */
#include "content/NotEnoughCoins.h"

#include "content/Popup.h"
#include "runtime/ui/Button.h"
#include "state/ManageCoins.h"

namespace content {

rt::SceneObject* NotEnoughCoins::Build(rt::Runtime& runtime, const GameHud& hud, std::string name,
                                       std::string message) {
    if (!hud.popups) return nullptr;
    const Popup popup =
        Popup::Make(runtime, *hud.popups, std::move(name), "Not Enough Coins", {900.0f, 460.0f});
    popup.Line("Message", 170.0f, std::move(message));
    const rt::Ref<rt::SceneObject> panel(popup.backdrop());
    const rt::Ref<ManageCoins> wallet(hud.coins);
    popup.CloseButton(190.0f, "teal").AddListener([panel] {
        if (panel) panel->SetActive(false);
    });
    // The popup closes before the wallet's offer opens, so the two are not up together. Without a
    // wallet the button just closes it.
    popup.Button("GetCoins", "Get Coins", -190.0f, "button").AddListener([panel, wallet] {
        if (panel) panel->SetActive(false);
        if (wallet) wallet->WatchAdConfirm();
    });
    return &popup.backdrop();
}

}  // namespace content
