#pragma once
// A fresh runtime with the fake ad networks and consent provider installed, an in-memory settings store
// and a stand-in main menu scene that counts its loads.

#include <string_view>

#include "ads/ConsentController.h"
#include "ads/MobAdsNetwork.h"
#include "runtime/core/Log.h"
#include "runtime/storage/SettingsStore.h"
#include "tests/support/FakeAdNetworks.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {

class AdsFixture : public RuntimeFixture {
protected:
    AdsFixture() {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Log::SetEchoToStderr(false);
        const Status registered =
            runtime.scenes().Register(MobAdsNetwork::kMainMenuScene, 1, [this](Runtime& menu) {
                ++menuLoads;
                menu.CreateObject("MainMenu");
                return Status::Ok();
            });
        EXPECT_TRUE(registered.ok()) << registered.error();
    }
    ~AdsFixture() override {
        SettingsStore::SetCurrent(nullptr);
        Log::SetEchoToStderr(true);
    }

    // The first scene's ad manager with its consent controller on the same object; `earlier` is the
    // consent an earlier run left.
    MobAdsNetwork& PlaceManager(ConsentStatus earlier = ConsentStatus::Unknown) {
        ads.consent.status = earlier;
        Runtime::Construction build(runtime);
        SceneObject& object = runtime.CreateObject("AdManager");
        auto& manager = object.Add<MobAdsNetwork>();
        manager._consentController = object.Add<ConsentController>();
        return manager;
    }
    // A manager past start-up on an earlier run's consent: both networks asked to initialise, the primary
    // one done, and every primary format requested.
    MobAdsNetwork& StartedManager() {
        MobAdsNetwork& manager = PlaceManager(ConsentStatus::Obtained);
        Frames(1);
        ads.primary.FinishInitialization();
        Frames(1);
        return manager;
    }

    static bool Logged(std::string_view text, LogLevel level) {
        for (const LogLine& line : Log::Captured()) {
            if (line.level == level && line.text == text) return true;
        }
        return false;
    }

    int menuLoads = 0;
    FakeAdServices ads{runtime};
};

}  // namespace rt::testing
