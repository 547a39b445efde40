#include "content/DayClock.h"

#include "content/MenuKit.h"
#include "customers/PaymentManager.h"
#include "flow/DayReport.h"
#include "flow/FastForward.h"
#include "flow/HidesWhileLive.h"
#include "flow/StoreDayChange.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"
#include "state/TimeManager.h"

namespace content {
namespace {

// The last customers of the day pay while the day's report is up, and the payment screens need the
// middle of the screen: while one is open the report's holder is hidden, and it comes back with the next
// sale done.
void MakeReportGiveWay(const PaymentManager& payment, const GameHud& hud) {
    rt::SceneObject* holder =
        hud.dayReport && hud.dayReport->panel ? hud.dayReport->panel->parent() : nullptr;
    if (!holder) return;
    for (const rt::Ref<rt::SceneObject>& screen : {payment.changePanel, payment.cardPanel}) {
        if (screen) screen->Add<HidesWhileLive>().hidden.emplace_back(*holder);
    }
}

// The speed button runs the open store's day faster through the clock's own time scale.
void MakeSpeedControl(rt::SceneObject& root, TimeManager& clock, rt::Button& button) {
    auto& speed = root.Add<FastForward>();
    speed.clock = clock;
    speed.button = button.object();
    speed.speedText = button.object().GetInChildren<rt::Text>(rt::Visit::All);
    OnClick(button, speed, &FastForward::NextSpeed);
}

}  // namespace

TimeManager& DayClock::Build(rt::Runtime& runtime, const ClockLayout& layout, const GameHud& hud,
                             rt::SceneObject& player, rt::SceneObject* car) {
    rt::SceneObject& root = runtime.CreateObject(kRootName);
    auto& clock = root.Add<TimeManager>();
    clock.dayChange = root.Add<StoreDayChange>();
    clock.startHour = layout.startHour;
    clock.endHour = layout.endHour;
    clock.realSecondsPerInGameMinute = layout.secondsPerMinute;
    clock.timeText = hud.timeText;
    clock.dayText = hud.dayText;
    clock.fadeImage = hud.fadeCover;
    clock.player = player;
    clock.playerController = player.Get<rt::FirstPersonController>();
    if (car) {
        clock.playerCar = *car;
        clock.playerCarStartPos = car->position();
        clock.playerCarStartRotation = car->eulerAngles();
    }
    if (const auto* payment = runtime.FindComponent<PaymentManager>(rt::Visit::All)) {
        clock.cardTerminal = payment->cardPanel;
        clock.giveChangePanel = payment->changePanel;
        MakeReportGiveWay(*payment, hud);
    }
    if (hud.dayEndButton) {
        clock.dayEndButton = hud.dayEndButton->object();
        const rt::Ref<TimeManager> held(clock);
        hud.dayEndButton->AddListener([held] {
            if (held) held->EndDay();
        });
    }
    if (hud.speedButton) MakeSpeedControl(root, clock, *hud.speedButton);
    return clock;
}

}  // namespace content
