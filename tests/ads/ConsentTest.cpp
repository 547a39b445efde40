#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AdsFixture.h"
#include "ads/MobAdsNetwork.h"

namespace rt::testing {
namespace {

const ConsentError kOffline{7, "offline"};

struct StartupCase {
    const char* name;
    ConsentStatus earlier;
    // The status after the information update; none: the update fails and the status stays.
    std::optional<ConsentStatus> updatedTo;
    // What the user leaves on the form, when one is shown.
    std::optional<ConsentStatus> formLeaves;
    bool adsStarted;
};

class ConsentStep : public AdsFixture, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(ConsentStep, DecidesWhetherTheRunHasAdsAndAlwaysReachesTheMenu) {
    const StartupCase& c = GetParam();
    PlaceManager(c.earlier);
    Frames(1);
    const bool knownAtStart = ConsentAllowsAds(c.earlier);
    EXPECT_EQ(ads.primary.initializeCalls, knownAtStart ? 1 : 0) << "before the refresh completes";
    ASSERT_EQ(ads.consent.requests.size(), 1u);
    EXPECT_FALSE(ads.consent.requests[0].tagForUnderAgeOfConsent);
    EXPECT_EQ(ads.consent.requests[0].debugGeography, DebugGeography::EEA);
    EXPECT_TRUE(ads.consent.requests[0].testDeviceHashedIds.empty());

    ads.consent.FinishUpdate(c.updatedTo.value_or(c.earlier),
                             c.updatedTo ? std::nullopt : std::optional<ConsentError>(kOffline));
    EXPECT_EQ(ads.consent.formsShown, c.formLeaves ? 1 : 0);
    if (c.formLeaves) ads.consent.DismissForm(*c.formLeaves);

    EXPECT_EQ(ads.primary.initializeCalls, c.adsStarted ? 1 : 0);
    EXPECT_EQ(ads.secondary.initializeCalls, c.adsStarted ? 1 : 0);
    const bool failed = !c.updatedTo;
    EXPECT_EQ(Logged("Failed to gather consent with error: offline", LogLevel::Error), failed);
    EXPECT_EQ(Logged("primary ad network consent updated.", LogLevel::Info), !failed);
    EXPECT_EQ(SettingsStore::Current().HasKey("Consent"), failed);
    if (failed) {
        EXPECT_EQ(SettingsStore::Current().GetInt("Consent", -1), 0);
    }

    const float wait = c.adsStarted ? 6.0f : 3.0f;
    RunFor(wait - 0.2f);
    EXPECT_EQ(menuLoads, 0);
    RunFor(0.4f);
    EXPECT_EQ(menuLoads, 1);
    if (c.adsStarted) return;
    bool refused = false;
    MobAdsNetwork::instance->ShowRewardedAd([] {}, [&refused] { refused = true; });
    EXPECT_TRUE(refused) << "a run without ads refuses rewarded requests at once";
}

INSTANTIATE_TEST_SUITE_P(
    Startup, ConsentStep,
    ::testing::Values(
        StartupCase{"obtained_on_an_earlier_run", ConsentStatus::Obtained, ConsentStatus::Obtained,
                    std::nullopt, true},
        StartupCase{"not_required", ConsentStatus::Unknown, ConsentStatus::NotRequired, std::nullopt, true},
        StartupCase{"given_in_the_form", ConsentStatus::Unknown, ConsentStatus::Required,
                    ConsentStatus::Obtained, true},
        StartupCase{"refused_in_the_form", ConsentStatus::Unknown, ConsentStatus::Required,
                    ConsentStatus::Required, false},
        StartupCase{"update_fails_on_a_first_run", ConsentStatus::Unknown, std::nullopt, std::nullopt, false},
        StartupCase{"update_fails_after_earlier_consent", ConsentStatus::Obtained, std::nullopt, std::nullopt,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt::testing
