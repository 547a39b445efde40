#pragma once
// The open/closed sign outside the entrance, with which the player opens and closes the store. Every
// change is raised through changeStoreStatus, which the registry passes on to the customer side. The sign
// stays idle during the day-end break, and an open store can be closed only once the first cash sale of
// the scene has been made (TimeManager::canCloseStore). Registers as Store::storeStatus before its first
// frame; the store starts every scene closed.

#include <string>
#include <string_view>

#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/MeshRenderer.h"

// Raised with the state the sign gives the store.
using ChangeStoreStatus = rt::Event<void(bool isOpen)>;

class StoreStatus : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(StoreStatus)

    static inline ChangeStoreStatus changeStoreStatus;

    // Rewritten to "Open" or "Close" on every focus.
    std::string promptText;
    rt::Ref<rt::MeshRenderer> meshRenderer;
    rt::Ref<rt::SceneObject> interactButton;
    // The sign's two faces; one of them is active.
    rt::Ref<rt::SceneObject> openTag;
    rt::Ref<rt::SceneObject> closeTag;
    bool isStoreOpen = false;

    void ListFields(rt::FieldList& fields) const override {
        fields("promptText", promptText);
        fields("meshRenderer", meshRenderer);
        fields("interactButton", interactButton);
        fields("openTag", openTag);
        fields("closeTag", closeTag);
        fields("isStoreOpen", isStoreOpen);
    }

    void OnFirstFrame() override;

    void PromptText(std::string_view text) override { promptText = std::string(text); }
    std::string PromptText() const override { return promptText; }
    rt::MeshRenderer* MeshRenderer() const override { return meshRenderer.get(); }
    // Prompts "Open" or "Close" while the sign may be turned.
    void SetFocus(Interactor& by) override;
    void RemoveFocus(Interactor& by) override;
    // Turns the sign, with free hands, while it may be turned.
    void Interact(Interactor& by) override;

    // Sets the store closed (the day clock, at the end of the day).
    void CloseStore();
    // Shows the face of the given state.
    void ChangeTag(bool isStoreOpen);

private:
    // Idle during the day-end break, and while open until the store may close.
    bool MayTurn() const;
    void SetState(bool open);
    void SetInteractButton(bool active);
};
