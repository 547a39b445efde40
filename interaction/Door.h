#pragma once
// A single hinged door. Its leaf `door` rests closed at a local yaw of 90 degrees and opens away from the
// player: to yaw 0 when the player stands behind the leaf, to 180 in front of it. Interacting again closes
// it, whatever the player carries. Each swing plays `doorSound` when "Sound" is on.

#include <string>
#include <string_view>

#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

class Door : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(Door)

    static constexpr float kSwingSeconds = 1.0f;

    // Shown on focus: "Open" or "Close".
    std::string promptText = "Open";
    // The HUD's interact button, shown with the prompt.
    rt::Ref<rt::SceneObject> interactButton;
    // The leaf that turns.
    rt::Ref<rt::SceneObject> door;
    // May be absent.
    rt::Ref<rt::AudioSource> doorSound;
    // The contract's own stored prompt; the focus does not show it.
    std::string storedPromptText;
    // Where the leaf stood before the first frame.
    rt::Vec3 doorCenter{0.0f};
    bool isDoorOpen = false;

    void ListFields(rt::FieldList& fields) const override {
        fields("promptText", promptText);
        fields("interactButton", interactButton);
        fields("door", door);
        fields("doorSound", doorSound);
        fields("PromptText", storedPromptText);
        fields("doorCenter", doorCenter);
        fields("isDoorOpen", isDoorOpen);
    }

    void OnFirstFrame() override;

    void PromptText(std::string_view text) override { storedPromptText = std::string(text); }
    std::string PromptText() const override { return storedPromptText; }
    // A door has no renderer of its own: writes an error line and answers null.
    rt::MeshRenderer* MeshRenderer() const override;
    void SetFocus(Interactor& by) override;
    void RemoveFocus(Interactor& by) override;
    // Opens away from the player, or closes the open door. Nothing without a leaf.
    void Interact(Interactor& by) override;

    // True when `player` stands behind the leaf (against its forward direction).
    bool DoorToOpenWhichSide(const rt::SceneObject& player) const;
};
