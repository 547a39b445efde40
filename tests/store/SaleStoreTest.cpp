/*
 * Checks the sale of the electronics store by a dealer: talking opens his offer, and buying takes
 * 1000 coins, shows the store tree, saves the purchase and sends the dealer away, at once or after
 * a slowed cut scene. The tests place a scene, run a frame so that it starts, then call the dealer
 * directly and compare panels, coins and the saved flag. That flag and the coins are saved values
 * outside the scene, so they are set before the scene is placed. Refusals must leave both as they
 * were.
 */
#include <gtest/gtest.h>

#include "interaction/Instruction.h"
#include "runtime/core/Time.h"
#include "saved/SavedPrefs.h"
#include "state/ManageCoins.h"
#include "store/SaleStore.h"
#include "tests/store/RegistryFixture.h"

namespace rt::testing {
namespace {

class SaleStoreTest : public RegistryFixture {
protected:
    // The wallet with its closed top-up panel, the inactive store tree and the dealer 2 m ahead, his offer
    // panel and interfaces closed. Built in one construction, as a scene is.
    SaleStore& PlaceScene(bool withWallet = true) {
        Runtime::Construction build(runtime);
        if (withWallet) {
            SceneObject& hud = runtime.CreateObject("Hud");
            wallet = &hud.Add<ManageCoins>();
            wallet->watchAd = Closed("WatchAd", &hud);
        }
        tree = &runtime.CreateObject("ElectronicStore");
        SceneObject& man = Solid("Dealer", {0, 0, -2});
        auto& dealer = man.Add<SaleStore>();
        dealer.electronicStore = *tree;
        dealer.purchasePanel = Closed("PurchasePanel");
        // A child of the offer panel, so it is visible only while the offer is open too. That is
        // why the tests tell activeInTree, which includes the parent, from activeSelf, which is
        // its own flag.
        dealer.notEnoughCoins = Closed("NotEnoughCoins", dealer.purchasePanel.get());
        dealer.cutScene = Closed("CutScene");
        dealer.storeCanvas = Closed("StoreCanvas");
        dealer.mapCanvas = Closed("MapCanvas");
        return dealer;
    }
    SceneObject& Closed(const char* name, SceneObject* parent = nullptr) {
        SceneObject& object = runtime.CreateObject(name, parent);
        object.SetActive(false);
        return object;
    }
    // Talks to the dealer and presses the offer's buy button.
    void Buy(SaleStore& dealer) {
        // Talking comes first because it opens the offer and hands the dealer the interactor; with
        // full hands it would do neither.
        dealer.Interact(*interactor);
        dealer.PurchaseStore();
    }

