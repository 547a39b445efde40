#pragma once
// The dust bin: takes an emptied box from the player's hands. The box shrinks to nothing while it hops into
// the bin and stays there, under the bin, at scale zero, inactive once it has landed (out of the physics
// world, where the boxes piled in the bin would test contacts with each other every step). The bin is
// emptied at the day change, so that its boxes do not pile up over the days. Anything but an emptied box is
// ignored: no prompt, no button, no interaction.

#include <string>
#include <string_view>

#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/MeshRenderer.h"

class DustBin : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(DustBin)

    static constexpr float kShrinkSeconds = 0.25f;
    static constexpr float kJumpHeight = 0.5f;
    static constexpr float kJumpSeconds = 1.0f;

    std::string promptText;
    rt::Ref<rt::MeshRenderer> meshRenderer;
    rt::Ref<rt::SceneObject> interactButton;

    void ListFields(rt::FieldList& fields) const override {
        fields("promptText", promptText);
        fields("meshRenderer", meshRenderer);
        fields("interactButton", interactButton);
    }

    void OnActivated() override;

    void PromptText(std::string_view text) override { promptText = std::string(text); }
    std::string PromptText() const override { return promptText; }
    rt::MeshRenderer* MeshRenderer() const override { return meshRenderer.get(); }
    void SetFocus(Interactor& by) override;
    void RemoveFocus(Interactor& by) override;
    // Discards the carried box and frees the player's hands.
    void Interact(Interactor& by) override;

    // Shrinks `collectedItem` while it hops to the bin, and puts it under the bin at once.
    void ThrowInDustBin(rt::SceneObject& collectedItem);

private:
    // The player carries a Collectable that reports itself empty.
    static bool CarriesEmptiedBox(const Interactor& by);
    // Destroys the boxes in the bin.
    void Empty();
};
