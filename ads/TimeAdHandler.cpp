/*
 * Puts the ad countdown back to its starting state.
 */
#include "ads/TimeAdHandler.h"

void TimeAdHandler::OnFirstFrame() {
    showAd = false;
    textBool = false;
    timeCounter = adTime;
    if (CountText) CountText->text.clear();
}
