/*
 * Steps the day clock through a list of speeds while the store is open. Key and button share
 * NextSpeed, and SetSpeed keeps index, clock and label in step.
 */
#include "flow/FastForward.h"

#include "flow/SceneObjects.h"
#include "runtime/core/NumberText.h"
#include "runtime/input/Input.h"
#include "store/Store.h"

std::string FastForward::SpeedText(float speed) {
    return rt::FloatText(speed) + "x";
}

void FastForward::OnFirstFrame() {
    SetShown(button, false);
    SetSpeed(0);
}

void FastForward::OnFrame() {
    const bool open = Store::GetStoreStatus();
    SetShown(button, open);
    if (!open) {
        // Resets once on closing, not on every closed frame.
        if (speedIndex != 0) SetSpeed(0);
        return;
    }
    if (rt::Input::KeyDown(kKey)) NextSpeed();
}

void FastForward::NextSpeed() {
    if (!Store::GetStoreStatus() || speeds.empty()) return;
    // With three speeds, index 2 wraps to 0.
    SetSpeed((speedIndex + 1) % static_cast<int>(speeds.size()));
}

void FastForward::SetSpeed(int index) {
    // Also covers an empty list, where even index 0 is out of range.
    if (index >= static_cast<int>(speeds.size())) return;
    speedIndex = index;
    if (clock) clock->timeScale = speeds[index];
    if (speedText) speedText->text = SpeedText(speeds[index]);
}
