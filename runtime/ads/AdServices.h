#pragma once
// Where the game finds the ad networks and the consent provider of its runtime. Unless something else is
// installed first, the runtime gets the in-house providers: house ads drawn in the game's own interface,
// behaving as configured (see AdBehaviour), and a consent form of its own.

#include <cstdint>
#include <memory>

#include "runtime/ads/ConsentProvider.h"
#include "runtime/ads/PrimaryAdNetwork.h"
#include "runtime/ads/SecondaryAdNetwork.h"
#include "runtime/core/Runtime.h"

namespace rt {

// How the in-house networks behave: how often a load fills, how long it takes, how often a load or a show
// fails. Deterministic for a seed. Without the internet (Device::IsInternetReachable) every load and every
// consent update fails.
struct AdBehaviour {
    enum class Fill { always, never, flaky };

    float fillRate = 1.0f;
    float loadSeconds = 1.0f;             // real seconds a load takes
    float loadFailureRate = 0.0f;         // loads that end in an error rather than no fill
    float showFailureRate = 0.0f;         // shows that fail to open
    float interstitialCloseAfter = 3.0f;  // real seconds before a house interstitial can be closed
    float rewardedLength = 5.0f;          // real seconds a house rewarded ad runs
    std::uint64_t seed = 1;

    // always: every load fills after a short wait; never: no load fills; flaky: half fill, some loads and
    // shows fail, and loads take longer.
    static AdBehaviour For(Fill fill, std::uint64_t seed);
};

class AdServices : public Service {
public:
    explicit AdServices(Runtime& runtime);
    ~AdServices() override;
    // The runtime's ad services, added on first use with the in-house providers.
    static AdServices& Of(Runtime& runtime);

    PrimaryAdNetwork& primary();
    SecondaryAdNetwork& secondary();
    ConsentProvider& consent();

    // Replaces a provider (tests install stand-ins before anything asks for one).
    void Install(std::unique_ptr<PrimaryAdNetwork> network);
    void Install(std::unique_ptr<SecondaryAdNetwork> network);
    void Install(std::unique_ptr<ConsentProvider> provider);

    // The behaviour of the in-house networks made after this call (the command line sets it first).
    static void SetBehaviour(const AdBehaviour& behaviour);
    static const AdBehaviour& behaviour();

private:
    Runtime& runtime_;
    std::unique_ptr<PrimaryAdNetwork> primary_;
    std::unique_ptr<SecondaryAdNetwork> secondary_;
    std::unique_ptr<ConsentProvider> consent_;
};

}  // namespace rt
