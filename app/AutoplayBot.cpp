/*
 * Plays the game unattended: through the first screens, the purchase of the store and then whole
 * days of stocking, pricing and selling, until the wanted number of days is done and it quits.
 * Play() awaits one step after another, so steps never overlap. The steps read the game's state
 * directly but act through taps, drags and controls, mostly by Use() for things in the world and
 * Click() for buttons. Objects needed after a wait are mostly kept in member references such as
 * box_ and payment_ and tested again, as they may be gone by then.
 */
#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/PlayerActions.h"
#include "content/FreeModeScene.h"
#include "content/Hints.h"
#include "content/MenuScenes.h"
#include "customers/CheckOutCounter.h"
#include "customers/Customer.h"
#include "customers/CustomerManger.h"
#include "customers/PaymentManager.h"
#include "flow/FastForward.h"
#include "interaction/Collectable.h"
#include "interaction/Interactor.h"
#include "runtime/core/Log.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/ui/ScrollList.h"
#include "runtime/ui/UiRect.h"
#include "runtime/ui/UiService.h"
#include "saved/SavedPrefs.h"
#include "state/ManageCoins.h"
#include "state/TimeManager.h"
#include "store/ManageDelivery.h"
#include "store/OnlineStoreManager.h"
#include "store/Product.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/ShelfPrice.h"
#include "store/Store.h"
#include "store/StoreManger.h"
#include "store/StoreStatus.h"

