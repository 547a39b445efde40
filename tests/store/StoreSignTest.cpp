/*
 * Checks the sign that opens and closes the store, turned by the player's key tap or by direct
 * calls. A turn flips the sign's flag and its two faces and raises the static event, from which a
 * registry, where one is placed, takes its open state. Store reads the status back from the open
 * face. The loops build a new sign for each case and unsubscribe the old handler first, since the
 * fixture keeps just one subscription id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/Instruction.h"
#include "store/Store.h"
#include "store/StoreStatus.h"
#include "tests/store/RegistryFixture.h"

namespace rt::testing {
namespace {

class StoreSignTest : public RegistryFixture {
protected:
    // The sign 2 m ahead of the player, closed face showing.
    StoreStatus& Sign() {
        SceneObject& board = Solid("Sign", {0, 0, -2});
        auto& sign = board.Add<StoreStatus>();
        sign.interactButton = runtime.CreateObject("SignButton");
        sign.interactButton->SetActive(false);
        sign.openTag = runtime.CreateObject("OpenFace", &board);
        sign.closeTag = runtime.CreateObject("CloseFace", &board);
        // Set before subscribing, so received holds only what happens to the sign afterwards.
        sign.ChangeTag(false);
        received = {};
        subscription =
            StoreStatus::changeStoreStatus.Subscribe([this](bool isOpen) { received.push_back(isOpen); });
        return sign;
    }
    // The handler captures this fixture, while the event is static and outlives it.
    ~StoreSignTest() override { StoreStatus::changeStoreStatus.Unsubscribe(subscription); }

    // Puts the sign in a state without a turn: flag and faces change, yet received stays empty,
    // which the one-entry expectations rely on.
    void SetOpen(StoreStatus& sign, bool open) {
        sign.isStoreOpen = open;
        sign.ChangeTag(open);
    }
    const std::string& Guidance() const { return display->instText->text; }

    std::vector<bool> received;
    SubscriptionId subscription = 0;
};

TEST_F(StoreSignTest, PromptsAndTurnsOnlyWhenAllowed) {
    // Prompt and turn are separate: with a box in hand the sign still offers Open or Close, but
    // the tap leaves it as it was.
    const struct {
        const char* what;
        bool open;
        bool canCloseStore;
        bool dayEnd;
        bool carrying;
        const char* prompt;  // null: no prompt
        bool turns;
    } cases[] = {
        {"closed, day running", false, false, false, false, "Open", true},
        {"closed, carrying a box", false, false, false, true, "Open", false},
        {"open before the first cash sale", true, false, false, false, nullptr, false},
        {"open after the first cash sale", true, true, false, false, "Close", true},
        {"open, may close, carrying a box", true, true, false, true, "Close", false},
        {"closed at day end", false, true, true, false, nullptr, false},
        {"open at day end", true, true, true, false, nullptr, false},
    };
    for (const auto& c : cases) {
        StoreStatus& sign = Sign();
        SetOpen(sign, c.open);
        TimeManager::canCloseStore = c.canCloseStore;
        TimeManager::dayEnd = c.dayEnd;
        interactor->isPicked = c.carrying;
        Frames(1);
        EXPECT_EQ(PromptShown(), c.prompt != nullptr) << c.what;
        EXPECT_EQ(sign.interactButton->activeSelf(), c.prompt != nullptr) << c.what;
        if (c.prompt) {
            EXPECT_EQ(display->promptText->text, c.prompt) << c.what;
        }

        input.KeyTap("I");
        Frames(1);
        // For example, open with canCloseStore set turns to false and records {false}; closed with
        // a box in hand stays false and records nothing.
        const bool now = c.turns ? !c.open : c.open;
        EXPECT_EQ(sign.isStoreOpen, now) << c.what;
        EXPECT_EQ(Store::GetStoreStatus(), now) << c.what;
        EXPECT_EQ(sign.closeTag->activeSelf(), !now) << c.what;
        EXPECT_EQ(received, c.turns ? std::vector<bool>{now} : std::vector<bool>{}) << c.what;

        StoreStatus::changeStoreStatus.Unsubscribe(subscription);
        runtime.Destroy(sign.object());
        Frames(1);
    }
}

TEST_F(StoreSignTest, OpeningGuidesByStockAndClosingLeavesTheGuidance) {
    const struct {
        const char* what;
        bool stocked;
        std::string_view guidance;
    } cases[] = {
        {"no stock", false, Instruction::kHeadToTheLaptop},
        {"stocked", true, Instruction::kHoldCounterNoFullStop},
    };
    for (const auto& c : cases) {
        StoreManger& registry = Registry();
        Shelf& shelf = AddShelf(c.stocked ? "Stocked" : "Bare", *store);
        StoreStatus& sign = Sign();
        Frames(1);
        if (c.stocked) Stock(shelf);
        sign.Interact(*interactor);
        EXPECT_EQ(Guidance(), c.guidance) << c.what;
        EXPECT_TRUE(registry.iSOpen) << c.what;
        EXPECT_FALSE(PromptShown()) << c.what;
        EXPECT_FALSE(sign.interactButton->activeSelf()) << c.what;

        // A marker text: closing must leave it alone, whereas opening would replace it with one of
        // the two instructions.
        Instruction::ShowInst("Unchanged");
        // The player can turn an open sign only with this set; being static, it is put back to
        // false before the next case.
        TimeManager::canCloseStore = true;
        sign.Interact(*interactor);
        EXPECT_FALSE(registry.iSOpen) << c.what;
        EXPECT_EQ(Guidance(), "Unchanged") << c.what;

        TimeManager::canCloseStore = false;
        StoreStatus::changeStoreStatus.Unsubscribe(subscription);
        runtime.Destroy(sign.object());
        runtime.Destroy(*store);
        Frames(1);
    }
}

TEST_F(StoreSignTest, DayEndClosesTheStoreThroughTheSign) {
    StoreManger& registry = Registry();
    StoreStatus& sign = Sign();
    Frames(1);
    EXPECT_EQ(Store::storeStatus.get(), &sign);
    sign.Interact(*interactor);
    ASSERT_TRUE(Store::GetStoreStatus());

    // canCloseStore is false: the player could not close it, the clock can.
    Store::CloseStore();
    EXPECT_FALSE(sign.isStoreOpen);
    EXPECT_FALSE(registry.iSOpen);
    EXPECT_FALSE(sign.openTag->activeSelf());
    EXPECT_TRUE(sign.closeTag->activeSelf());
    // The close goes out as an event just like a player's turn, and the registry's flag follows
    // it.
    EXPECT_EQ(received, (std::vector<bool>{true, false}));
}

TEST_F(StoreSignTest, StatusReadsTheOpenFacesOwnFlag) {
    StoreStatus& sign = Sign();
    SceneObject& hidden = runtime.CreateObject("HiddenParent");
    hidden.SetActive(false);
    // Separates the face's own flag from its effective state: after ChangeTag(true) it is on
    // itself but sits under an inactive parent.
    sign.openTag->SetParent(&hidden);
    Frames(1);
    sign.ChangeTag(true);
    EXPECT_TRUE(Store::GetStoreStatus()) << "the parents' state does not matter";
    // Only the reference goes; with no face to ask, the status counts as closed.
    sign.openTag.Reset();
    EXPECT_FALSE(Store::GetStoreStatus()) << "no open face";
}

}  // namespace
}  // namespace rt::testing