    // Both are null until PlaceScene runs, and the wallet stays null when the scene is placed
    // without one.
    ManageCoins* wallet = nullptr;
    SceneObject* tree = nullptr;
};

TEST_F(SaleStoreTest, SceneStartShowsTheStoreOrTheDealer) {
    const struct {
        const char* what;
        int purchased;
        bool storeShown;
    } cases[] = {{"not bought", 0, false}, {"bought before", 1, true}};
    for (const auto& c : cases) {
        // Stored before the scene is placed, since the first frame decides from it whether the
        // tree or the dealer is shown.
        SaleStore::kStorePurchased.Set(c.purchased);
        SaleStore& dealer = PlaceScene();
        Frames(1);
        EXPECT_EQ(tree->activeSelf(), c.storeShown) << c.what;
        EXPECT_EQ(dealer.object().activeSelf(), !c.storeShown) << c.what;
        // The runtime carries over to the next case, so this case's dealer, tree and wallet are
        // removed before new ones are placed.
        runtime.Destroy(dealer.object());
        runtime.Destroy(*tree);
        runtime.Destroy(wallet->object());
        Frames(1);
    }
}

TEST_F(SaleStoreTest, TalkingOpensTheOfferOnlyWithFreeHands) {
    SaleStore& dealer = PlaceScene();
    Frames(1);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(display->promptText->text, "Tap To Talk");

    interactor->isPicked = true;
    dealer.Interact(*interactor);
    EXPECT_FALSE(dealer.purchasePanel->activeSelf());
    // A refused talk must not keep the player either, as the interactor is set only when the offer
    // opens.
    EXPECT_FALSE(dealer.interactor);

    interactor->isPicked = false;
    dealer.Interact(*interactor);
    EXPECT_TRUE(dealer.purchasePanel->activeSelf());
    EXPECT_EQ(dealer.interactor.get(), interactor);
    dealer.Cancel();
    EXPECT_FALSE(dealer.purchasePanel->activeSelf());
}

TEST_F(SaleStoreTest, TheInteractButtonShowsWithThePromptAndGoesWhenTheOfferOpens) {
    SaleStore& dealer = PlaceScene();
    // PlaceScene leaves this field unset, so the other tests run the dealer without a button. It
    // is assigned before the first frame, in which the prompt appears.
    dealer.interactButton = Closed("InteractButton");
    Frames(1);
    EXPECT_TRUE(dealer.interactButton->activeSelf());
    dealer.Interact(*interactor);
    EXPECT_TRUE(dealer.purchasePanel->activeSelf());
    EXPECT_FALSE(dealer.interactButton->activeSelf());
    EXPECT_FALSE(PromptShown());
    dealer.Cancel();
    Frames(1);
    // The player never looked away, so one frame after the offer closes is enough for the focus
    // and the button to return.
    EXPECT_TRUE(dealer.interactButton->activeSelf()) << "focused again";
    LookAway();
    Frames(1);
    EXPECT_FALSE(dealer.interactButton->activeSelf());
}

TEST_F(SaleStoreTest, TooFewCoinsKeepTheStoreAndOfferTheTopUp) {
    // One coin below the price of 1000.
    SavedPrefs::SetCoins(999);
    SaleStore& dealer = PlaceScene();
    Frames(1);
    // A marker text, so that the later check can tell that the refusal wrote no guidance.
    Instruction::ShowInst("Unchanged");
    Buy(dealer);

    EXPECT_FALSE(tree->activeSelf());
    EXPECT_EQ(SaleStore::kStorePurchased.Get(), 0);
    EXPECT_FLOAT_EQ(SavedPrefs::GetCoins(), 999);
    EXPECT_TRUE(dealer.purchasePanel->activeSelf());
    EXPECT_TRUE(dealer.notEnoughCoins->activeInTree());
    EXPECT_TRUE(wallet->watchAd->activeSelf());
    EXPECT_EQ(display->instText->text, "Unchanged");
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    // Gives a delayed handover time to show itself; after a refusal the dealer must still be
    // there.
    RunFor(1);
    EXPECT_TRUE(dealer.object().activeSelf());
    EXPECT_FALSE(dealer.storeCanvas->activeSelf());

    // Talking again opens a fresh offer.
    dealer.Cancel();
    dealer.Interact(*interactor);
    // Checks the warning's own flag, because the reopened parent would show it again if it had
    // only been hidden along with the panel.
    EXPECT_FALSE(dealer.notEnoughCoins->activeSelf());
}

TEST_F(SaleStoreTest, BuyingHandsTheStoreOverAfterTheCutScene) {
    SavedPrefs::SetCoins(1500);
    SaleStore& dealer = PlaceScene();
    // PlaceScene does not set this, and the test without the cut scene relies on it being off.
    dealer.showCutScene = true;
    Frames(1);
    Buy(dealer);

    EXPECT_TRUE(tree->activeSelf());
    EXPECT_EQ(SaleStore::kStorePurchased.Get(), 1);
    EXPECT_FLOAT_EQ(SavedPrefs::GetCoins(), 500);
    EXPECT_FALSE(dealer.purchasePanel->activeSelf());
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(wallet->watchAd->activeSelf());
    EXPECT_EQ(display->instText->text, Instruction::kHeadToTheLaptop);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.35f);
    EXPECT_TRUE(dealer.cutScene->activeSelf());

    // RunFor counts unscaled seconds, so dividing by the scale gives game time: 4.5 / 0.35 is
    // about 12.9 s for 4.5 s of game. The next run adds 1 s of game time, and 5.5 s is past the
    // end at 5 s.
    RunFor(4.5f / 0.35f);
    EXPECT_TRUE(dealer.object().activeSelf()) << "the cut scene lasts 5 s of game time";
    RunFor(1.0f / 0.35f);
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(dealer.object().activeSelf());
    EXPECT_TRUE(dealer.storeCanvas->activeSelf());
    EXPECT_TRUE(dealer.mapCanvas->activeSelf());
    EXPECT_TRUE(dealer.cutScene->activeSelf());
}

TEST_F(SaleStoreTest, WithoutTheCutSceneTheDealerLeavesAtOnce) {
    // Exactly the price, so the sale must accept equality and leave 0.
    SavedPrefs::SetCoins(1000);
    SaleStore& dealer = PlaceScene();
    Frames(1);
    Buy(dealer);
    // No frame runs between buying and these checks, so the handover has to finish inside the
    // purchase call.
    EXPECT_FLOAT_EQ(SavedPrefs::GetCoins(), 0);
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(dealer.cutScene->activeSelf());
    EXPECT_FALSE(dealer.object().activeSelf());
    EXPECT_TRUE(dealer.storeCanvas->activeSelf());
}

TEST_F(SaleStoreTest, WithoutAWalletNothingIsSold) {
    // More than the price, so the missing wallet is the one reason left for the refusal.
    SavedPrefs::SetCoins(5000);
    SaleStore& dealer = PlaceScene(false);
    Frames(1);
    Buy(dealer);
    EXPECT_FALSE(tree->activeSelf());
    EXPECT_EQ(SaleStore::kStorePurchased.Get(), 0);
    EXPECT_TRUE(dealer.purchasePanel->activeSelf());
}

}  // namespace
}  // namespace rt::testing
