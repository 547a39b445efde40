#pragma once
// The in-house secondary network: placements loaded and shown by name, behaving as an AdBehaviour says.
// A shown placement covers the screen with a house ad (see HouseAdShow). A placement whose name holds
// "rewarded" (in any case) runs `rewardedLength` real seconds and completes by itself, or is skipped with
// its "Skip" button; any other runs until closed, its close button appearing after
// `interstitialCloseAfter` real seconds, and completes then.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/ads/AdScheduler.h"
#include "runtime/ads/AdServices.h"
#include "runtime/ads/SecondaryAdNetwork.h"

namespace rt {

class HouseAdShow;
class HouseAdStage;

class HouseSecondaryNetwork : public SecondaryAdNetwork {
public:
    // Real seconds an initialisation takes.
    static constexpr float kInitializeSeconds = 0.5f;

    HouseSecondaryNetwork(std::shared_ptr<HouseAdStage> stage, const AdBehaviour& behaviour);
    ~HouseSecondaryNetwork() override;

    std::string_view Name() const override { return "house network"; }
    bool IsInitialized() const override { return initialized_; }
    bool IsSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode,
                    SecondaryInitializationListener* listener) override;
    void Load(const std::string& placement, SecondaryLoadListener* listener) override;
    void Show(const std::string& placement, SecondaryShowListener* listener) override;
    void Forget(const void* listener) override;

private:
    // A placement on the screen; its listener is null once forgotten.
    struct Showing {
        int id;
        std::unique_ptr<HouseAdShow> show;
        SecondaryShowListener* listener;
    };

    void FailShow(const std::string& placement, SecondaryShowListener* listener, int error,
                  const std::string& message);
    SecondaryShowListener* ListenerOf(int show) const;

    std::shared_ptr<HouseAdStage> stage_;
    AdBehaviour behaviour_;
    AdDice dice_;
    bool initialized_ = false;
    std::set<std::string> loaded_;
    std::vector<Showing> showing_;
    int shows_ = 0;
};

}  // namespace rt
