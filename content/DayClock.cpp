#include "content/DayClock.h"

#include "customers/PaymentManager.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/ui/Button.h"
#include "state/TimeManager.h"

namespace content {

TimeManager& DayClock::Build(rt::Runtime& runtime, const ClockLayout& layout, const GameHud& hud,
                             rt::SceneObject& player, rt::SceneObject* car) {
    auto& clock = runtime.CreateObject(kRootName).Add<TimeManager>();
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
