#pragma once
// A census of the store's stock: every unit found by place, checked against the units delivered.
//
// A unit is in a box (on the delivery bay, on the floor, in the player's hands; a laptop or a television
// set is a unit standing for itself), on a shelf, with a customer (carried), on the counter (laid out to be
// scanned) or scanned (in the customer's bag until the payment). It leaves the store sold (paid for: the
// bag's units when the payment is taken), thrown away (a box with units left in the dust bin), or taken
// home by a customer that the day change sends home. Delivered are the units in the scene when the census
// starts (restored from the save) and those of every box the deliveries set down since: the ordered boxes
// that are no longer pending.
//
// The census looks where the game keeps stock: boxes at the root of the scene (thrown, or standing about),
// on the delivery bay, in the player's hands and in the dust bin; the registry's shelves; the customers of
// the spawner's pool. A unit anywhere else is in no place. Besides the sum, each Take() names units found
// in two places, units destroyed on a shelf or in a box, and units still there but in no place.
//
// Header-only: the content tests include it; no other test program links the game's content.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "customers/Customer.h"
#include "customers/CustomerManger.h"
#include "customers/CustomerReset.h"
#include "customers/PaymentManager.h"
#include "interaction/Collectable.h"
#include "interaction/DustBin.h"
#include "interaction/Interactor.h"
#include "interaction/Laptop.h"
#include "interaction/SmartTV.h"
#include "runtime/core/FieldList.h"
#include "runtime/core/Runtime.h"
#include "state/TimeManager.h"
#include "store/Items.h"
#include "store/ManageDelivery.h"
#include "store/OnlineStoreManager.h"
#include "store/Shelf.h"
#include "store/StoreManger.h"

namespace rt::testing {

enum class StockPlace { Box, Shelf, Customer, Counter, Scanned, Sold, Discarded, TakenHome };
inline constexpr int kStockPlaces = 8;
inline constexpr std::array<const char*, kStockPlaces> kStockPlaceNames = {
    "box", "shelf", "customer", "counter", "scanned", "sold", "discarded", "taken home"};

// Units by place.
struct StockCount {
    std::array<int, kStockPlaces> units{};

    int& operator[](StockPlace place) { return units[static_cast<std::size_t>(place)]; }
    int Total() const {
        int total = 0;
        for (const int n : units) total += n;
        return total;
    }
    // "box 12, shelf 30, ..., total 45".
    std::string Text() const {
        std::string text;
        for (int i = 0; i < kStockPlaces; ++i) {
            text += std::string(kStockPlaceNames[static_cast<std::size_t>(i)]) + " " +
                    std::to_string(units[static_cast<std::size_t>(i)]) + ", ";
        }
        return text + "total " + std::to_string(Total());
    }
};

struct CensusResult {
    StockCount count;
    // Restored at the start, plus ordered, less still pending.
    int delivered = 0;
    int restored = 0;
    int ordered = 0;
    int pending = 0;
    // Units in two places, destroyed where they should not be, or lying about.
    std::vector<std::string> faults;

    bool ok() const { return faults.empty() && count.Total() == delivered; }
    std::string Text() const {
        std::string text = "census: " + count.Text() + "; delivered " + std::to_string(delivered) +
                           " (restored " + std::to_string(restored) + ", ordered " + std::to_string(ordered) +
                           ", pending " + std::to_string(pending) + ")";
        for (const std::string& fault : faults) text += "\n  " + fault;
        return text;
    }
};

class StockCensus {
public:
    // Starts after the scene's first frames, once the shelves and the deliveries have read the save: what
    // the scene holds then counts as restored.
    explicit StockCensus(Runtime& runtime) : runtime_(runtime) {
        if (auto* spot = runtime.FindComponent<ManageDelivery>(Visit::All)) delivery_ = *spot;
        if (auto* hands = runtime.FindComponent<Interactor>(Visit::All)) hands_ = *hands;
        if (auto* bin = runtime.FindComponent<DustBin>(Visit::All)) dustBin_ = *bin;
        if (auto* payment = runtime.FindComponent<PaymentManager>(Visit::All)) payment_ = *payment;
        // Raised before the paid units leave with the customer.
        paid_ = PaymentManager::paymentTaken.Subscribe([this](float, bool, float) {
            if (payment_ && payment_->currentCustomer) {
                sold_ += static_cast<int>(payment_->currentCustomer->scannedItems.size());
            }
        });
        ordered_ = OnlineStoreManager::itemsToDeliver.Subscribe([this](const std::vector<int>& boxes) {
            for (const int id : boxes) orderedUnits_ += UnitsOf(id);
        });
        dayChange_ = TimeManager::startNextDay.Subscribe([this] { dayChanged_ = true; });
        orderedUnits_ = PendingUnits();
        const CensusResult first = Take();
        restoredUnits_ = first.count.Total();
    }
    ~StockCensus() {
        PaymentManager::paymentTaken.Unsubscribe(paid_);
        OnlineStoreManager::itemsToDeliver.Unsubscribe(ordered_);
        TimeManager::startNextDay.Unsubscribe(dayChange_);
    }
    StockCensus(const StockCensus&) = delete;
    StockCensus& operator=(const StockCensus&) = delete;

