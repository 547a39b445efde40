/*
 * Turns a leaf between its closed and open yaws: Interact branches on isDoorOpen and, only when
 * opening, compares the player's place with the position OnFirstFrame stored.
 */
#include "interaction/Door.h"

#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"
#include "saved/SavedPrefs.h"

namespace {

const rt::Vec3 kClosed{0.0f, 90.0f, 0.0f};
const rt::Vec3 kOpenFromBehind{0.0f, 0.0f, 0.0f};
const rt::Vec3 kOpenFromFront{0.0f, 180.0f, 0.0f};

}  // namespace

void Door::OnFirstFrame() {
    if (door) doorCenter = door->position();
}

rt::MeshRenderer* Door::MeshRenderer() const {
    rt::Log::Error("Door.MeshRenderer is not implemented");
    return nullptr;
}

void Door::SetFocus(Interactor& by) {
    if (by.promptUI) by.promptUI->ShowText(promptText);
    rt::SetActive(interactButton, true);
}

void Door::RemoveFocus(Interactor& by) {
    if (by.promptUI) by.promptUI->HideText();
    rt::SetActive(interactButton, false);
}

void Door::Interact(Interactor& by) {
    if (!door) return;
    if (SavedPrefs::GetSound() == 2 && doorSound) doorSound->Play();
    if (isDoorOpen) {
        rt::Tween::RotateLocal(*door, kClosed, kSwingSeconds);
        // The flag flips as the swing starts, so using the door again mid-swing already takes the
        // opening branch.
        isDoorOpen = false;
        promptText = "Open";
        return;
    }
    const bool behind = DoorToOpenWhichSide(by.object());
    rt::Tween::RotateLocal(*door, behind ? kOpenFromBehind : kOpenFromFront, kSwingSeconds);
    isDoorOpen = true;
    promptText = "Close";
}

bool Door::DoorToOpenWhichSide(const rt::SceneObject& player) const {
    if (!door) return false;
    // With the leaf at z 5 facing +z, a player at z 3 gives -2: behind, so it opens to yaw 0.
    // Exactly zero counts as in front.
    return glm::dot(player.position() - doorCenter, door->forward()) < 0.0f;
}
