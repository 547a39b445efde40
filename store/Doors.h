#pragma once
// The store's double entrance doors. They open away from the player, or inward when the store opens (so the
// customers walk in), and stay open (the player cannot close them) until the next day starts and the store
// closes them through Store::CloseDoor. While open, the box
// collider on this object is off, so the focus ray no longer hits them and the player walks through.

#include <string>
#include <string_view>

#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

class Doors : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(Doors)

    static constexpr float kSwingSeconds = 1.0f;

    std::string promptText = "Open";
    // The HUD's interact button, shown with the prompt.
    rt::Ref<rt::SceneObject> interactButton;
    rt::Ref<rt::SceneObject> leftDoor;
    rt::Ref<rt::SceneObject> rightDoor;
    rt::Ref<rt::AudioSource> doorSound;
    // The contract's own stored prompt; the focus does not show it.
    std::string storedPromptText;
    // Where this object stood before the first frame.
    rt::Vec3 doorCenter{0.0f};
    bool isDoorOpen = false;

    void ListFields(rt::FieldList& fields) const override {
        fields("promptText", promptText);
        fields("interactButton", interactButton);
        fields("leftDoor", leftDoor);
        fields("rightDoor", rightDoor);
        fields("doorSound", doorSound);
        fields("PromptText", storedPromptText);
        fields("doorCenter", doorCenter);
        fields("isDoorOpen", isDoorOpen);
    }

    // Hears the sign: the store opening opens the doors.
    void OnActivated() override;
    // Takes its position and registers as Store::doors.
    void OnFirstFrame() override;

    void PromptText(std::string_view text) override { storedPromptText = std::string(text); }
    std::string PromptText() const override { return storedPromptText; }
    // The doors have no renderer of their own: writes an error line and answers null.
    rt::MeshRenderer* MeshRenderer() const override;
    void SetFocus(Interactor& by) override;
    void RemoveFocus(Interactor& by) override;
    // Plays the door sound when "Sound" is on (also on open doors); closed doors open away from the player.
    void Interact(Interactor& by) override;

    // Swings the leaves open away from whoever stands behind (`fromBehind`) or in front; nothing when open.
    void Open(bool fromBehind);
    // True when `player` stands behind the doors (against this object's forward direction).
    bool DoorToOpenWhichSide(const rt::SceneObject& player) const;
    // Swings both leaves shut and makes the doors solid and focusable again.
    void CloseDoor();

private:
    void SwingLeaves(float leftYaw, float rightYaw);
    void SetColliderEnabled(bool enabled);
};