    // Counts the stock now.
    CensusResult Take() {
        CensusResult result;
        sightings_.clear();
        SightBoxes();
        SightShelves();
        SightCustomers();
        std::sort(sightings_.begin(), sightings_.end(), ByUnit);
        for (const Sighting& sighting : sightings_) ++result.count[sighting.place];
        FindDuplicates(result.faults);
        Follow(result.faults);
        result.count[StockPlace::Sold] = sold_;
        result.count[StockPlace::TakenHome] = takenHome_;
        result.restored = restoredUnits_;
        result.ordered = orderedUnits_;
        result.pending = PendingUnits();
        result.delivered = result.restored + result.ordered - result.pending;
        return result;
    }

private:
    struct Sighting {
        SceneObject* unit;
        StockPlace place;
        // The box, shelf or customer it was found with.
        SceneObject* holder;
    };
    struct Tracked {
        // The unit's address when first seen, which orders the list.
        const SceneObject* key;
        Ref<SceneObject> unit;
        StockPlace last;
        Ref<SceneObject> holder;
        // Named as lost since it was last in a place.
        bool reported = false;
    };

    static bool ByUnit(const Sighting& a, const Sighting& b) { return a.unit < b.unit; }
    static bool IsWholeUnit(const Collectable& item) {
        return dynamic_cast<const Laptop*>(&item) || dynamic_cast<const SmartTV*>(&item);
    }
    // The units one box of the product brings.
    static int UnitsOf(int id) {
        const Collectable* boxTemplate = Items::GetCollectable(id);
        if (!boxTemplate) return 0;
        return IsWholeUnit(*boxTemplate) ? 1 : static_cast<int>(boxTemplate->insideObjects.size());
    }
    int PendingUnits() const {
        int units = 0;
        if (delivery_) {
            for (const int id : delivery_->productID) units += UnitsOf(id);
        }
        return units;
    }
    static std::string Describe(const SceneObject* object) { return object ? ObjectPath(*object) : "gone"; }
    static std::string Describe(StockPlace place, const SceneObject* holder) {
        return std::string(kStockPlaceNames[static_cast<std::size_t>(place)]) + " (" + Describe(holder) + ")";
    }
    static std::string Describe(const Sighting& sighting) {
        return Describe(sighting.place, sighting.holder);
    }
    static std::string Describe(const Tracked& tracked) {
        return Describe(tracked.last, tracked.holder.get());
    }

    void SightBoxes() {
        for (const auto& root : runtime_.roots()) SightBoxesOn(*root, StockPlace::Box);
        if (delivery_) {
            SightBoxesBelow(delivery_->deliveryPosition ? *delivery_->deliveryPosition : delivery_->object(),
                            StockPlace::Box);
        }
        if (hands_ && hands_->pickUpPoint) SightBoxesBelow(*hands_->pickUpPoint, StockPlace::Box);
        if (dustBin_) SightBoxesBelow(dustBin_->object(), StockPlace::Discarded);
    }
    void SightBoxesBelow(const SceneObject& parent, StockPlace place) {
        for (const auto& child : parent.children()) SightBoxesOn(*child, place);
    }
    void SightBoxesOn(const SceneObject& object, StockPlace place) {
        if (object.IsDestroyed()) return;
        if (const auto* item = object.Get<Collectable>()) SightBox(*item, place);
    }

    void SightShelves() {
        if (!Items::storeManger) return;
        for (const Ref<Shelf>& shelf : Items::storeManger->shelves) {
            if (!shelf) continue;
            for (const auto& unit : shelf->placedItems) {
                if (unit) sightings_.push_back({unit.get(), StockPlace::Shelf, &shelf->object()});
            }
        }
    }

    // Carried items are switched off; those laid out on the counter are on.
    void SightCustomers() {
        if (!CustomerReset::customerManger) return;
        for (const Ref<Customer>& customer : CustomerReset::customerManger->customers) {
            if (!customer) continue;
            for (const auto& picked : customer->pickedItems) {
                if (!picked.item) continue;
                const StockPlace place =
                    picked.item->activeSelf() ? StockPlace::Counter : StockPlace::Customer;
                sightings_.push_back({picked.item.get(), place, &customer->object()});
            }
            for (const auto& scanned : customer->scannedItems) {
                if (scanned.item)
                    sightings_.push_back({scanned.item.get(), StockPlace::Scanned, &customer->object()});
            }
        }
    }

