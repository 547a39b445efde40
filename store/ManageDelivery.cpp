#include "store/ManageDelivery.h"

#include <string>

#include "interaction/Collectable.h"
#include "interaction/Instruction.h"
#include "runtime/core/Log.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Runtime.h"
#include "state/ManageCoins.h"
#include "store/Items.h"
#include "store/OnlineStoreManager.h"
#include "store/StoreManger.h"

namespace {

void SetActive(const rt::Ref<rt::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void AppendBoxesOf(const rt::SceneObject& object, std::vector<int>& ids) {
    for (const auto& component : object.components()) {
        if (component->IsDestroyed()) continue;
        if (const auto* box = dynamic_cast<const Collectable*>(component.get()))
            ids.push_back(box->itemInfo.ID);
    }
}

// Walks the objects' own active flags, not their place in the active tree: while the spot itself is being
// deactivated (a scene unload), its boxes still count for the save.
void AppendWaitingBelow(const rt::SceneObject& parent, std::vector<int>& ids) {
    for (const auto& child : parent.children()) {
        if (child->IsDestroyed() || !child->activeSelf()) continue;
        AppendBoxesOf(*child, ids);
        AppendWaitingBelow(*child, ids);
    }
}

// Clears the spot's run flag however the run ends: done, or cut off with its object's deactivation.
class RunFlag {
public:
    explicit RunFlag(ManageDelivery& spot) : spot_(spot) { spot.isDelivering = true; }
    ~RunFlag() {
        if (spot_) spot_->isDelivering = false;
    }
    RunFlag(const RunFlag&) = delete;
    RunFlag& operator=(const RunFlag&) = delete;

private:
    rt::Ref<ManageDelivery> spot_;
};

}  // namespace

void ManageDelivery::OnActivated() {
    Listen(OnlineStoreManager::itemsToDeliver,
           [this](const std::vector<int>& products) { ItemsToDeliver(products); });
    if (started_) Resume();
}

void ManageDelivery::Resume() {
    if (!IsSequenceRunning(loop_)) loop_ = StartSequence(DeliveryLoop());
    if (IsSequenceRunning(countdown_)) return;
    if (remDelievryTime > 0) {
        countdown_ = StartSequence(StartDelievryTimer());
    } else {
        // A run cut off holds nothing back any more: the loop delivers what is pending.
        stopLoop = false;
    }
}

void ManageDelivery::OnFirstFrame() {
    productID.clear();
    LoadData();
    saved_ = productID;
    started_ = true;
    loop_ = StartSequence(DeliveryLoop());
}

void ManageDelivery::OnFrame() {
    current_.clear();
    ListForSaving(current_);
    if (current_ != saved_) SaveDeliveryList();
}

void ManageDelivery::OnDeactivated() {
    if (started_) SaveDeliveryList();
}

void ManageDelivery::OnAppPaused(bool paused) {
    if (paused && started_) SaveDeliveryList();
}

std::vector<int> ManageDelivery::WaitingIDs() const {
    std::vector<int> ids;
    AppendWaiting(ids);
    return ids;
}

void ManageDelivery::AppendWaiting(std::vector<int>& into) const {
    AppendBoxesOf(object(), into);
    AppendWaitingBelow(object(), into);
}

void ManageDelivery::ListForSaving(std::vector<int>& into) const {
    AppendWaiting(into);
    into.insert(into.end(), productID.begin(), productID.end());
}

void ManageDelivery::ItemsToDeliver(const std::vector<int>& products) {
    Instruction::ShowInst(Instruction::kUseCoinsForInstantDelivery);
    stopLoop = true;
    productID.insert(productID.end(), products.begin(), products.end());
    SaveDeliveryList();
    if (static_cast<int>(WaitingIDs().size()) < kMaxWaitingBoxes) {
        if (deliveryChargesText) deliveryChargesText->text = "$" + rt::FloatText(deliveryCharges);
        SetActive(deliveryPanel, true);
        remDelievryTime = deliveryTime;
        StartCountdown();
    } else {
        // No room now: the loop sets the boxes down once some have been carried away.
        stopLoop = false;
    }
}

void ManageDelivery::StartCountdown() {
    // One countdown at a time: a new order starts it over.
    StopSequence(countdown_);
    countdown_ = StartSequence(StartDelievryTimer());
}

rt::Sequence ManageDelivery::StartDelievryTimer() {
    do {
        if (timerText) timerText->text = "Next Delivery In " + rt::FloatText(remDelievryTime);
        co_await rt::WaitSeconds(1.0f);
        remDelievryTime -= 1.0f;
    } while (remDelievryTime > 0);
    Instruction::ShowInst(Instruction::kItemsAreDeliverd);
    StartSequence(DeliverItems());
    SetActive(deliveryPanel, false);
    SetActive(deliveryNoti, true);
}

void ManageDelivery::InstantDelivery() {
    // Paid once per countdown: after a payment it only runs on to its closing step.
    if (remDelievryTime <= 0 || !IsSequenceRunning(countdown_) || !ManageCoins::instance) return;
    if (!ManageCoins::instance->Purchase(deliveryCharges)) {
        SetActive(notEnoughCoinsToFastDeliverPanel, true);
        rt::Log::Info("Not Enough Coins");
        return;
    }
    // The countdown ends at its next step, with its closing actions.
    remDelievryTime = 0;
    StartSequence(DeliverItems());
    SetActive(deliveryPanel, false);
    SetActive(deliveryNoti, true);
}

rt::Sequence ManageDelivery::DeliveryLoop() {
    for (;;) {
        if (!productID.empty() && !stopLoop) StartSequence(DeliverItems());
        co_await rt::WaitSeconds(kLoopSeconds);
    }
}

rt::Sequence ManageDelivery::DeliverItems() {
    // Without a registry no ID can be told from an unknown one: they all stay pending.
    if (isDelivering || !deliveryPosition || !Items::storeManger) co_return;
    const RunFlag running(*this);
    int waiting = static_cast<int>(WaitingIDs().size());
    while (waiting < kMaxWaitingBoxes && !productID.empty()) {
        const int id = productID.front();
        productID.erase(productID.begin());
        const Collectable* boxTemplate = Items::GetCollectable(id);
        if (!boxTemplate) {
            rt::Log::Error("no box template has the product ID " + std::to_string(id) +
                           "; dropped from the deliveries");
            SaveDeliveryList();
            continue;
        }
        SetDown(boxTemplate->object());
        ++waiting;
        SaveDeliveryList();
        co_await rt::WaitSeconds(kBoxSeconds);
        // The spot may have lost its place while the run waited.
        if (!deliveryPosition) break;
    }
    if (!productID.empty()) stopLoop = false;
}

void ManageDelivery::SetDown(const rt::SceneObject& boxTemplate) {
    rt::SceneObject& box = object().runtime().Copy(boxTemplate, deliveryPosition.get());
    box.SetPosition(deliveryPosition->position());
    box.SetActive(true);
}

void ManageDelivery::SaveDeliveryList() {
    saved_.clear();
    ListForSaving(saved_);
    SaveData(Serialization<int>(saved_));
}

void ManageDelivery::SaveData(const Serialization<int>& list) {
    list.SaveTo(kSaveKey);
}

void ManageDelivery::LoadData() {
    if (auto saved = Serialization<int>::LoadFrom(kSaveKey)) productID = std::move(*saved);
}
