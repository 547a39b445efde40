/*
 * Reaches the registered component's ad interface by a dynamic_cast that tolerates null.
 */
#include "ads/InterAd.h"

void InterAd::ShowInterAd() {
    if (auto* trigger = dynamic_cast<InterstitialTrigger*>(showInterAd.get())) trigger->ShowAd();
}
