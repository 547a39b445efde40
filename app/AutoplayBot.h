#pragma once
// The autoplay bot: plays the free-mode store like a careful player, through the same input a player has.
// It walks up to what it wants to use and turns the view onto it (BotWalker), uses it, taps on-screen
// buttons and taps the counter's items through the counter view. With `touch` it plays as on a phone,
// only through taps and drags at screen positions; otherwise with the keys of a desktop player
// (BotThumbs). It never moves the player or presses a control that is not shown. Each day it buys the store
// if it has not yet, orders the stock it can afford on the laptop, takes the delivery in, shelves and prices
// every product at `profit` percent, opens the store, holds the counter, scans, gives exact change or types
// the card amount, runs a sold-out day at its fastest speed, and ends the day once closing time has come
// and the last customer has gone. It closes each one-time hint as it shows. After `days`
// days it asks the runtime to quit. What it does and anything that stops a step goes to the log.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/BotThumbs.h"
#include "app/BotWalker.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Sequence.h"

class CheckOutCounter;
class Collectable;
class Customer;
class ManageDelivery;
class PaymentManager;
class Shelf;
class ShelfPrice;

namespace app {

class AutoplayBot : public rt::Component {
    COMPONENT_TYPE(AutoplayBot)

    // Days to play; the run ends after the last one.
    int days = 1;
    // Plays only by taps and drags, as on a phone.
    bool touch = false;
    // The profit put on every product, in percent (a multiple of the price panel's step).
    float profit = 100;
    // Coins kept back when ordering.
    float reserve = 0;
    int daysPlayed = 0;

    void ListFields(rt::FieldList& fields) const override {
        fields("days", days);
        fields("touch", touch);
        fields("profit", profit);
        fields("reserve", reserve);
        fields("daysPlayed", daysPlayed);
    }

    // Stays across scene loads, from the first scene into the store.
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    rt::Sequence Play();
    // From the first scene to the store, as a player goes: consent, the main menu, the free mode.
    rt::Sequence StartUp();
    // Waits out the cover before an interstitial and closes the house ads on screen once they let it.
    rt::Sequence DismissAds();
    bool SceneIs(std::string_view name) const;
    rt::Sequence BuyStore();
    rt::Sequence OrderStock();
    // Takes up the boxes left on the floor by full shelves, for the shelves that have room again.
    rt::Sequence ShelveLeftovers();
    rt::Sequence TakeDeliveries();
    // Carries `box_` to its shelf and empties it there.
    rt::Sequence Shelve();
    rt::Sequence PriceShelves();
    // Sets `label_` to the profit.
    rt::Sequence Price();
    rt::Sequence OpenStore();
    // Taps the Got It of each hint shown.
    rt::Sequence DismissHints();
    // Runs the day at its fastest speed while nothing is left to sell and nobody is in the store.
    rt::Sequence FastForwardWhenSoldOut();
    rt::Sequence ServeCustomers();
    rt::Sequence ScanAndTakePayment();
    rt::Sequence GiveChange();
    rt::Sequence TypeCardAmount();
    rt::Sequence EndDay();

    // Walks up to `target` (to `stand` when given), turns the view onto it and uses it.
    rt::Sequence Use(rt::Ref<rt::SceneObject> target, std::optional<rt::Vec3> stand = std::nullopt);
    rt::Sequence Use(std::string_view path);
    // Throws what the player carries, and lets the throw take effect.
    rt::Sequence Throw();
    // Taps an on-screen button once it has slid into place, and lets the tap take effect.
    rt::Sequence Click(rt::SceneObject* button);
    rt::Sequence Click(std::string_view path);
    // Drags the list around `button_` until the button shows whole in it.
    rt::Sequence ScrollIntoView();
    // Lets a tap (or a key's tap) made this frame take effect, then waits `seconds` of game time more.
    static rt::Sequence AfterTap(float seconds);
    // Waits until `done` holds, at most `seconds` of game time, and says in the log when it did not.
    static rt::WaitFor Await(std::function<bool()> done, float seconds, const char* what);

    // The shelf a box of this product can go on: one that holds it with room, else an empty one of its
    // type; null when there is none.
    Shelf* ShelfFor(const Collectable& box) const;
    // Whether a box that can go on `shelf` already waits, at the delivery bay or on the floor.
    bool BoxWaitsFor(const Shelf& shelf) const;
    bool CustomersAround() const;
    void Say(const std::string& line) const;

    // What the running step works on. The waits' conditions reach them through the bot, since the
    // conditions outlive the expressions that make them.
    rt::Ref<rt::SceneObject> panel_;
    rt::Ref<rt::SceneObject> button_;
    rt::Ref<Collectable> box_;
    std::vector<rt::Ref<Collectable>> leftovers_;
    rt::Ref<Shelf> shelf_;
    rt::Ref<ShelfPrice> label_;
    rt::Ref<ManageDelivery> delivery_;
    rt::Ref<CheckOutCounter> counter_;
    rt::Ref<Customer> customer_;
    rt::Ref<PaymentManager> payment_;
    std::optional<BotThumbs> thumbs_;
    std::optional<BotWalker> walker_;
};

}  // namespace app
