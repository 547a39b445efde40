/*
 * Follows a price from the shelf through its label to the panel where the player changes it, and
 * checks that all of them agree. Interacting with the label opens the panel, the slider puts a
 * profit percentage on top of the cost, and confirming writes price and profit back to the shelf
 * and the label. The fixture stocks the shelf first, so a test starts at a price of 20, zero
 * profit and a closed panel. Advert slides are checked against the same shelf.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "interaction/Instruction.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "store/AdvertPrice.h"
#include "store/Shelf.h"
#include "store/ShelfPrice.h"
#include "store/UIManager.h"
#include "tests/store/ShelfFixture.h"

namespace rt::testing {
namespace {

const ItemInfo kHeels{5, "Heels", "Shoes", 20.0f};

// A stocked shelf of heels (cost 20) and the price panel: "PriceUI" with the manager, its panel closed.
class ShelfPriceTest : public ShelfFixture {
protected:
    // The panel's fields are filled in before the first frame runs, and the label is fetched after
    // stocking. Stocking gives the shelf the box's price of 20 and a profit of 0, the numbers the
    // tests calculate from.
    ShelfPriceTest() {
        {
            Runtime::Construction build(runtime);
            SceneObject& ui = runtime.CreateObject("PriceUI");
            panel = &ui.Add<UIManager>();
            SceneObject& window = runtime.CreateObject("SetPricePanel", &ui);
            window.SetActive(false);
            panel->setPricePanel = window;
            panel->itemName = runtime.CreateObject("Name", &window).Add<Text>();
            panel->itemImage = runtime.CreateObject("Picture", &window).Add<Image>();
            panel->costText = runtime.CreateObject("Cost", &window).Add<Text>();
            panel->priceText = runtime.CreateObject("Price", &window).Add<Text>();
            panel->profitText = runtime.CreateObject("Profit", &window).Add<Text>();
            panel->profitPerUnitText = runtime.CreateObject("ProfitPerUnit", &window).Add<Text>();
            Slider& slider = runtime.CreateObject("ProfitSlider", &window).Add<Slider>();
            slider.maxValue = 200;
            slider.wholeNumbers = true;
            panel->profitSlider = slider;
        }
        shelf = &scene.AddShelf();
        Frames(1);
        Stock(*shelf, scene.UnitBox(kHeels, 2));
        label = shelf->shelfPrice.get();
        button = &runtime.CreateObject("InteractButton");
        button->SetActive(false);
        label->interactButton = *button;
    }

    void OpenPanel() { label->Interact(*scene.interactor); }
    bool PanelOpen() const { return panel->setPricePanel->activeSelf(); }
    Slider& slider() const { return *panel->profitSlider; }

    UIManager* panel = nullptr;
    Shelf* shelf = nullptr;
    ShelfPrice* label = nullptr;
    SceneObject* button = nullptr;
};

TEST_F(ShelfPriceTest, PriceTextsDropTheFractionWhileTheShelfKeepsTheExactPrice) {
    // The fraction is cut, not rounded: 20.9 shows as $20 and 0.99 as $0. The comparison with the
    // shelf's float is exact, so a price cut on its way there would fail.
    const std::pair<float, const char*> cases[] = {
        {20.9f, "$20"}, {30.0f, "$30"}, {0.99f, "$0"}, {12.5f, "$12"}};
    for (const auto& [price, text] : cases) {
        label->ShowPrice(*shelf, "Heels", price, 0);
        EXPECT_EQ(label->priceText->text, text) << price;
        label->SetPrice(price, 10);
        EXPECT_EQ(label->priceText->text, text) << price;
        EXPECT_EQ(shelf->itemInfo.price, price) << "customers pay the exact float";
        EXPECT_EQ(shelf->itemProfit, 10.0f);
    }
}

TEST_F(ShelfPriceTest, AFreshlyStockedShelfOpensWithCostEqualToPriceAndTheSliderAtZero) {
    label->SetFocus(*scene.interactor);
    EXPECT_TRUE(scene.PromptShown());
    OpenPanel();
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(panel->itemName->text, "Heels");
    EXPECT_EQ(panel->itemImage->picture, "Heels.png");
    EXPECT_EQ(panel->costText->text, "$20");
    EXPECT_EQ(panel->priceText->text, "$20");
    EXPECT_EQ(slider().value(), 0.0f);
    EXPECT_EQ(panel->profitText->text, "0 %");
    EXPECT_EQ(panel->profitPerUnitText->text, "$0.00 Per Unit");

    EXPECT_FALSE(scene.controls->activeSelf()) << "the player stands still while the panel is open";
    EXPECT_FALSE(scene.PromptShown());
    // Opening took the prompt down; focusing again proves that the label doesn't simply put it
    // back.
    label->SetFocus(*scene.interactor);
    EXPECT_FALSE(scene.PromptShown()) << "no prompt for a label whose panel is open";
}

TEST_F(ShelfPriceTest, TheInteractButtonShowsExactlyWhenThePromptDoes) {
    // Each case starts where the one before left the label.
    const struct {
        const char* what;
        std::function<void()> before;
        bool shown;
    } cases[] = {
        {"empty hands", [] {}, true},
        {"the panel open", [this] { OpenPanel(); }, false},
        {"a box in hands",
         [this] {
             label->SetPrice(25, 5);
             scene.Carry(scene.Delivered(*scene.sneakerTemplate));
         },
         false},
    };
    for (const auto& c : cases) {
        c.before();
        label->SetFocus(*scene.interactor);
        EXPECT_EQ(button->activeSelf(), c.shown) << c.what;
        EXPECT_EQ(scene.PromptShown(), c.shown) << c.what;
        label->RemoveFocus(*scene.interactor);
        EXPECT_FALSE(button->activeSelf()) << c.what;
    }
}

// The price is the cost plus its percentage: 20 + 20 * 50 / 100 = 30. The shelf is read after
// panel->SetPrice, which confirms the choice, closes the panel and gives the controls back.
TEST_F(ShelfPriceTest, FiftyPercentOnACostOfTwentySellsAtThirty) {
    OpenPanel();
    slider().SetValue(50);
    EXPECT_EQ(panel->priceText->text, "$30");
    EXPECT_EQ(panel->profitText->text, "50 %");
    panel->SetPrice();

    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(shelf->itemInfo.price, 30.0f);
    EXPECT_EQ(shelf->itemProfit, 50.0f);
    EXPECT_EQ(label->priceText->text, "$30");
    EXPECT_FALSE(label->isChangingPrice);
    EXPECT_TRUE(scene.controls->activeSelf());
    EXPECT_EQ(scene.Guidance(), Instruction::kGoOutsideAndOpenStore);
}

// The whole-number price hides the cents a unit earns; the profit per unit shows them.
TEST_F(ShelfPriceTest, TheProfitPerUnitShowsTheCentsTheWholePriceHides) {
    // ShowPrice puts a cost of 12.5 in place of the stocked 20. At 5 % a unit earns 0.625 and
    // sells at 13.125, shown as $13. Rounding halves to the even digit would give 0.62 here but
    // 0.88 for 0.875 as well, so the first amount is the one that pins rounding up.
    label->ShowPrice(*shelf, "Heels", 12.5f, 0);
    OpenPanel();
    slider().SetValue(5);
    EXPECT_EQ(panel->priceText->text, "$13");
    EXPECT_EQ(panel->profitPerUnitText->text, "$0.63 Per Unit") << "0.625, a half cent up";
    slider().SetValue(7);
    EXPECT_EQ(panel->profitPerUnitText->text, "$0.88 Per Unit") << "0.875";
}

// The panel has to get the cost back from price and profit: 27 at 35 % gives 27 / 1.35 = 20.
// Taking 27 itself as the cost would raise the price with each confirmed reopening.
TEST_F(ShelfPriceTest, ReopeningThePanelRecomputesTheSameCost) {
    OpenPanel();
    slider().SetValue(35);
    panel->SetPrice();
    OpenPanel();
    EXPECT_EQ(panel->costText->text, "$20");
    EXPECT_EQ(slider().value(), 35.0f);
    EXPECT_EQ(panel->priceText->text, "$27");
    EXPECT_EQ(panel->itemPrice, shelf->itemInfo.price) << "opening alone changes no price";
}

TEST_F(ShelfPriceTest, StepControlsMoveTheSliderWithinItsRange) {
    OpenPanel();
    // Each step is added to the slider's current value, so the rows build on one another: 10, 20,
    // 20, 15. The last asks for 515 and stops at the maximum of 200, which gives 20 + 40 = 60.
    const struct {
        float step;
        float profit;
        const char* price;
        const char* perUnit;
    } steps[] = {{10, 10, "$22", "$2.00 Per Unit"},
                 {10, 20, "$24", "$4.00 Per Unit"},
                 {0, 20, "$24", "$4.00 Per Unit"},
                 {-5, 15, "$23", "$3.00 Per Unit"},
                 {500, 200, "$60", "$40.00 Per Unit"}};
    for (const auto& s : steps) {
        panel->OnSliderValueChanged(s.step);
        EXPECT_EQ(slider().value(), s.profit) << s.step;
        EXPECT_EQ(panel->priceText->text, s.price) << s.step;
        EXPECT_EQ(panel->profitPerUnitText->text, s.perUnit) << s.step;
    }
    EXPECT_EQ(panel->profitText->text, "200 %");
}

// The advert screen shows what the till charges: the shelf's price once set, the product's own price while no
// shelf holds it.
TEST_F(ShelfPriceTest, TheAdvertShowsTheShelfPriceAfterAPriceChange) {
    AdvertPrice* heels = nullptr;
    AdvertPrice* sneakers = nullptr;
    {
        Runtime::Construction build(runtime);
        // Each advert carries its product's own price as cost, the amount it shows while no
        // stocked shelf sells that product.
        for (auto [advert, product] : {std::pair{&heels, kHeels}, std::pair{&sneakers, kSneakers}}) {
            SceneObject& slide = runtime.CreateObject(product.itemName + "Slide");
            *advert = &slide.Add<AdvertPrice>();
            (*advert)->productID = product.ID;
            (*advert)->cost = product.price;
            (*advert)->priceText = slide.Add<Text>();
        }
    }
    Frames(1);
    EXPECT_EQ(heels->priceText->text, "$20.00") << "a freshly stocked shelf sells at the cost";
    EXPECT_EQ(sneakers->priceText->text, "$12.50") << "no shelf holds sneakers";

    OpenPanel();
    slider().SetValue(35);
    panel->SetPrice();
    Frames(1);
    EXPECT_EQ(heels->priceText->text, "$27.00");

    bool another = true;
    // Two calls take the two stocked units and the third returns null, which ends the loop. The
    // price had been 27, so the advert must notice that the units are gone to show 20 again.
    while (shelf->PickItem(another)) {
    }
    Frames(1);
    EXPECT_EQ(heels->priceText->text, "$20.00") << "an emptied shelf sells nothing; the next box resets it";
}

// Interact must stop before it changes anything: had it started a price change, the controls would
// be off while the player still holds the box.
TEST_F(ShelfPriceTest, WithABoxInHandsTheLabelDoesNothing) {
    scene.Carry(scene.Delivered(*scene.sneakerTemplate));
    label->SetFocus(*scene.interactor);
    EXPECT_FALSE(scene.PromptShown());
    OpenPanel();
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(label->isChangingPrice);
    EXPECT_TRUE(scene.controls->activeSelf());
}

}  // namespace
}  // namespace rt::testing
