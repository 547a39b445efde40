#include "customers/Customer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "customers/CheckOutCounter.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/nav/NavigationWorld.h"
#include "runtime/tween/Tween.h"
#include "store/Shelf.h"
#include "store/StoreManger.h"

namespace {
constexpr float kPickInterval = 1.0f;
constexpr float kPlaceDelay = 1.0f;
constexpr float kPlaceMoveSeconds = 0.25f;
constexpr float kPlaceInterval = 0.1f;
constexpr float kLeaveNoticeDelay = 1.0f;
// Agents stop on the mesh, which lies a little off the marked spots.
constexpr float kArrivalTolerance = 0.05f;
// A spot is held by another customer standing within this many agent radii of it: too close to step onto.
constexpr float kSpotHeldRadius = 2.3f;

float FlatDistance(const rt::Vec3& a, const rt::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

void Customer::ListFields(rt::FieldList& fields) const {
    fields("maxItems", maxItems);
    fields("cashPayment", cashPayment);
    fields("cardPayment", cardPayment);
    fields("itemsPosition", itemsPosition);
    fields("rightHandObject", rightHandObject);
    fields("storeManger", storeManger);
    fields("agent", agent);
    fields("targetShelf", targetShelf);
    fields("animator", animator);
    fields("ikController", ikController);
    fields("pickedItems", pickedItems);
    fields("scannedItems", scannedItems);
    fields("startPos", startPos);
    fields("checkOutCounter", checkOutCounter);
    fields("isItemPicked", isItemPicked);
    fields("waitingInCheckOutQueue", waitingInCheckOutQueue);
    fields("reachedCounter", reachedCounter);
    fields("itemsPlaced", itemsPlaced);
    fields("targetPos", targetPos);
}

void Customer::ActivateCustomer(StoreManger& manager) {
    storeManger = manager;
    targetShelf = ChooseShelf();
    if (!targetShelf) return;
    released_ = true;
    object().SetActive(true);
    targetPos = targetShelf->customerPosition;
    approach_.Restart();
    if (agent) agent->SetDestination(targetPos->position());
}

void Customer::OnFirstFrame() {
    ikController = object().Get<IKController>();
    animator = object().Get<rt::AnimationController>();
    agent = object().Get<rt::NavAgent>();
    pickedItems.clear();
    // A marker beside the customer, so it stays where the customer first appeared.
    rt::SceneObject& start = object().runtime().CreateObject(object().name() + "StartPos", object().parent());
    start.SetPositionAndRotation(object().position(), object().rotation());
    startPos = start;
    if (targetShelf) targetPos = targetShelf->customerPosition;
    if (agent && targetPos) agent->SetDestination(targetPos->position());
}

void Customer::OnFrame() {
    if (!agent) return;
    TrackStanding();
    if (targetPos) approach_.Update(DistanceToTarget(), rt::Time::Delta());
    if (ReachedTarget()) {
        OnArrived();
        return;
    }
    agent->isStopped = false;
    if (animator) {
        animator->SetBool("isWalking", true);
        animator->SetBool("isIdle", false);
    }
}

void Customer::OnArrived() {
    if (animator) {
        animator->SetBool("isWalking", false);
        animator->SetBool("isIdle", true);
    }
    agent->isStopped = true;
    if (!isItemPicked) {
        SnapToTarget();
        StartSequence(PickItems());
        isItemPicked = true;
    } else if (waitingInCheckOutQueue) {
        SnapToTarget();
        // One laying-out at a time: a second run would move items already being scanned.
        if (reachedCounter && !IsSequenceRunning(placing_)) placing_ = StartSequence(PlaceItemsOnCounter());
    } else if (ReachedStartPos()) {
        ResetCustomer();
    }
}

bool Customer::ReachedTarget() const {
    return (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance) || KeptAway();
}

bool Customer::KeptAway() const {
    // Only a spot another customer stands on: anyone else in the way is walked around or pushed past. Each
    // queue place is one customer's, so whoever stands in the way there moves on.
    return !waitingInCheckOutQueue && approach_.keptAway() && targetPos &&
           rt::NavigationWorld::Of(object().runtime())
               .IsOtherAgentNear(*agent, targetPos->position(), kSpotHeldRadius * agent->radius);
}

bool Customer::ReachedStartPos() const {
    return startPos && AtSpot(*startPos);
}

bool Customer::AtSpot(const rt::SceneObject& place) const {
    return Near(place) || (targetPos.get() == &place && KeptAway());
}

void Customer::SnapToTarget() {
    if (!targetPos) return;
    // Kept away from the spot, the customer stays clear of whoever holds it and only turns the spot's way.
    if (KeptAway()) {
        object().SetRotation(targetPos->rotation());
        return;
    }
    object().SetPositionAndRotation(targetPos->position(), targetPos->rotation());
}

bool Customer::Near(const rt::SceneObject& place) const {
    const float across = FlatDistance(place.position(), object().position());
    return across <= (agent ? agent->stoppingDistance : 0.0f) + kArrivalTolerance;
}

float Customer::DistanceToTarget() const {
    const float along = agent ? agent->remainingDistance() : std::numeric_limits<float>::infinity();
    return std::isfinite(along) ? along : FlatDistance(targetPos->position(), object().position());
}

void Customer::TrackStanding() {
    const rt::Vec3 here = object().position();
    if (picking_ || waitingInCheckOutQueue || FlatDistance(here, standingAt_) > kStandingRadius) {
        standingAt_ = here;
        standingSeconds_ = 0.0f;
        return;
    }
    standingSeconds_ += rt::Time::Delta();
}

Shelf* Customer::ChooseShelf() const {
    if (!storeManger) return nullptr;
    std::vector<Shelf*> stocked;
    for (const rt::Ref<Shelf>& shelf : storeManger->shelves) {
        // A shelf without a spot to stand at cannot be visited.
        if (shelf && shelf != targetShelf.get() && !shelf->IsEmpty() && shelf->customerPosition) {
            stocked.push_back(shelf.get());
        }
    }
    if (stocked.empty()) return nullptr;
    return stocked[static_cast<std::size_t>(rt::Random::Range(0, static_cast<int>(stocked.size())))];
}

rt::Sequence Customer::PickItems() {
    const int itemsToPick = rt::Random::Range(1, maxItems);
    for (int i = 0; i <= itemsToPick; ++i) {
        picking_ = true;
        co_await rt::WaitSeconds(kPickInterval);
        bool canPickAnother = true;
        rt::SceneObject* item = targetShelf ? targetShelf->PickItem(canPickAnother) : nullptr;
        if (!item) {
            // Taken from the next shelf where the customer stands.
            targetShelf = ChooseShelf();
            if (!targetShelf) break;
            continue;
        }
        // A whole unit is kept even after other items: the shelf has already given it up.
        TakeItem(*item, *targetShelf);
        if (!canPickAnother || i == itemsToPick) break;
        if (rt::Random::Range(0, 2) == 1) {
            targetShelf = ChooseShelf();
            if (!targetShelf) break;
        }
        picking_ = false;
        // Staying at a shelf whose spot another customer holds, it picks on from where it stands.
        if (AtSpot(*targetShelf->customerPosition)) continue;
        WalkTo(targetShelf->customerPosition);
        // Captures only `this`: g++ 12 loses a count of a Ref captured by a lambda inside co_await.
        co_await rt::WaitUntil([this] { return !targetPos || AtSpot(*targetPos); });
    }
    picking_ = false;
    AddToCheckOutCounter();
}

void Customer::TakeItem(rt::SceneObject& item, Shelf& from) {
    item.SetParent(&object());
    if (itemsPosition) item.SetLocalPosition(itemsPosition->localPosition());
    item.SetActive(false);
    pickedItems.push_back(
        {rt::Ref<rt::SceneObject>(item), from.itemInfo.price, from.itemInfo.itemName, rt::Ref<Shelf>(from)});
}

void Customer::WalkTo(rt::Ref<rt::SceneObject> place) {
    targetPos = place;
    approach_.Restart();
    if (!agent || !place) return;
    agent->SetDestination(place->position());
    agent->isStopped = false;
}

void Customer::AddToCheckOutCounter() {
    if (pickedItems.empty()) {
        MoveToStartPos();
        return;
    }
    waitingInCheckOutQueue = true;
    checkOutCounter = updateCustomers.Raise(*this, true);
}

void Customer::MoveNext(rt::Ref<rt::SceneObject> place, bool readyToCheckOut) {
    if (reachedCounter) return;
    WalkTo(place);
    reachedCounter = readyToCheckOut;
}

rt::Sequence Customer::PlaceItemsOnCounter() {
    if (itemsPlaced) co_return;
    co_await rt::WaitSeconds(kPlaceDelay);
    // The counter may scan items meanwhile: lay out the ones held now.
    const std::vector<PickedItem> items = pickedItems;
    for (std::size_t i = items.size(); i-- > 0;) {
        rt::SceneObject* item = items[i].item.get();
        if (!item) continue;
        item->SetParent(nullptr);
        item->SetActive(true);
        const rt::SceneObject* spot = nullptr;
        if (checkOutCounter && i < checkOutCounter->itemsPositions.size()) {
            spot = checkOutCounter->itemsPositions[i].get();
        }
        if (spot) {
            rt::Tween::Move(*item, spot->position(), kPlaceMoveSeconds);
            item->SetRotation(spot->rotation());
        }
        co_await rt::WaitSeconds(kPlaceInterval);
    }
    itemsPlaced = true;
}

bool Customer::PayCash() {
    if (ikController) ikController->rightHandObj = rightHandObject;
    const bool card = rt::Random::Range(0, 2) == 1;
    rt::Ref<rt::SceneObject> shown = card ? cardPayment : cashPayment;
    if (shown) shown->SetActive(true);
    return !card;
}

void Customer::MoveToStartPos() {
    if (cardPayment) cardPayment->SetActive(false);
    if (cashPayment) cashPayment->SetActive(false);
    leavePending_ = true;
    StartSequence(DelayUpdateCustomer());
    if (checkOutCounter) checkOutCounter->payingCash = false;
    WalkTo(startPos);
    waitingInCheckOutQueue = false;
    if (ikController) ikController->rightHandObj.Reset();
    // The controller keeps a target from pass to pass: let go of it, or the hand stays out all the way home.
    if (animator) animator->ClearTarget(rt::BodyTarget::RightHand);
}

rt::Sequence Customer::DelayUpdateCustomer() {
    co_await rt::WaitSeconds(kLeaveNoticeDelay);
    NotifyLeft();
}

void Customer::NotifyLeft() {
    if (!leavePending_) return;
    leavePending_ = false;
    checkOutCounter = updateCustomers.Raise(*this, false);
}

void Customer::ResetCustomer() {
    // What the customer holds leaves the store with it: items laid out on the counter would stay there.
    LetGo(pickedItems);
    LetGo(scannedItems);
    const bool wasReleased = released_;
    released_ = false;
    // A customer destroyed with its pool is not counted any more.
    if (IsDestroyed()) return;
    object().SetActive(false);
    isItemPicked = false;
    waitingInCheckOutQueue = false;
    reachedCounter = false;
    itemsPlaced = false;
    picking_ = false;
    standingSeconds_ = 0.0f;
    // Home within the second: the counter must still hear of the leave.
    NotifyLeft();
    if (wasReleased) customerDeActivated.Raise();
}

void Customer::TakeItemsHome() {
    LetGo(pickedItems);
    LetGo(scannedItems);
}

void Customer::LetGo(std::vector<PickedItem>& items) {
    for (const PickedItem& held : items) {
        if (!held.item) continue;
        if (held.shelf) held.shelf->UnitGone(*held.item);
        object().runtime().Destroy(*held.item);
    }
    items.clear();
}

void Customer::OnDeactivated() {
    // Torn down with the scene (a quit or a scene change), the customer keeps what it holds on the shelves'
    // records: nothing was sold, and the next start puts it back on the shelves.
    if (!object().activeInTree() && !object().runtime().ClearingScene()) ResetCustomer();
}

void Customer::OnDestroyed() {
    if (startPos) object().runtime().Destroy(*startPos);
}

bool Customer::HoldsItem(const rt::SceneObject& item) const {
    return std::ranges::any_of(pickedItems,
                               [&item](const PickedItem& entry) { return entry.item.get() == &item; });
}

std::string Customer::ProductOf(const rt::SceneObject& item) const {
    const auto found = std::ranges::find_if(
        pickedItems, [&item](const PickedItem& entry) { return entry.item.get() == &item; });
    return found == pickedItems.end() ? std::string() : found->product;
}

bool Customer::TakePickedItem(const rt::SceneObject& item, float& price) {
    const auto found = std::ranges::find_if(
        pickedItems, [&item](const PickedItem& entry) { return entry.item.get() == &item; });
    if (found == pickedItems.end()) return false;
    price = found->price;
    scannedItems.push_back(*found);
    pickedItems.erase(found);
    return true;
}

void Customer::CarryScanned(rt::SceneObject& item) {
    item.SetParent(&object());
    item.SetActive(false);
}

void Customer::ScannedItemsPaid() {
    LetGo(scannedItems);
}