    void SightBox(const Collectable& item, StockPlace place) {
        if (IsWholeUnit(item)) {
            // Handed over to a shelf it stays marked picked up: then it is found on the shelf or with a
            // customer, or, scanned, it hops off to be sold.
            const bool carried = hands_ && hands_->collectedItem.get() == &item;
            if (!item.isPickedUp || carried) sightings_.push_back({&item.object(), place, &item.object()});
            return;
        }
        for (const auto& unit : item.insideObjects) {
            if (unit) sightings_.push_back({unit.get(), place, &item.object()});
        }
    }

    void FindDuplicates(std::vector<std::string>& faults) const {
        for (std::size_t i = 1; i < sightings_.size(); ++i) {
            if (sightings_[i].unit != sightings_[i - 1].unit) continue;
            faults.push_back("unit " + Describe(sightings_[i].unit) + " is in two places: " +
                             Describe(sightings_[i - 1]) + " and " + Describe(sightings_[i]));
        }
    }

    // Follows every unit seen so far from its last place to its place now: both lists are in address
    // order, so one pass matches them.
    void Follow(std::vector<std::string>& faults) {
        int goneFromCustomers = 0;
        followed_.clear();
        std::size_t next = 0;
        for (Tracked& tracked : tracked_) {
            for (; next < sightings_.size() && sightings_[next].unit < tracked.key; ++next)
                Track(sightings_[next]);
            const bool seen = next < sightings_.size() && sightings_[next].unit == tracked.key;
            if (seen && tracked.unit) {
                Moved(tracked, sightings_[next]);
                followed_.push_back(std::move(tracked));
                while (next < sightings_.size() && sightings_[next].unit == followed_.back().key) ++next;
                continue;
            }
            if (!tracked.reported && WithCustomer(tracked.last)) ++goneFromCustomers;
            if (!tracked.unit) {
                if (!WithCustomer(tracked.last) && tracked.last != StockPlace::Discarded) {
                    faults.push_back("a unit was destroyed in its " + Describe(tracked));
                }
                continue;
            }
            Lost(tracked, faults);
            followed_.push_back(std::move(tracked));
        }
        for (; next < sightings_.size(); ++next) Track(sightings_[next]);
        std::swap(tracked_, followed_);
        // The day change sends every customer home with what it holds; what was paid for meanwhile is sold.
        if (dayChanged_) takenHome_ += std::max(0, goneFromCustomers - (sold_ - soldAtLastTake_));
        dayChanged_ = false;
        soldAtLastTake_ = sold_;
    }
    static bool WithCustomer(StockPlace place) {
        return place == StockPlace::Customer || place == StockPlace::Counter || place == StockPlace::Scanned;
    }
    // A unit first seen; a second sighting of it (a fault already named) is not tracked twice.
    void Track(const Sighting& sighting) {
        if (!followed_.empty() && followed_.back().key == sighting.unit) return;
        followed_.push_back({sighting.unit, Ref<SceneObject>(sighting.unit), sighting.place,
                             Ref<SceneObject>(sighting.holder)});
    }
    static void Moved(Tracked& tracked, const Sighting& sighting) {
        tracked.last = sighting.place;
        if (tracked.holder.get() != sighting.holder) tracked.holder = Ref<SceneObject>(sighting.holder);
        tracked.reported = false;
    }
    // Still in the scene but in no place: named once.
    static void Lost(Tracked& tracked, std::vector<std::string>& faults) {
        if (tracked.reported) return;
        tracked.reported = true;
        faults.push_back("unit " + Describe(tracked.unit.get()) + " is in no place, last in " +
                         Describe(tracked));
    }

    Runtime& runtime_;
    Ref<ManageDelivery> delivery_;
    Ref<Interactor> hands_;
    Ref<DustBin> dustBin_;
    Ref<PaymentManager> payment_;
    SubscriptionId paid_ = 0;
    SubscriptionId ordered_ = 0;
    SubscriptionId dayChange_ = 0;
    int restoredUnits_ = 0;
    int orderedUnits_ = 0;
    int sold_ = 0;
    int soldAtLastTake_ = 0;
    int takenHome_ = 0;
    bool dayChanged_ = false;
    std::vector<Tracked> tracked_;
    // Scratch lists of one Take, kept to spare the allocations.
    std::vector<Sighting> sightings_;
    std::vector<Tracked> followed_;
};

}  // namespace rt::testing
