#pragma once
// The day's fast-forward control: one button that runs the open store's day at 1x, 2x or 4x, each click
// (or the F key) moving on to the next of `speeds` and back to the first after the last, its label showing
// the speed the day runs at. It sets the day clock's own timeScale, so the pause and the dealer's slow
// motion hold on top of it (state/GameTimeScale.h). The button shows only while the store is open; when
// the store closes (at closing time, or at the sign) the day goes back to the first speed.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Text.h"
#include "state/TimeManager.h"

class FastForward : public rt::Component {
    COMPONENT_TYPE(FastForward)

    static constexpr std::string_view kKey = "F";

    rt::Ref<TimeManager> clock;
    rt::Ref<rt::SceneObject> button;
    rt::Ref<rt::Text> speedText;
    // The speeds a click cycles through; the first is the day's own.
    std::vector<float> speeds{1, 2, 4};
    int speedIndex = 0;

    void ListFields(rt::FieldList& fields) const override {
        fields("clock", clock);
        fields("button", button);
        fields("speedText", speedText);
        fields("speeds", speeds);
        fields("speedIndex", speedIndex);
    }

    // The day at the first speed, the button hidden until the store opens.
    void OnFirstFrame() override;
    // Follows the store's state and takes the key.
    void OnFrame() override;

    // The button: the next speed, while the store is open.
    void NextSpeed();

    // "2x" for 2.
    static std::string SpeedText(float speed);

private:
    void SetSpeed(int index);
};
