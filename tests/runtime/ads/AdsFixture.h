#pragma once
// A runtime with the interface on a 1920 x 1080 screen and a fresh settings store, for the in-house ad
// providers: ads of a given behaviour, presses on their widgets by path, and a journal of what they raised.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/ads/AdServices.h"
#include "runtime/device/Device.h"
#include "runtime/storage/SettingsStore.h"
#include "tests/runtime/ui/UiFixture.h"

namespace rt::testing {

// Ads that fill after one second; the close button of an interstitial after three, a rewarded ad of five.
inline AdBehaviour QuickAds() {
    AdBehaviour behaviour;
    behaviour.loadSeconds = 1.0f;
    behaviour.interstitialCloseAfter = 3.0f;
    behaviour.rewardedLength = 5.0f;
    return behaviour;
}

class AdsFixture : public UiFixture {
protected:
    AdsFixture() {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Log::SetEchoToStderr(false);
        AdServices::SetBehaviour(QuickAds());
    }
    ~AdsFixture() override {
        Device::SetOffline(false);
        AdServices::SetBehaviour(AdBehaviour{});
        SettingsStore::SetCurrent(nullptr);
        Log::SetEchoToStderr(true);
    }

    // The runtime's ad services, with the primary network started as the game starts it once consent
    // allows; their in-house networks behave as AdServices::SetBehaviour said before the first call
    // (QuickAds unless a test says otherwise).
    AdServices& Ads() {
        AdServices& ads = AdServices::Of(runtime);
        if (!primaryStarted_) ads.primary().Initialize([](const AdInitializationStatus&) {});
        primaryStarted_ = true;
        return ads;
    }

    SceneObject* Widget(std::string_view path) const { return runtime.FindPath(path); }

private:
    bool primaryStarted_ = false;

protected:
    bool Shown(std::string_view path) const {
        const SceneObject* widget = Widget(path);
        return widget && widget->activeInTree();
    }
    // Taps the widget as a finger would and runs the two frames of the tap.
    void ClickOn(std::string_view path) {
        SceneObject* widget = Widget(path);
        ASSERT_NE(widget, nullptr) << path;
        ASSERT_TRUE(ui.Click(*widget)) << path;
        Frames(2);
    }

    void Note(const std::string& entry) { journal.push_back(entry); }
    // The journal as one line, entries apart by spaces.
    std::string Journal() const {
        std::string line;
        for (const std::string& entry : journal) line += (line.empty() ? "" : " ") + entry;
        return line;
    }
};

inline constexpr std::string_view kAdClose = "HouseAd/Backdrop/Close";
inline constexpr std::string_view kAdBody = "HouseAd/Backdrop/Body";

}  // namespace rt::testing
