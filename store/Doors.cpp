/*
 * Moves the two leaves between shut and open with tweens, keeping the state in isDoorOpen. The
 * player's interaction and the store's opening both go through Open, and CloseDoor reverses it.
 * Flag, prompt and collider change at once, while the leaves are still swinging.
 */
#include "store/Doors.h"

#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/tween/Tween.h"
#include "saved/SavedPrefs.h"
#include "store/Store.h"
#include "store/StoreStatus.h"

namespace {

constexpr float kLeafOpenYaw = 90.0f;

}  // namespace

void Doors::OnActivated() {
    // Customers walk in through the open doors: opening the store opens them from the street, which lies
    // behind them (they face into the store).
    Listen(StoreStatus::changeStoreStatus, [this](bool isOpen) {
        // Closing the store leaves the doors as they are.
        if (isOpen) Open(true);
    });
}

void Doors::OnFirstFrame() {
    doorCenter = object().position();
    Store::doors = *this;
}

rt::MeshRenderer* Doors::MeshRenderer() const {
    rt::Log::Error("Doors.MeshRenderer is not implemented");
    return nullptr;
}

void Doors::SetFocus(Interactor& by) {
    if (by.promptUI) by.promptUI->ShowText(promptText);
    rt::SetActive(interactButton, true);
}

void Doors::RemoveFocus(Interactor& by) {
    if (by.promptUI) by.promptUI->HideText();
    rt::SetActive(interactButton, false);
}

void Doors::Interact(Interactor& by) {
    if (SavedPrefs::GetSound() == 2 && doorSound) doorSound->Play();
    Open(DoorToOpenWhichSide(by.object()));
}

void Doors::Open(bool fromBehind) {
    // Without this, a second call from the other side would swing open leaves right through to the
    // opposite angle.
    if (isDoorOpen) return;
    if (fromBehind) {
        SwingLeaves(-kLeafOpenYaw, kLeafOpenYaw);
    } else {
        SwingLeaves(kLeafOpenYaw, -kLeafOpenYaw);
    }
    isDoorOpen = true;
    promptText = "Close";
    SetColliderEnabled(false);
}

bool Doors::DoorToOpenWhichSide(const rt::SceneObject& player) const {
    // With forward along +z, a player two metres toward -z gives -2 and counts as behind; one
    // exactly in the door plane gives 0 and counts as in front.
    return glm::dot(player.position() - doorCenter, object().forward()) < 0.0f;
}

void Doors::CloseDoor() {
    SwingLeaves(0.0f, 0.0f);
    isDoorOpen = false;
    promptText = "Open";
    SetColliderEnabled(true);
}

void Doors::SwingLeaves(float leftYaw, float rightYaw) {
    if (leftDoor) rt::Tween::RotateLocal(*leftDoor, {0.0f, leftYaw, 0.0f}, kSwingSeconds);
    if (rightDoor) rt::Tween::RotateLocal(*rightDoor, {0.0f, rightYaw, 0.0f}, kSwingSeconds);
}

void Doors::SetColliderEnabled(bool enabled) {
    if (auto* collider = object().Get<rt::BoxCollider>()) collider->SetEnabled(enabled);
}
