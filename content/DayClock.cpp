#include "content/DayClock.h"

#include "customers/PaymentManager.h"
#include "flow/DayReport.h"
#include "flow/HidesWhileLive.h"
#include "flow/StoreDayChange.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/ui/Button.h"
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
    return clock;
}

}  // namespace content
