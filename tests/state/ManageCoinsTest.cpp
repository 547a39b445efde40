/*
 * Tests the coin wallet against a stored balance, a scene with three panels and a sound board.
 * Balance tests write through SavedPrefs or the settings store, let the wallet credit or debit,
 * and compare both the stored value and the text shown. Top-up tests open the confirmation, press
 * the watch button against an ad manager that answers as told, and check panels, sound and
 * balance. PlaceWallet runs while the fixture is being built, so each test body starts with the
 * wallet already wired.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/MobAdsNetwork.h"
#include "runtime/device/Device.h"
#include "runtime/storage/SettingsStore.h"
#include "saved/SavedPrefs.h"
#include "state/ManageCoins.h"
#include "tests/support/FakeAdNetworks.h"
#include "tests/support/SoundFixture.h"

namespace rt::testing {
namespace {

// An ad manager that serves rewarded ads the way a test asks: rewarded at once, refused, or left open
// (served but not finished yet), keeping the callbacks it was handed.
class TestAdManager : public MobAdsNetwork {
    COMPONENT_TYPE(TestAdManager)

    enum class Answer { Reward, Refuse, Later };
    Answer answer = Answer::Reward;
    int requests = 0;
    // Kept after the call so a test can finish an ad later, even once the wallet is gone.
    std::function<void()> success;
    std::function<void()> fail;

    void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) override {
        ++requests;
        // The callbacks move into the members before either runs; the parameters must not be
        // called afterwards, so the answer goes through the members.
        success = std::move(onSuccess);
        fail = std::move(onFail);
        if (answer == Answer::Reward) success();
        if (answer == Answer::Refuse) fail();
    }
};

class ManageCoinsTest : public SoundFixture {
protected:
    // The wallet of a gameplay scene's display with its three panels (closed) and the sound board.
    ManageCoins& PlaceWallet() {
        Runtime::Construction build(runtime);
        sounds = &PlaceSoundBoard(runtime);
        SceneObject& hud = runtime.CreateObject("Hud");
        auto& placed = hud.Add<ManageCoins>();
        placed.coinsText = runtime.CreateObject("Coins", &hud).Add<Text>();
        placed.watchAd = Panel("WatchAd", hud);
        placed.noInternet = Panel("NoInternet", hud);
        placed.adNotReadyPanel = Panel("AdNotReady", hud);
        return placed;
    }
    SceneObject& Panel(const char* name, SceneObject& parent) {
        SceneObject& panel = runtime.CreateObject(name, &parent);
        panel.SetActive(false);
        return panel;
    }
    TestAdManager& PlaceAdManager(TestAdManager::Answer answer) {
        Runtime::Construction build(runtime);
        auto& manager = runtime.CreateObject("Ads").Add<TestAdManager>();
        manager.answer = answer;
        return manager;
    }

    const std::string& Shown() const { return wallet.coinsText->text; }
    bool Open(const Ref<SceneObject>& panel) const { return panel->activeSelf(); }
    AudioSource& Click() const { return *sounds->normalBtnSound; }
    AudioSource& Music() const { return *sounds->GamePlayBGMusic; }

    // Must stay declared above wallet: members initialize in declaration order, and PlaceWallet
    // sets this pointer. Below it, the null initializer would run afterwards and wipe the pointer
    // out.
    SoundController* sounds = nullptr;
    ManageCoins& wallet = PlaceWallet();
};

TEST_F(ManageCoinsTest, TheDisplayShowsTheStoredBalanceInWholeCoinsEveryFrame) {
    EXPECT_EQ(ManageCoins::instance.get(), &wallet);
    const struct {
        const char* name;
        std::optional<float> stored;
        const char* shown;
    } cases[] = {
        {"fresh installation", std::nullopt, "250"},
        {"a fraction is dropped", 9.5f, "9"},
        {"just under ten", 9.99f, "9"},
        {"added elsewhere, shown next frame", 1250.0f, "1250"},
    };
    for (const auto& c : cases) {
        // Goes round the wallet, so only its own refresh in the next frame can bring the new
        // balance to the display. The first case stores nothing and expects the starting 250.
        if (c.stored) SavedPrefs::SetCoins(*c.stored);
        Frames(1);
        EXPECT_EQ(Shown(), c.shown) << c.name;
    }
}

TEST_F(ManageCoinsTest, PurchaseNeedsABalanceOfAtLeastTheAmount) {
    const struct {
        float balance;
        float amount;
        bool bought;
        float left;
        const char* shown;
    } cases[] = {
        {10.0f, 10.0f, true, 0.0f, "0"},
        {9.99f, 10.0f, false, 9.99f, "9"},
        {300.0f, 0.5f, true, 299.5f, "299"},
    };
    for (const auto& c : cases) {
        SavedPrefs::SetCoins(c.balance);
        Frames(1);
        // No frame runs between the purchase and the checks, so Purchase itself has to refresh the
        // text. At 9.99 against 10 it refuses and leaves the balance alone.
        EXPECT_EQ(wallet.Purchase(c.amount), c.bought) << c.balance << " - " << c.amount;
        EXPECT_EQ(SavedPrefs::GetCoins(), c.left) << c.balance << " - " << c.amount;
        EXPECT_EQ(Shown(), c.shown) << "refreshed at once, " << c.balance << " - " << c.amount;
    }
}

TEST_F(ManageCoinsTest, AddcoinsStoresAndShowsAtOnce) {
    Frames(1);
    wallet.Addcoins(0.75f);
    wallet.Addcoins(0.75f);
    EXPECT_EQ(SavedPrefs::GetCoins(), 251.5f);
    EXPECT_EQ(Shown(), "251");
}

// Prices times profits and change handed back carry float error; the balance keeps none of it.
TEST_F(ManageCoinsTest, CreditsAndDebitsLeaveTheBalanceOnWholeCents) {
    // Rounding happens on each credit, not at the end: thirds of a coin take 1.00 to 1.33, 1.66
    // and 1.99, not to 2.00. The sale with change runs 50 + 20 - 7.35 + 15 = 77.65.
    const struct {
        const char* name;
        float balance;
        // Credits through Addcoins, debits (negative) through Purchase, in order.
        std::vector<float> amounts;
        int repeats;
        float left;
        const char* shown;
    } cases[] = {
        {"three dimes", 0.0f, {0.1f}, 3, 0.3f, "0"},
        {"a cent off a half", 12.5f, {-0.01f}, 1, 12.49f, "12"},
        {"a sale a hair under its price", 25.0f, {14.999992f}, 1, 40.0f, "40"},
        {"a sale at a fifth over cost, change back", 50.0f, {20.0f, -7.35f, 12.5f * 1.2f}, 1, 77.65f, "77"},
        {"a hundred sales of seven cents", 0.0f, {0.07f}, 100, 7.0f, "7"},
        {"each third of a coin credits 33 cents", 1.0f, {1.0f / 3.0f}, 3, 1.99f, "1"},
    };
    for (const auto& c : cases) {
        SavedPrefs::SetCoins(c.balance);
        for (int i = 0; i < c.repeats; ++i) {
            for (const float amount : c.amounts) {
                if (amount >= 0) {
                    wallet.Addcoins(amount);
                } else {
                    // The sign only marks a debit in the table; Purchase takes the positive
                    // amount.
                    EXPECT_TRUE(wallet.Purchase(-amount)) << c.name;
                }
            }
        }
        // Compares floats exactly: the balance has to equal the literal in the table, with no
        // error left over from the sums.
        EXPECT_EQ(SavedPrefs::GetCoins(), c.left) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
    }
}

// A balance stored before it was kept on whole cents reads to the cent: shown and spent as that.
TEST_F(ManageCoinsTest, ABalanceAHairUnderAWholeCoinShowsAndBuysAsThatCoin) {
    // Writes the raw setting, since the point is a stored value that is not on whole cents.
    // Dropping the fraction of 39.999992 would show 39 and refuse a purchase of 40.
    SettingsStore::Current().SetFloat("Coins", 39.999992f);
    Frames(1);
    EXPECT_EQ(Shown(), "40");
    EXPECT_TRUE(wallet.Purchase(40.0f));
    EXPECT_EQ(SavedPrefs::GetCoins(), 0.0f);
}

TEST_F(ManageCoinsTest, ConfirmingPausesAllSoundAndTheMusicButTheClickIsHeard) {
    Frames(1);
    // Without music playing first, its silence after the confirmation would prove nothing.
    ASSERT_TRUE(Heard(Music()));
    wallet.WatchAdConfirm();
    EXPECT_TRUE(Open(wallet.watchAd));
    EXPECT_TRUE(Audio::IsPaused());
    EXPECT_FALSE(Heard(Music()));
    EXPECT_TRUE(Heard(Click()));
}

TEST_F(ManageCoinsTest, ConfirmingWithoutAPanelDoesNothing) {
    Frames(1);
    // With no panel to open, the call must stop before it pauses the sound: there would be no
    // panel to close and bring it back.
    wallet.watchAd.Reset();
    wallet.WatchAdConfirm();
    EXPECT_FALSE(Audio::IsPaused());
    EXPECT_TRUE(Heard(Music()));
    EXPECT_FALSE(Click().IsPlaying());
}

// The top-up from the confirmation on: where the watch button leads, and that closing returns to the
// game with sound and music back.
struct TopUpCase {
    const char* name;
    bool offline;
    enum class Manager { None, WithoutAdSdk, Rewarding, Refusing, Unfinished } manager;
    bool noInternetOpen;
    bool adNotReadyOpen;
    bool confirmationOpen;
    // The balance afterwards: the starting 250, or 500 once the reward adds its 250.
    float coins;
};

// Takes WithParamInterface beside the fixture, as TestWithParam would bring in a second
// ::testing::Test base.
class TopUp : public ManageCoinsTest, public ::testing::WithParamInterface<TopUpCase> {
protected:
    // Returns the manager only when it counts requests; null stands both for no manager and for a
    // plain MobAdsNetwork.
    TestAdManager* PlaceManager(TopUpCase::Manager kind) {
        using Manager = TopUpCase::Manager;
        switch (kind) {
            case Manager::None:
                return nullptr;
            case Manager::WithoutAdSdk: {
                // Networks that have served nothing yet: the secondary one is not initialised.
                FakeAdServices{runtime};
                Runtime::Construction build(runtime);
                runtime.CreateObject("Ads").Add<MobAdsNetwork>();
                return nullptr;
            }
            case Manager::Rewarding:
                return &PlaceAdManager(TestAdManager::Answer::Reward);
            case Manager::Refusing:
                return &PlaceAdManager(TestAdManager::Answer::Refuse);
            case Manager::Unfinished:
                return &PlaceAdManager(TestAdManager::Answer::Later);
        }
        return nullptr;
    }
};

TEST_P(TopUp, LeadsToItsStateAndClosesBackToTheGame) {
    const TopUpCase& c = GetParam();
    TestAdManager* manager = PlaceManager(c.manager);
    Device::SetOffline(c.offline);
    Frames(1);

    wallet.WatchAdConfirm();
    // The confirmation clicks too. Stopping that sound makes the next check answer for the watch
    // button alone.
    Click().Stop();
    wallet.showRewardedAd();
    EXPECT_TRUE(Heard(Click())) << "the watch button clicks in every case";
    EXPECT_EQ(Open(wallet.noInternet), c.noInternetOpen);
    EXPECT_EQ(Open(wallet.adNotReadyPanel), c.adNotReadyOpen);
    EXPECT_EQ(Open(wallet.watchAd), c.confirmationOpen);
    EXPECT_EQ(SavedPrefs::GetCoins(), c.coins);
    EXPECT_EQ(Shown(), std::to_string(static_cast<int>(c.coins)));
    EXPECT_EQ(Audio::IsPaused(), c.confirmationOpen) << "sound stays paused until the top-up closes";
    // The offline case has a manager that would reward at once, so a request would also show as
    // 500 coins above.
    if (manager && c.offline) {
        EXPECT_EQ(manager->requests, 0) << "no ad is asked for offline";
    }

    // One call closes the top-up from every state in the table, the rewarded one included, where
    // the panels are already closed.
    wallet.NoInternetOk();
    EXPECT_FALSE(Open(wallet.watchAd));
    EXPECT_FALSE(Open(wallet.noInternet));
    EXPECT_FALSE(Open(wallet.adNotReadyPanel));
    EXPECT_FALSE(Audio::IsPaused());
    EXPECT_TRUE(Heard(Music()));
}

using Manager = TopUpCase::Manager;
INSTANTIATE_TEST_SUITE_P(
    WatchButton, TopUp,
    ::testing::Values(TopUpCase{"offline", true, Manager::Rewarding, true, false, true, 250},
                      TopUpCase{"no_ad_manager", false, Manager::None, false, true, true, 250},
                      TopUpCase{"manager_without_ad_sdk", false, Manager::WithoutAdSdk, false, true, true,
                                250},
                      TopUpCase{"ad_refused", false, Manager::Refusing, false, true, true, 250},
                      TopUpCase{"ad_not_finished", false, Manager::Unfinished, false, false, true, 250},
                      TopUpCase{"ad_rewarded", false, Manager::Rewarding, false, false, false, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManageCoinsTest, WithSoundOffClosingTheTopUpBringsTheMusicBackButKeepsSoundPaused) {
    const struct {
        const char* name;
        std::function<void(ManageCoins&)> close;
    } closings[] = {
        {"close button", [](ManageCoins& closing) { closing.NoInternetOk(); }},
        {"reward", [](ManageCoins& closing) { closing.rewardGiven(); }},
    };
    // A stored 1 means sound off, as the assertion after the next frame shows.
    SavedPrefs::SetSound(1);
    Frames(1);
    ASSERT_TRUE(Audio::IsPaused());
    for (const auto& closing : closings) {
        wallet.WatchAdConfirm();
        EXPECT_FALSE(Heard(Music())) << closing.name;
        closing.close(wallet);
        EXPECT_FALSE(Open(wallet.watchAd)) << closing.name;
        EXPECT_TRUE(Heard(Music())) << closing.name;
        EXPECT_TRUE(Audio::IsPaused()) << closing.name;
        EXPECT_FALSE(Click().IsPlaying()) << closing.name << ": no click with sound off";
    }
}

TEST_F(ManageCoinsTest, AnAdFinishingAfterTheWalletIsGoneChangesNothing) {
    TestAdManager& manager = PlaceAdManager(TestAdManager::Answer::Later);
    Frames(1);
    wallet.WatchAdConfirm();
    wallet.showRewardedAd();
    // The wallet reference dangles once the object is destroyed, so the balance is read from
    // SavedPrefs.
    runtime.Destroy(wallet.object());
    Frames(1);
    // Calls both callbacks, though an ad would end one way, to cover either ending. Had the reward
    // still gone through, the balance would be 500.
    manager.success();
    manager.fail();
    EXPECT_EQ(SavedPrefs::GetCoins(), 250.0f);
}

TEST_F(ManageCoinsTest, OnlyAWalletThatCreatesTheInstanceRegisters) {
    const struct {
        bool createInstance;
        bool registers;
    } cases[] = {{false, false}, {true, true}};
    // The fixture's wallet already holds the instance: the first case must leave it there and the
    // second must replace it.
    for (const auto& c : cases) {
        ManageCoins* other = nullptr;
        {
            // The block ends the construction before the check; createInstance is set after Add
            // but within the block, and has to decide the registration all the same.
            Runtime::Construction build(runtime);
            other = &runtime.CreateObject("OtherHud").Add<ManageCoins>();
            other->createInstance = c.createInstance;
        }
        EXPECT_EQ(ManageCoins::instance.get() == other, c.registers) << c.createInstance;
    }
}

}  // namespace
}  // namespace rt::testing
