/*
 * Combines the pause flag, day speed and slow motion held in sharedState into the runtime's time
 * scale; each setter stores its own part, then reapplies the product.
 */
#include "state/GameTimeScale.h"

#include <algorithm>

#include "runtime/core/Time.h"
#include "state/SharedState.h"

float GameTimeScale::Composed() {
    if (sharedState.isPaused) return 0.0f;
    return sharedState.daySpeed * sharedState.slowMotion;
}

void GameTimeScale::Apply() {
    rt::Time::SetScale(Composed());
}

void GameTimeScale::SetDaySpeed(float speed) {
    sharedState.daySpeed = std::max(0.0f, speed);
    Apply();
}

void GameTimeScale::SetSlowMotion(float factor) {
    sharedState.slowMotion = std::max(0.0f, factor);
    Apply();
}

void GameTimeScale::ResetForLeaving() {
    sharedState.daySpeed = 1;
    sharedState.slowMotion = 1;
    // Set directly, because Composed() would give 0 if the pause flag is still up.
    rt::Time::SetScale(1);
}
