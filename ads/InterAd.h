#pragma once
// The one way gameplay code asks for an interstitial at a natural break (the laptop store opens, the player
// leaves the checkout counter). The request goes to the scene's interstitial trigger, which registers
// itself before its first frame; with none registered, or once it is destroyed, a request does nothing.
// Callers never wait for the ad.

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

// What the scene's interstitial trigger (the ShowInterAd component) answers to.
class InterstitialTrigger {
public:
    virtual ~InterstitialTrigger() = default;
    virtual void ShowAd() = 0;
};

class InterAd {
public:
    InterAd() = delete;

    // The trigger registered by the current scene: a component taking on InterstitialTrigger. A later
    // scene's trigger replaces it.
    static inline rt::Ref<rt::Component> showInterAd;

    // Runs the registered trigger's ShowAd; nothing without a live trigger.
    static void ShowInterAd();
};
