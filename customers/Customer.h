#pragma once
// A shopper. Released by the spawner at a spawn point, it walks to a random stocked shelf, takes items one
// a second (now and then moving on to another shelf), joins the checkout counter's queue, lays its items
// out at the counter spot, shows cash or a card once the last one is scanned and, paid, walks back to
// where it first appeared and goes back to the pool.
//
// States: pooled (inactive), to first shelf, shopping, queued, to counter, at counter, paying, leaving.
// The counter is told about joining and leaving through updateCustomers and answers with itself.
#include <string>
#include <vector>

#include "customers/ApproachWatch.h"
#include "customers/IKController.h"
#include "runtime/anim/AnimationController.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Sequence.h"
#include "runtime/nav/NavAgent.h"

class CheckOutCounter;
class Customer;
class Shelf;
class StoreManger;

// A customer joins (true) or leaves (false) the checkout queue; the counter answers with itself.
using UpdateCustomers = rt::Event<rt::Ref<CheckOutCounter>(Customer& customer, bool addCustomer)>;
// A customer went back to the pool.
using CustomerDeActivated = rt::Event<void()>;

class Customer : public rt::Component {
    COMPONENT_TYPE(Customer)
    // An item taken from a shelf, with the shelf price at the moment it was taken.
    struct PickedItem {
        rt::Ref<rt::SceneObject> item;
        float price = 0;
        // The product's name, and the shelf it came off.
        std::string product;
        rt::Ref<Shelf> shelf;
        template <class V>
        void Fields(V& v) {
            v("item", item);
            v("price", price);
        }
    };

    static inline UpdateCustomers updateCustomers;
    static inline CustomerDeActivated customerDeActivated;

    // Takes 2 to maxItems items when every pick succeeds.
    int maxItems = 5;
    rt::Ref<rt::SceneObject> cashPayment;
    rt::Ref<rt::SceneObject> cardPayment;
    // Carried items take this hold point's local position.
    rt::Ref<rt::SceneObject> itemsPosition;
    // Where the right hand reaches while paying.
    rt::Ref<rt::SceneObject> rightHandObject;
    rt::Ref<StoreManger> storeManger;
    rt::Ref<rt::NavAgent> agent;
    // Kept after a reset: the next activation chooses another shelf.
    rt::Ref<Shelf> targetShelf;
    rt::Ref<rt::AnimationController> animator;
    rt::Ref<IKController> ikController;
    // In the order taken; the counter lays them out from the last to the first.
    std::vector<PickedItem> pickedItems;
    // Scanned at the counter and not paid for yet, carried out of sight: they stay saved with their shelves
    // until the payment is taken, so a run cut off meanwhile finds them back there.
    std::vector<PickedItem> scannedItems;
    // The spot of the first appearance, never moved afterwards.
    rt::Ref<rt::SceneObject> startPos;
    rt::Ref<CheckOutCounter> checkOutCounter;
    bool isItemPicked = false;
    bool waitingInCheckOutQueue = false;
    // Sent to the counter spot (set when sent, not on arrival).
    bool reachedCounter = false;
    bool itemsPlaced = false;
    rt::Ref<rt::SceneObject> targetPos;
    // Defined with the rest: listing the counter needs its type.
    void ListFields(rt::FieldList& fields) const override;

    // Chooses a shelf and, when there is one, activates the customer and sends it there.
    void ActivateCustomer(StoreManger& manager);
    // A queue place from the counter; the first place (readyToCheckOut) is the counter spot. Ignored once
    // the customer was sent to the counter spot.
    void MoveNext(rt::Ref<rt::SceneObject> place, bool readyToCheckOut);
    // Shows cash or card at random; true for cash.
    bool PayCash();
    // Sets off toward the start point; the counter hears of the leave 1 s later.
    void MoveToStartPos();
    // Back to the pool: the items it holds leave the store with it (destroyed, wherever they lie), object
    // inactive, flags cleared, customerDeActivated raised once per release.
    void ResetCustomer();
    // Sent home with the pool at the day change: the items it holds, picked or scanned, leave the store
    // with it now (destroyed, wherever they lie), and the shelves they came off hear it and save at once.
    void TakeItemsHome();

    // Moves `item` from pickedItems to scannedItems and gives its price; false when the customer does not
    // hold it.
    bool TakePickedItem(const rt::SceneObject& item, float& price);
    // A scanned item done hopping: the customer carries it, out of sight, until the payment is taken.
    void CarryScanned(rt::SceneObject& item);
    // The payment is taken: the scanned items leave the store, and the shelves they came off hear it.
    void ScannedItemsPaid();
    bool HoldsItem(const rt::SceneObject& item) const;
    // Game seconds the customer has stood still (within kStandingRadius) outside the checkout queue,
    // neither picking nor paying; 0 while it walks, picks, queues or pays.
    float standingSeconds() const { return standingSeconds_; }
    static constexpr float kStandingRadius = 0.15f;
    // The product name of a held item; empty when the customer does not hold it.
    std::string ProductOf(const rt::SceneObject& item) const;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    // A random stocked shelf other than targetShelf; null when none.
    Shelf* ChooseShelf() const;
    void AddToCheckOutCounter();
    rt::Sequence PickItems();
    rt::Sequence PlaceItemsOnCounter();
    rt::Sequence DelayUpdateCustomer();
    void TakeItem(rt::SceneObject& item, Shelf& from);
    void WalkTo(rt::Ref<rt::SceneObject> place);
    void OnArrived();
    // Arrived at targetPos: the agent stopped there, or another customer keeps it away (see ApproachWatch).
    bool ReachedTarget() const;
    bool ReachedStartPos() const;
    // Close to targetPos and stalled there, while another customer stands on it.
    bool KeptAway() const;
    void SnapToTarget();
    bool Near(const rt::SceneObject& place) const;
    // Near `place`, or kept away from it while heading there.
    bool AtSpot(const rt::SceneObject& place) const;
    // Metres to go to targetPos: along the path while the agent has one, else straight across.
    float DistanceToTarget() const;
    void TrackStanding();
    void NotifyLeft();
    // The items leave the store: destroyed, wherever they lie, and the shelves they came off hear it.
    void LetGo(std::vector<PickedItem>& items);

    // Released by the spawner and not yet reset: the one reset that raises customerDeActivated.
    bool released_ = false;
    // The counter still has to hear that this customer left.
    bool leavePending_ = false;
    rt::SequenceId placing_ = 0;
    ApproachWatch approach_;
    // Waiting at a shelf for the next pick.
    bool picking_ = false;
    rt::Vec3 standingAt_{0.0f};
    float standingSeconds_ = 0.0f;
};