namespace app {
namespace {

constexpr std::string_view kPricePanel = "Popups/PriceUI/SetPricePanel";
// The screens before play and the ads over them.
constexpr std::string_view kConsentAccept = "ConsentForm/Backdrop/Panel/Accept";
constexpr std::string_view kStartBonusOk = "Popups/StartBonus/Dialog/Ok";
constexpr std::string_view kHouseAd = "HouseAd/Backdrop";
constexpr std::string_view kAdClose = "HouseAd/Backdrop/Close";
constexpr std::string_view kAdBreak = "Popups/AdBreak";

// The price panel's step, in percent.
constexpr float kProfitStep = 5.0f;
// Waiting boxes that can stand outside at once.
constexpr int kMostBoxesOrdered = ManageDelivery::kMaxWaitingBoxes;
// Game seconds the last customers get after closing time.
constexpr double kLastCustomers = 90.0;
// The money buttons of the change panel, largest first.
constexpr float kMoney[] = {50.0f, 20.0f, 10.0f, 5.0f, 2.0f, 1.0f, 0.5f, 0.25f, 0.1f, 0.05f, 0.01f};

// Depth first: a child's whole subtree is searched before the next child, and the first match
// wins. The root itself is not compared, and whether the object is active is not checked. Without
// a match the result is null, which Click() reports instead of tapping.
rt::SceneObject* FindBelow(rt::SceneObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (rt::SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

bool Shown(const rt::Ref<rt::SceneObject>& object) {
    return object && object->activeInTree();
}

// Empty entries are dropped, so callers use the pointers without a null test. Before there is a
// store manager the list is empty.
std::vector<Shelf*> Shelves() {
    std::vector<Shelf*> shelves;
    if (!Store::storeManger) return shelves;
    for (const auto& shelf : Store::storeManger->shelves) {
        if (shelf) shelves.push_back(shelf.get());
    }
    return shelves;
}

}  // namespace

void AutoplayBot::OnCreated() {
    // The bot passes through several scenes, and the sequence of Play() has to outlive each load.
    object().runtime().KeepAcrossLoads(object());
}

void AutoplayBot::OnFirstFrame() {
    // The order counts: the walker is built on the thumbs, and the steps of Play() use both
    // without testing them.
    thumbs_.emplace(object().runtime(), touch ? BotThumbs::Style::touch : BotThumbs::Style::keys);
    walker_.emplace(object().runtime(), *thumbs_);
    StartSequence(Play());
}

rt::Sequence AutoplayBot::Play() {
    co_await rt::WaitSeconds(0.5f);
    // A bot that wakes up in the store scene skips the menus, and one whose store is already
    // bought skips the purchase.
    if (!SceneIs(content::FreeModeScene::kName)) co_await StartUp();
    if (SaleStore::kStorePurchased.Get() != 1) co_await BuyStore();
    while (daysPlayed < days) {
        // Each step relies on the one before. Leftovers go up before new boxes so that they get
        // the room first, and pricing comes after the shelves are filled because it passes over
        // empty ones.
        co_await OrderStock();
        co_await ShelveLeftovers();
        co_await TakeDeliveries();
        co_await PriceShelves();
        co_await OpenStore();
        co_await ServeCustomers();
        co_await EndDay();
        ++daysPlayed;
    }
    Say("played " + std::to_string(daysPlayed) + " days");
    object().runtime().RequestQuit();
}

rt::Sequence AutoplayBot::StartUp() {
    Say("starting the game");
    rt::Runtime& runtime = object().runtime();
    // The consent form does not have to appear, so leaving the first scene ends the wait as well.
    co_await Await(
        [this, &runtime] {
            return LiveObject(runtime, kConsentAccept).ok() || !SceneIs(content::FirstScene::kName);
        },
        10.0f, "the consent form or the main menu");
    if (LiveObject(runtime, kConsentAccept)) co_await Click(kConsentAccept);
    co_await Await([this] { return SceneIs(content::MainMenuScene::kName); }, 15.0f, "the main menu");
    co_await DismissAds();
    if (LiveObject(runtime, kStartBonusOk)) co_await Click(kStartBonusOk);
    co_await Click("Menu/Play");
    co_await Await([this] { return SceneIs(content::ModeSelectionScene::kName); }, 15.0f,
                   "the mode selection");
    co_await Click("Modes/FreeMode");
    co_await Await([this] { return SceneIs(content::FreeModeScene::kName); }, 15.0f, "the store");
    co_await DismissAds();
}

rt::Sequence AutoplayBot::DismissAds() {
    rt::Runtime& runtime = object().runtime();
    // The cover before an interstitial of play comes down as the ad opens.
    if (LiveObject(runtime, kAdBreak)) {
        co_await Await([&runtime] { return !LiveObject(runtime, kAdBreak).ok(); }, 10.0f, "the ad break");
    }
    // At most three ads in a row, so one that will not close cannot hold the bot here for good.
    for (int ad = 0; ad < 3 && LiveObject(runtime, kHouseAd).ok(); ++ad) {
        // The close button may come later than the ad. An ad that goes away by itself also ends
        // the wait.
        co_await Await(
            [&runtime] { return LiveObject(runtime, kAdClose).ok() || !LiveObject(runtime, kHouseAd).ok(); },
            10.0f, "an ad's close button");
        auto close = LiveObject(runtime, kAdClose);
        if (!close) continue;
        // Tapped directly rather than with Click(), which itself begins by dismissing ads and
        // keeps its target in button_: going through it would call back into this sequence and
        // replace the button the caller is about to tap.
        if (rt::Status closed = ClickOn(runtime, *close.value()); !closed) Say(closed.error());
        co_await AfterTap(0.1f);
    }
}

bool AutoplayBot::SceneIs(std::string_view name) const {
    return object().runtime().activeScene().name == name;
}

rt::Sequence AutoplayBot::BuyStore() {
    Say("buying the store");
    co_await Use("Store/Dealer");
    co_await Click("Popups/StoreOffer/Dialog/Buy");
    // The tour of the store plays in slow motion; the player comes back at its end.
    co_await Await([] { return SaleStore::kStorePurchased.Get() == 1; }, 2.0f, "the store bought");
    co_await Await([this] { return object().runtime().FindComponent<Interactor>() != nullptr; }, 10.0f,
                   "the player back after the tour");
    // The welcome to the new store holds the player until it is confirmed.
    co_await Await([this] { return LiveObject(object().runtime(), "Popups/Welcome").ok(); }, 2.0f,
                   "the welcome");
    if (auto welcome = LiveObject(object().runtime(), "Popups/Welcome")) {
        co_await Click(FindBelow(*welcome.value(), "Ok"));
    }
}

rt::Sequence AutoplayBot::OrderStock() {
    auto* laptop = object().runtime().FindComponent<OnlineStoreManager>();
    if (!laptop || !ManageCoins::instance) co_return;
    // Kept in a member so that the panel can be tested again after every wait below.
    panel_ = laptop->storePanel;
    co_await Use(&laptop->object());
    co_await Await([this] { return Shown(panel_); }, 3.0f, "the online store open");
    if (!Shown(panel_)) co_return;

    std::vector<Product*> rows = panel_->GetAllInChildren<Product>();
    // The reserve is never spent on boxes. With 500 coins and a reserve of 100, 400 are left: two
    // boxes at 150 fit, a third does not, but a cheaper one for a later shelf still may.
    float budget = SavedPrefs::GetCoins() - reserve;
    int ordered = 0;
    // Shelves earlier in the list get the money first. With a capacity of 20, a shelf holding 10
    // items is restocked and one holding 11 is not, since 11 * 2 exceeds 20.
    for (Shelf* shelf : Shelves()) {
        if (ordered >= kMostBoxesOrdered) break;
        // Restocked once it is half empty, and not while a box for it waits: that one fills it first, and
        // the new one would find no room.
        if (shelf->ItemCount() * 2 > shelf->Capacity() || BoxWaitsFor(*shelf)) continue;
        // The shelf's own product, else the cheapest of its type.
        Product* pick = nullptr;
        // A stocked shelf accepts only the row with its own ID, an empty one any row of its type.
        // At equal prices the first row stays.
        for (Product* row : rows) {
            if (!row->storeItem || row->storeItem->itemInfo.shelfType != shelf->itemInfo.shelfType) continue;
            if (!shelf->IsEmpty() && row->storeItem->itemInfo.ID != shelf->itemInfo.ID) continue;
            if (!pick || row->unitPrice < pick->unitPrice) pick = row;
        }
        if (!pick || pick->unitPrice > budget || !pick->addButton) continue;
        co_await Click(&pick->addButton->object());
        // Counted down here so that later shelves are measured against what the order already
        // costs.
        budget -= pick->unitPrice;
        ++ordered;
    }
    if (ordered > 0) {
        Say("ordering " + std::to_string(ordered) + " boxes");
        co_await Click(FindBelow(*panel_, "Buy"));
    }
    if (Shown(panel_)) co_await Click(FindBelow(*panel_, "Close"));
}

rt::Sequence AutoplayBot::ShelveLeftovers() {
    // The list is moved out before the loop because Shelve() adds to leftovers_ while it runs: a
    // box that still has items afterwards goes onto the new list for another day.
    const std::vector<rt::Ref<Collectable>> lying = std::move(leftovers_);
    leftovers_.clear();
    for (const rt::Ref<Collectable>& leftover : lying) {
        // Boxes that are gone or already in hand drop off the list.
        if (!leftover || leftover->isPickedUp) continue;
        box_ = leftover;
        // Asked here first, because Shelve() only reports a box without a shelf and does not put
        // it back on the list.
        if (ShelfFor(*box_)) {
            co_await Shelve();
        } else {
            leftovers_.push_back(box_);
        }
    }
}

rt::Sequence AutoplayBot::TakeDeliveries() {
    auto* spot = object().runtime().FindComponent<ManageDelivery>();
    if (!spot) co_return;
    delivery_ = *spot;
    // The countdown of the order, then the boxes set down one by one.
    co_await Await(
        [this] {
            // Finished means that no product is queued, nothing is being delivered and at least
            // one box stands at the spot. The time limit grows with the delivery: a deliveryTime
            // of 20 allows 50 seconds.
            return !delivery_ || (delivery_->productID.empty() && !delivery_->isDelivering &&
                                  delivery_->object().ChildCount() > 0);
        },
        delivery_->deliveryTime + 30.0f, "the delivery");
    if (!delivery_) co_return;
    // Every box in turn: one that finds no shelf stays outside for another day, and the others go on.
    std::vector<rt::Ref<Collectable>> waiting;
    // The boxes are listed before the first is carried off, since shelving takes many frames and
    // the children of the spot may change during them.
    for (const auto& child : delivery_->object().children()) {
        if (auto* box = child->Get<Collectable>()) waiting.emplace_back(*box);
    }
    for (const rt::Ref<Collectable>& box : waiting) {
        if (!box) continue;
        box_ = box;
        co_await Shelve();
    }
}

// Works on box_, which the caller sets first. The box is picked up, the shelf is used and the
// placing awaited; then an empty box goes to the bin and one with items left is put down. A box
// without a shelf stays where it is.
rt::Sequence AutoplayBot::Shelve() {
    Shelf* shelf = box_ ? ShelfFor(*box_) : nullptr;
    if (!shelf) {
        if (box_) Say("no shelf for " + box_->itemInfo.itemName);
        co_return;
    }
    shelf_ = *shelf;
    co_await Use(&box_->object());
    co_await Await([this] { return box_ && box_->isPickedUp; }, 2.0f, "the box in hand");
    co_await Use(&shelf_->object());
    // Use() ends with a pause of two frames and 0.3 s, which gives the placing time to start
    // before its flag is read.
    co_await Await([this] { return !shelf_ || !shelf_->isPlacing; }, 10.0f, "the shelf filled");
    if (!box_) co_return;
    if (box_->ISEmpty()) {
        co_await Use("Store/ElectronicStore/DustBin");
        const auto* hands = object().runtime().FindComponent<Interactor>();
        // Still holding the box means the bin did not take it. It is thrown down so that the hands
        // are free for the next one.
        if (box_ && hands && hands->collectedItem.get() == box_.get()) {
            Say("could not reach the dust bin with the empty " + box_->itemInfo.itemName + " box");
            co_await Throw();
        }
    } else {
        // The shelf is full: the rest waits on the floor for another day, when ShelveLeftovers takes it
        // up again. Forgotten there, it would catch the aim of the steps in front of the shelf, and the
        // player would carry it for good.
        leftovers_.push_back(box_);
        co_await Throw();
    }
}

rt::Sequence AutoplayBot::PriceShelves() {
    for (Shelf* shelf : Shelves()) {
        // A shelf that already has the wanted profit is passed over, so its label is not visited
        // again each day.
        if (shelf->IsEmpty() || !shelf->shelfPrice || shelf->itemProfit >= profit) continue;
        label_ = shelf->shelfPrice;
        co_await Price();
    }
}

rt::Sequence AutoplayBot::Price() {
    if (!label_) co_return;
    // From the spot in front of the shelf, where the label faces: from the side or behind, the shelf hides
    // it.
    std::optional<rt::Vec3> front;
    // Without a customer position `front` stays empty, and the walker gets no fixed place to
    // stand.
    if (label_->shelf && label_->shelf->customerPosition) front = label_->shelf->customerPosition->position();
    co_await Use(&label_->object(), front);
    co_await Await([this] { return LiveObject(object().runtime(), kPricePanel).ok(); }, 2.0f,
                   "the price panel");
    // Await() ends the same way on success and on giving up, so the panel is tested again before
    // anything in it is tapped.
    if (!LiveObject(object().runtime(), kPricePanel).ok()) {
        if (label_ && label_->shelf) Say("could not price " + label_->shelf->object().name());
        co_return;
    }
    // From a profit of 5 to a wanted 20 it takes (20 - 5) / 5 = 3 taps. Rounding matters, as a
    // float quotient just under 3 would be cut to 2 by the cast alone. A count of zero or less
    // taps nothing.
    const int steps =
        static_cast<int>(std::lround((profit - (label_ ? label_->itemProfit : 0.0f)) / kProfitStep));
    for (int step = 0; step < steps; ++step) co_await Click("Popups/PriceUI/SetPricePanel/Dialog/More");
    co_await Click("Popups/PriceUI/SetPricePanel/Dialog/Confirm");
}

rt::Sequence AutoplayBot::OpenStore() {
    if (Store::GetStoreStatus() || !Store::storeStatus) co_return;
    Say("opening the store");
    co_await Use(&Store::storeStatus->object());
}

rt::Sequence AutoplayBot::DismissHints() {
    // A hint shows until its Got It is tapped, and the next waits for it: one at a time.
    const rt::SceneObject* hints = object().runtime().FindPath(content::Hints::kCanvasName);
    if (!hints) co_return;
    for (const auto& hint : hints->children()) {
        const rt::SceneObject* panel = hint->FindChild("Panel");
        // Click() does not dismiss hints itself, so this cannot call back into DismissHints().
        if (panel && panel->activeInTree()) co_await Click(panel->FindChild("Close"));
    }
}

rt::Sequence AutoplayBot::FastForwardWhenSoldOut() {
    const auto shelves = Shelves();
    // True for an empty list as well, so a store without shelves counts as sold out.
    const bool soldOut = std::ranges::all_of(shelves, [](const Shelf* shelf) { return shelf->IsEmpty(); });
    // With three speeds, indexes 0 and 1 can still go up and index 2 is the fastest. A hidden
    // button counts as no further speed, which also ends the loop below.
    const auto belowFastest = [](const FastForward* speed) {
        return speed && Shown(speed->button) &&
               speed->speedIndex + 1 < static_cast<int>(speed->speeds.size());
    };
    auto* speed = object().runtime().FindComponent<FastForward>();
    if (!soldOut || CustomersAround() || !belowFastest(speed)) co_return;
    Say("sold out: the day runs at " + FastForward::SpeedText(speed->speeds.back()));
    while (belowFastest(speed)) {
        co_await Click(speed->button.get());
        // Found anew after each click, because the component may be gone after the wait.
        speed = object().runtime().FindComponent<FastForward>();
    }
}

rt::Sequence AutoplayBot::ServeCustomers() {
    co_await DismissHints();
    auto* counter = object().runtime().FindComponent<CheckOutCounter>();
    if (!counter) co_return;
    counter_ = *counter;
    co_await Use(&counter_->object());
    co_await Await([this] { return counter_ && counter_->isEquiped; }, 2.0f, "the counter held");
    // After closing time the last customers are served; one who cannot finish is sent home by the day
    // change.
    double closedAt = -1.0;
    while (counter_ && !(TimeManager::dayEnd &&
                         (!CustomersAround() || rt::Time::GameTime() > closedAt + kLastCustomers))) {
        if (TimeManager::dayEnd && closedAt < 0.0) closedAt = rt::Time::GameTime();
        customer_.Reset();
        // Only the front of the queue is served, and it is read anew on each turn because the
        // queue moves on between them.
        if (!counter_->customers.empty()) customer_ = counter_->customers.front();
        if (customer_ && customer_->itemsPlaced && !customer_->pickedItems.empty()) {
            co_await ScanAndTakePayment();
        } else {
            if (!TimeManager::dayEnd) co_await FastForwardWhenSoldOut();
            // Besides pacing the checks, this wait hands control back to the game; without it the
            // loop would spin within one frame and no customer could ever arrive.
            co_await rt::WaitSeconds(0.25f);
        }
    }
    if (counter_ && counter_->isEquiped) {
        // The counter's Leave button holds the interact control.
        if (rt::Status left = thumbs_->PressControl("Interact"); !left) Say(left.error());
        co_await AfterTap(0.2f);
    }
}

rt::Sequence AutoplayBot::ScanAndTakePayment() {
    // The list is expected to shrink with each scanned item, so the front one is always the next
    // to tap. The 40 tries bound the loop if an item cannot be hit.
    for (int tries = 0; customer_ && !customer_->pickedItems.empty() && tries < 40; ++tries) {
        // A failed tap is not logged, since the next turn taps whatever is at the front again.
        if (const auto& item = customer_->pickedItems.front().item) (void)TapOn(object().runtime(), *item);
        co_await AfterTap(0.2f);
    }
    auto* payment = object().runtime().FindComponent<PaymentManager>(rt::Visit::All);
    if (!payment) co_return;
    payment_ = *payment;
    co_await Await(
        [this] { return payment_ && (Shown(payment_->changePanel) || Shown(payment_->cardPanel)); }, 10.0f,
        "the customer paying");
    // The panel that is up decides between cash and card. Both are tested, as the wait may have
    // run out with neither shown.
    if (payment_ && Shown(payment_->changePanel)) co_await GiveChange();
    if (payment_ && Shown(payment_->cardPanel)) co_await TypeCardAmount();
    // The next customer is not started while a payment panel still covers the counter.
    co_await Await(
        [this] { return !payment_ || (!Shown(payment_->changePanel) && !Shown(payment_->cardPanel)); }, 5.0f,
        "the payment done");
}

rt::Sequence AutoplayBot::GiveChange() {
    rt::SceneObject* panel = payment_ ? payment_->changePanel.get() : nullptr;
    if (!panel) co_return;
    // Counted in whole cents, because amounts such as 0.1 are not exact as floats and repeated
    // subtraction would drift. What has been given already is taken off first.
    std::int64_t cents = rt::Cents(payment_->changeToGive) - rt::Cents(payment_->changeGiven);
    // Largest first, each as often as it fits: 7.30 is 730 cents and becomes 5, 2, 0.25 and 0.05.
    // A value without a button is skipped and made up from smaller ones.
    for (const float value : kMoney) {
        const std::int64_t coin = rt::Cents(value);
        rt::SceneObject* button = FindBelow(*panel, "Money" + rt::FloatText(value));
        for (; button && cents >= coin; cents -= coin) co_await Click(button);
    }
    co_await Click(FindBelow(*panel, "Give"));
}

rt::Sequence AutoplayBot::TypeCardAmount() {
    rt::SceneObject* terminal = payment_ ? payment_->cardPanel.get() : nullptr;
    if (!terminal) co_return;
    // Texts are built in plain statements: g++ 12 destroys the string temporaries of a conditional
    // expression twice inside a coroutine.
    const std::string amount = rt::CentsText(payment_->totalPrice);
    // A text of "12.50" taps Key1, Key2, KeyDot, Key5 and Key0, and KeyOk follows after the loop.
    for (const char key : amount) {
        std::string name = "Key";
        if (key == '.') {
            name += "Dot";
        } else {
            name += key;
        }
        rt::SceneObject* button = FindBelow(*terminal, name);
        co_await Click(button);
    }
    co_await Click(FindBelow(*terminal, "KeyOk"));
}

rt::Sequence AutoplayBot::EndDay() {
    // Checked again because ServeCustomers() also returns at once when there is no counter.
    co_await Await([] { return TimeManager::dayEnd; }, 1.0f, "closing time");
    co_await Click("HUD/EndDay");
    co_await Await([] { return !TimeManager::dayEnd; }, 10.0f, "the next morning");
}

// The target is taken by value: the sequence is suspended many times, and a reference to the
// caller's argument could dangle by then.
rt::Sequence AutoplayBot::Use(rt::Ref<rt::SceneObject> target, std::optional<rt::Vec3> stand) {
    if (!target) {
        Say("nothing to use");
        co_return;
    }
    // Ads and hints go first, as they would cover the view and catch the taps meant for the
    // target.
    co_await DismissAds();
    co_await DismissHints();
    co_await walker_->Approach(target, stand);
    // Without the aim on the target the control could act on something else, so the step is given
    // up with the walker's reason.
    if (!walker_->aimed()) {
        Say(walker_->problem());
        co_return;
    }
    if (rt::Status used = thumbs_->Use(*target); !used) Say(used.error());
    co_await AfterTap(0.3f);
}

// Not a coroutine itself: the path is looked up during the call, so the text need not outlive it.
// A missing object is logged here and then passed on as null, which the other Use() turns down.
rt::Sequence AutoplayBot::Use(std::string_view path) {
    auto target = LiveObject(object().runtime(), path);
    if (!target) Say(target.error());
    return Use(target ? target.value() : nullptr);
}

rt::Sequence AutoplayBot::Throw() {
    const auto* hands = object().runtime().FindComponent<Interactor>();
    // With empty hands there is nothing to throw, and the control is left alone.
    if (!hands || !hands->isPicked) co_return;
    if (rt::Status thrown = thumbs_->Throw(); !thrown) Say(thrown.error());
    co_await AfterTap(0.5f);
}

rt::Sequence AutoplayBot::Click(rt::SceneObject* button) {
    // From here on the member is used instead of the pointer, since each wait below may see the
    // button destroyed. There is one button_ for the whole bot, so two clicks must not run at the
    // same time.
    button_ = button;
    if (!button_) {
        Say("no button to tap");
        co_return;
    }
    co_await DismissAds();
    // A button still sliding in would have moved away from the point where the tap lands.
    if (button_ && !Settled(*button_)) {
        co_await Await([this] { return !button_ || Settled(*button_); }, kSettleWait, "a button to slide in");
    }
    if (!button_) co_return;
    co_await ScrollIntoView();
    if (!button_) co_return;
    if (rt::Status clicked = ClickOn(object().runtime(), *button_); !clicked) Say(clicked.error());
    // The press effect runs the handlers 0.01 s after the release.
    co_await AfterTap(0.06f);
}

rt::Sequence AutoplayBot::ScrollIntoView() {
    // A few drags at most: each brings the button up or down by the distance that still separates it from
    // the middle of the list.
    for (int drag = 0; drag < 4 && button_; ++drag) {
        const auto* list = button_->GetInParents<rt::ScrollList>();
        const auto* area = list ? list->object().Get<rt::UiRect>() : nullptr;
        const auto* rect = button_->GetInParents<rt::UiRect>();
        // A button outside a scrolling list needs no drag.
        if (!area || !rect) co_return;
        // The positions are brought up to date first; otherwise the rectangles could still be
        // those from before the last drag.
        rt::UiService::Of(object().runtime()).Layout();
        const rt::ScreenRect shown = area->screenRect();
        const rt::ScreenRect wanted = rect->screenRect();
        // Done as soon as the button's whole height lies within the list, even if it is not in the
        // middle.
        if (wanted.y >= shown.y && wanted.y + wanted.height <= shown.y + shown.height) co_return;
        // Up across the middle for a button below it, down for one above.
        const float reach = 0.8f * shown.height;
        // In a list 500 high the reach is 400. A button 300 below the middle gives a half of 150,
        // so the finger travels 300, from 150 below to 150 above. One 900 below is limited to 400
        // a drag and needs several. The limit also keeps both ends of the drag inside the list.
        const rt::Vec2 half(0.0f, 0.5f * std::clamp(wanted.centre().y - shown.centre().y, -reach, reach));
        co_await thumbs_->Drag(shown.centre() + half, shown.centre() - half);
    }
}

rt::Sequence AutoplayBot::AfterTap(float seconds) {
    // Pressed in the next frame and released in the one after, however long the frames take: a tap
    // injected before the last one is released would move its finger away from what it pressed.
    co_await rt::WaitNextFrame();
    co_await rt::WaitNextFrame();
    co_await rt::WaitSeconds(seconds);
}

// The button has to be live already at the call, because the path is looked up before ads are
// dismissed or the button has settled.
rt::Sequence AutoplayBot::Click(std::string_view path) {
    auto button = LiveObject(object().runtime(), path);
    if (!button) Say(button.error());
    return Click(button ? button.value() : nullptr);
}

// Waits until `done` holds or the game clock passes the limit: called at 100 with 2 seconds, it
// ends at the first check from 102 on. Giving up is only logged, so callers test the state again
// where it matters. `what` is kept as a bare pointer and must outlive the wait, as a string
// literal does.
rt::WaitFor AutoplayBot::Await(std::function<bool()> done, float seconds, const char* what) {
    const double until = rt::Time::GameTime() + seconds;
    return rt::WaitUntil([done = std::move(done), until, what] {
        // Tested before the clock, so a condition met at the last moment does not count as given
        // up.
        if (done()) return true;
        if (rt::Time::GameTime() < until) return false;
        rt::Log::Info(std::string("autoplay: gave up waiting for ") + what);
        return true;
    });
}

// A shelf with the same product and room left wins, even if an empty one of the type comes earlier
// in the list; otherwise the first empty one is taken. Full shelves are passed over, so a product
// may spread to a second shelf. Null when neither exists.
Shelf* AutoplayBot::ShelfFor(const Collectable& box) const {
    Shelf* empty = nullptr;
    for (Shelf* shelf : Shelves()) {
        if (shelf->itemInfo.shelfType != box.itemInfo.shelfType) continue;
        if (!shelf->IsEmpty() && shelf->itemInfo.ID == box.itemInfo.ID &&
            shelf->ItemCount() < shelf->Capacity()) {
            return shelf;
        }
        if (shelf->IsEmpty() && !empty) empty = shelf;
    }
    return empty;
}

bool AutoplayBot::BoxWaitsFor(const Shelf& shelf) const {
    // May hold nulls, from children that are not boxes and from leftovers that are gone; the test
    // below skips them.
    std::vector<const Collectable*> boxes;
    if (const auto* spot = object().runtime().FindComponent<ManageDelivery>()) {
        for (const auto& child : spot->object().children()) boxes.push_back(child->Get<Collectable>());
    }
    for (const auto& leftover : leftovers_) boxes.push_back(leftover.get());
    // For an empty shelf any box of its type counts, whatever the product. One waiting box
    // therefore holds back new orders for all empty shelves of that type.
    return std::any_of(boxes.begin(), boxes.end(), [&shelf](const Collectable* box) {
        return box && box->itemInfo.shelfType == shelf.itemInfo.shelfType &&
               (shelf.IsEmpty() || box->itemInfo.ID == shelf.itemInfo.ID);
    });
}

bool AutoplayBot::CustomersAround() const {
    const auto* manager = object().runtime().FindComponent<CustomerManger>();
    // Without a manager nobody counts as around.
    return manager && manager->activeCustomers > 0;
}

void AutoplayBot::Say(const std::string& line) const {
    rt::Log::Info("autoplay: " + line);
}

}  // namespace app
