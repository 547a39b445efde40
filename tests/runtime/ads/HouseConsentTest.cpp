/*
 * Drives the consent provider through its update, its form and the stored answer, and checks the
 * resulting status. An update answers within a frame, and it decides from the geography, the
 * device and any stored answer whether the form is needed. The answer given on the form goes to
 * the settings store, which is shared between runtimes, so a second Runtime can play a later start
 * of the game.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/ads/HouseConsentProvider.h"
#include "tests/runtime/ads/AdsFixture.h"

namespace rt::testing {
namespace {

constexpr std::string_view kForm = "ConsentForm";
constexpr std::string_view kAccept = "ConsentForm/Backdrop/Panel/Accept";
constexpr std::string_view kDecline = "ConsentForm/Backdrop/Panel/Decline";

ConsentRequest InGeography(DebugGeography geography) {
    ConsentRequest request;
    request.debugGeography = geography;
    return request;
}

class HouseConsentTest : public AdsFixture {
protected:
    ConsentProvider& consent() { return Ads().consent(); }

    // Brings the consent information up to date; answers the error, if any.
    std::optional<ConsentError> Update(ConsentProvider& provider, const ConsentRequest& request,
                                       Runtime& run) {
        std::optional<ConsentError> answer;
        bool done = false;
        provider.RequestInfoUpdate(request, [&](std::optional<ConsentError> error) {
            answer = std::move(error);
            done = true;
        });
        run.RunFrame(kFrame);
        // The callback must have run within that one frame. Without this check a missing answer
        // would look like success, since `answer` starts empty.
        EXPECT_TRUE(done);
        return answer;
    }
    std::optional<ConsentError> Update(const ConsentRequest& request) {
        return Update(consent(), request, runtime);
    }

    // Asks for the form when it is required, and notes in the journal when it is dismissed.
    void ShowFormIfRequired() {
        consent().LoadAndShowFormIfRequired([this](std::optional<ConsentError> error) {
            Note(error ? "dismissed with an error" : "dismissed");
        });
        Frames(1);
    }

    // The status a later run of the game reads in that geography, from what this run stored.
    static ConsentStatus StatusInALaterRun(DebugGeography geography) {
        // A second Runtime has its own provider, so the stored settings are what carries the
        // answer over.
        Runtime later;
        ConsentProvider& provider = AdServices::Of(later).consent();
        provider.RequestInfoUpdate(InGeography(geography), [](std::optional<ConsentError>) {});
        later.RunFrame(kFrame);
        return provider.Status();
    }
};

TEST_F(HouseConsentTest, TheDebugGeographyDecidesWhetherConsentIsRequired) {
    struct Case {
        const char* name;
        ConsentRequest request;
        ConsentStatus status;
    };
    ConsentRequest otherDevice = InGeography(DebugGeography::EEA);
    otherDevice.testDeviceHashedIds = {"ANOTHER-DEVICE"};
    ConsentRequest thisDevice = InGeography(DebugGeography::EEA);
    // One matching id in the list is enough; with only foreign ids the debug geography is ignored
    // and the status is NotRequired.
    thisDevice.testDeviceHashedIds = {"ANOTHER-DEVICE", HouseConsentProvider::kDeviceHashedId};
    const Case cases[] = {
        {"EEA", InGeography(DebugGeography::EEA), ConsentStatus::Required},
        {"not EEA", InGeography(DebugGeography::NotEEA), ConsentStatus::NotRequired},
        {"disabled: the desktop is outside the EEA", InGeography(DebugGeography::Disabled),
         ConsentStatus::NotRequired},
        {"EEA for another device only", otherDevice, ConsentStatus::NotRequired},
        {"EEA for this device among others", thisDevice, ConsentStatus::Required},
    };
    EXPECT_EQ(consent().Status(), ConsentStatus::Unknown);
    // All cases run on one provider, so each update must replace the status left by the one
    // before, for instance Required by NotRequired.
    for (const Case& c : cases) {
        EXPECT_EQ(Update(c.request), std::nullopt) << c.name;
        EXPECT_EQ(consent().Status(), c.status) << c.name;
    }
}

TEST_F(HouseConsentTest, AnAnswerIsStoredAndReadBackInALaterRun) {
    struct Case {
        std::string_view button;
        ConsentStatus status;
        const char* stored;
    };
    for (const Case& c : {Case{kAccept, ConsentStatus::Obtained, "accepted"},
                          Case{kDecline, ConsentStatus::Declined, "declined"}}) {
        // A fresh store for each answer; otherwise the stored "accepted" would settle the second
        // round and no form would show.
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        journal.clear();
        ASSERT_EQ(Update(InGeography(DebugGeography::EEA)), std::nullopt);
        ShowFormIfRequired();
        ASSERT_TRUE(Shown(kForm)) << c.button;
        EXPECT_EQ(Journal(), "") << "waits for the answer";

        ClickOn(c.button);
        EXPECT_EQ(Journal(), "dismissed") << c.button;
        EXPECT_EQ(Widget(kForm), nullptr) << c.button;
        EXPECT_EQ(consent().Status(), c.status) << c.button;
        EXPECT_EQ(SettingsStore::Current().GetString("ConsentDecision", ""), c.stored);
        EXPECT_EQ(StatusInALaterRun(DebugGeography::EEA), c.status) << c.button;
        // The geography outranks the stored answer: outside the EEA the status is NotRequired even
        // though a decision is kept.
        EXPECT_EQ(StatusInALaterRun(DebugGeography::NotEEA), ConsentStatus::NotRequired) << c.button;
    }
}

TEST_F(HouseConsentTest, TheFormShowsOnlyWhenConsentIsRequired) {
    for (const DebugGeography geography : {DebugGeography::NotEEA, DebugGeography::Disabled}) {
        journal.clear();
        ASSERT_EQ(Update(InGeography(geography)), std::nullopt);
        // The callback reports a dismissal even when no form was needed, so a caller can wait for
        // it in both cases.
        ShowFormIfRequired();
        EXPECT_EQ(Journal(), "dismissed");
        EXPECT_EQ(Widget(kForm), nullptr);
    }
    // Once declined, a later run does not ask again.
    SettingsStore::Current().SetString("ConsentDecision", "declined");
    journal.clear();
    ASSERT_EQ(Update(InGeography(DebugGeography::EEA)), std::nullopt);
    ShowFormIfRequired();
    EXPECT_EQ(Journal(), "dismissed");
    EXPECT_EQ(Widget(kForm), nullptr);
}

TEST_F(HouseConsentTest, ALoadedFormShowsAboveTheAdsAndOutlivesItsHandle) {
    ASSERT_EQ(Update(InGeography(DebugGeography::EEA)), std::nullopt);
    // The handle dies with this callback, while the form must stay on the screen and still report
    // its dismissal.
    consent().LoadForm([this](std::unique_ptr<ConsentForm> form, std::optional<ConsentError> error) {
        ASSERT_FALSE(error);
        form->Show([this](std::optional<ConsentError>) { Note("dismissed"); });
    });
    Frames(1);
    auto ad = std::unique_ptr<InterstitialAd>();
    Ads().primary().LoadInterstitial("unit", {}, [&ad](auto loaded, auto) { ad = std::move(loaded); });
    RunFor(QuickAds().loadSeconds + kFrame);
    ASSERT_TRUE(ad);
    ad->Show();
    Frames(1);
    // The ad came up after the form, so a click that still reaches Accept shows that the form lies
    // on top.
    ClickOn(kAccept);
    EXPECT_EQ(Journal(), "dismissed");
    EXPECT_TRUE(Shown("HouseAd"));
}

TEST_F(HouseConsentTest, WithoutTheInternetTheUpdateFailsAndNoFormLoads) {
    Device::SetOffline(true);
    const std::optional<ConsentError> error = Update(InGeography(DebugGeography::EEA));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 2);
    // A failed update leaves the status Unknown, so it cannot be taken for NotRequired.
    EXPECT_EQ(consent().Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent().IsFormAvailable());
    // Starts as true, so the false expected below proves that the callback ran and got no form.
    bool loaded = true;
    consent().LoadForm(
        [&loaded](std::unique_ptr<ConsentForm> form, std::optional<ConsentError>) { loaded = !!form; });
    Frames(1);
    EXPECT_FALSE(loaded);
}

}  // namespace
}  // namespace rt::testing
