/*
 * Drives two consent flows step by step through a fake provider, which holds each update, form
 * load and open form until the test finishes it. The first suite takes the ad manager through
 * start-up: the consent status decides whether the networks are initialised, and the main menu
 * loads either way. The second takes GDPRScript through its loop of loading a form, showing it and
 * loading the next, which an error stops. Both run one frame to send the update request, then
 * answer it and compare counts and log lines with the case's row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "AdsFixture.h"
#include "ads/GDPRScript.h"
#include "ads/MobAdsNetwork.h"

namespace rt::testing {
namespace {

// Both suites look for this error in the log: the manager logs the message alone, the script the
// code 7 as well.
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
    // Consent left by an earlier run lets ads start in the first frame, without waiting for the
    // update; a run that begins at Unknown has to wait for its outcome.
    const bool knownAtStart = ConsentAllowsAds(c.earlier);
    EXPECT_EQ(ads.primary.initializeCalls, knownAtStart ? 1 : 0) << "before the refresh completes";
    ASSERT_EQ(ads.consent.requests.size(), 1u);
    EXPECT_FALSE(ads.consent.requests[0].tagForUnderAgeOfConsent);
    EXPECT_EQ(ads.consent.requests[0].debugGeography, DebugGeography::EEA);
    EXPECT_TRUE(ads.consent.requests[0].testDeviceHashedIds.empty());

    // A failed update keeps the earlier status: update_fails_after_earlier_consent finishes with
    // Obtained plus the error, so that run still has ads.
    ads.consent.FinishUpdate(c.updatedTo.value_or(c.earlier),
                             c.updatedTo ? std::nullopt : std::optional<ConsentError>(kOffline));
    EXPECT_EQ(ads.consent.formsShown, c.formLeaves ? 1 : 0);
    if (c.formLeaves) ads.consent.DismissForm(*c.formLeaves);

    // Still 1, not 2, for a run that already started on earlier consent: the update's outcome must
    // not initialise the networks again.
    EXPECT_EQ(ads.primary.initializeCalls, c.adsStarted ? 1 : 0);
    EXPECT_EQ(ads.secondary.initializeCalls, c.adsStarted ? 1 : 0);
    const bool failed = !c.updatedTo;
    EXPECT_EQ(Logged("Failed to gather consent with error: offline", LogLevel::Error), failed);
    EXPECT_EQ(Logged("primary ad network consent updated.", LogLevel::Info), !failed);
    EXPECT_EQ(SettingsStore::Current().HasKey("Consent"), failed);
    if (failed) {
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(SettingsStore::Current().GetInt("Consent", -1), 0);
    }

    // The menu comes about 6 s after the consent step with ads and 3 s without. The checks at 5.8
    // s and 6.2 s, or 2.8 s and 3.2 s, bracket that moment. The test never finishes the primary
    // network's initialisation, so the menu must not wait for it.
    const float wait = c.adsStarted ? 6.0f : 3.0f;
    RunFor(wait - 0.2f);
    EXPECT_EQ(menuLoads, 0);
    RunFor(0.4f);
    EXPECT_EQ(menuLoads, 1);
    if (c.adsStarted) return;
    bool refused = false;
    // No frame runs between this call and the check, so the refusal has to come from inside the
    // call.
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

struct FormCase {
    const char* name;
    bool formAvailable;
    std::function<void(FakeConsent&)> script;
    int formLoads;
    int formsShown;
    // Whether the script still keeps a loaded form at the end, shown or not.
    bool formHeld;
    bool errorLogged;
};

class ConsentForms : public AdsFixture, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ConsentForms, ComeBackWhileConsentIsRequiredAndStopAtTheFirstError) {
    const FormCase& c = GetParam();
    ads.consent.formAvailable = c.formAvailable;
    GDPRScript* script = nullptr;
    {
        Runtime::Construction build(runtime);
        script = &runtime.CreateObject("Consent").Add<GDPRScript>();
        script->testDeviceHashedId = "6AC203C0ABCB5F03AAD06745417A3908";
    }
    Frames(1);
    ASSERT_EQ(ads.consent.requests.size(), 1u);
    EXPECT_EQ(ads.consent.requests[0].debugGeography, DebugGeography::EEA);
    EXPECT_EQ(ads.consent.requests[0].testDeviceHashedIds,
              std::vector<std::string>{"6AC203C0ABCB5F03AAD06745417A3908"});

    c.script(ads.consent);
    EXPECT_EQ(ads.consent.formLoads, c.formLoads);
    EXPECT_EQ(ads.consent.formsShown, c.formsShown);
    EXPECT_EQ(script->_consentForm != nullptr, c.formHeld);
    EXPECT_EQ(Log::Contains("consent error 7: offline"), c.errorLogged);
}

INSTANTIATE_TEST_SUITE_P(
    Script, ConsentForms,
    ::testing::Values(FormCase{"update_fails", true,
                               [](FakeConsent& consent) {
                                   consent.FinishUpdate(ConsentStatus::Unknown, kOffline);
                               },
                               0, 0, false, true},
                      FormCase{"no_form_available", false,
                               [](FakeConsent& consent) { consent.FinishUpdate(ConsentStatus::Required); }, 0,
                               0, false, false},
                      FormCase{"not_required_when_loaded", true,
                               [](FakeConsent& consent) {
                                   // The form is loaded because one is available; the status only
                                   // decides whether it is then shown, so this one is held unseen.
                                   consent.FinishUpdate(ConsentStatus::NotRequired);
                                   consent.FinishFormLoad();
                               },
                               1, 0, true, false},
                      FormCase{"form_load_fails", true,
                               [](FakeConsent& consent) {
                                   consent.FinishUpdate(ConsentStatus::Required);
                                   consent.FinishFormLoad(kOffline);
                               },
                               1, 0, false, true},
                      FormCase{"given", true,
                               [](FakeConsent& consent) {
                                   consent.FinishUpdate(ConsentStatus::Required);
                                   consent.FinishFormLoad();
                                   consent.DismissForm(ConsentStatus::Obtained);
                                   // Dismissing the form started a second load, finished here. As
                                   // consent is now Obtained, the new form is kept without being
                                   // shown: 2 loads, 1 shown.
                                   consent.FinishFormLoad();
                               },
                               2, 1, true, false},
                      FormCase{"dismissed_still_required", true,
                               [](FakeConsent& consent) {
                                   consent.FinishUpdate(ConsentStatus::Required);
                                   consent.FinishFormLoad();
                                   consent.DismissForm(ConsentStatus::Required);
                                   // Consent is still Required, so the second form opens as soon
                                   // as it is loaded, giving 2 loads and 2 shown.
                                   consent.FinishFormLoad();
                               },
                               2, 2, true, false},
                      FormCase{"form_fails_to_show", true,
                               [](FakeConsent& consent) {
                                   consent.FinishUpdate(ConsentStatus::Required);
                                   consent.FinishFormLoad();
                                   // The status is the same as in the case above, but the error
                                   // ends the loop: there is no second load, and the form that
                                   // failed to show is still held.
                                   consent.DismissForm(ConsentStatus::Required, kOffline);
                               },
                               1, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt::testing
