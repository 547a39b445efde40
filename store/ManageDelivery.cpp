#include "store/ManageDelivery.h"

#include <algorithm>
#include <limits>
#include <string>

#include "interaction/Collectable.h"
#include "interaction/Instruction.h"
#include "runtime/core/Log.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/Collider.h"
#include "saved/SavedValueCheck.h"
#include "state/ManageCoins.h"
#include "store/Items.h"
#include "store/OnlineStoreManager.h"
#include "store/StoreManger.h"

namespace {

// How many unknown IDs of the saved list an error line names.
constexpr std::size_t kListedUnknownIDs = 5;

template <class F>
void VisitBoxesOf(const rt::SceneObject& object, F&& visit) {
    for (const auto& component : object.components()) {
        if (component->IsDestroyed()) continue;
        if (const auto* box = dynamic_cast<const Collectable*>(component.get())) visit(*box);
    }
}

// Walks the objects' own active flags, not their place in the active tree: while the spot itself is being
// deactivated (a scene unload), its boxes still count for the save.
template <class F>
void VisitWaitingBelow(const rt::SceneObject& parent, F&& visit) {
    for (const auto& child : parent.children()) {
        if (child->IsDestroyed() || !child->activeSelf()) continue;
        VisitBoxesOf(*child, visit);
        VisitWaitingBelow(*child, visit);
    }
}

float HorizontalDistance(const rt::Vec3& a, const rt::Vec3& b) {
    return glm::length(rt::Vec2(a.x - b.x, a.z - b.z));
}

// The template's name, or that name numbered from 2 when a child of `parent` already has it.
std::string FreeName(const rt::SceneObject& parent, const std::string& name) {
    std::string free = name;
    for (int n = 2; parent.FindChild(free); ++n) free = name + std::to_string(n);
    return free;
}

// From the origin of a copy of `boxTemplate` up to the bottom of its box collider, when it has one.
float RestHeight(const rt::SceneObject& boxTemplate) {
    const auto* collider = boxTemplate.Get<rt::BoxCollider>();
    if (!collider) return 0.0f;
    return 0.5f * collider->size.y * boxTemplate.localScale().y - collider->center.y;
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
    const auto append = [&into](const Collectable& box) { into.push_back(box.itemInfo.ID); };
    VisitBoxesOf(object(), append);
    VisitWaitingBelow(object(), append);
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
        rt::SetActive(deliveryPanel, true);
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
    rt::SetActive(deliveryPanel, false);
    rt::SetActive(deliveryNoti, true);
}

void ManageDelivery::InstantDelivery() {
    // Paid once per countdown: after a payment it only runs on to its closing step.
    if (remDelievryTime <= 0 || !IsSequenceRunning(countdown_) || !ManageCoins::instance) return;
    if (!ManageCoins::instance->Purchase(deliveryCharges)) {
        rt::SetActive(notEnoughCoinsToFastDeliverPanel, true);
        rt::Log::Info("Not Enough Coins");
        return;
    }
    fastDeliveryPaid.Raise(deliveryCharges);
    // The countdown ends at its next step, with its closing actions.
    remDelievryTime = 0;
    StartSequence(DeliverItems());
    rt::SetActive(deliveryPanel, false);
    rt::SetActive(deliveryNoti, true);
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
    const rt::Vec3 place = FreePlace() + rt::Vec3(0.0f, RestHeight(boxTemplate), 0.0f);
    const std::string name = FreeName(*deliveryPosition, boxTemplate.name());
    rt::SceneObject& box =
        object().runtime().Copy(boxTemplate, deliveryPosition.get(), place, deliveryPosition->rotation());
    box.SetName(name);
    box.SetActive(true);
}

rt::Vec3 ManageDelivery::FreePlace() const {
    const rt::Vec3 centre = deliveryPosition->position();
    if (boxSpacing <= 0) return centre;
    std::vector<rt::Vec3> waiting;
    VisitWaitingBelow(object(),
                      [&waiting](const Collectable& box) { waiting.push_back(box.object().position()); });
    const rt::Vec3 step = deliveryPosition->right() * boxSpacing;
    rt::Vec3 best = centre;
    float bestRoom = -1.0f;
    for (int k = 0; k < kMaxWaitingBoxes; ++k) {
        const rt::Vec3 place = centre + step * (static_cast<float>(k) - 0.5f * (kMaxWaitingBoxes - 1));
        float room = std::numeric_limits<float>::max();
        for (const rt::Vec3& box : waiting) room = std::min(room, HorizontalDistance(place, box));
        if (room >= 0.5f * boxSpacing) return place;
        if (room > bestRoom) {
            best = place;
            bestRoom = room;
        }
    }
    return best;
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
    auto saved = Serialization<int>::LoadFrom(kSaveKey);
    if (!saved) return;
    productID = std::move(*saved);
    DropUnknownIDs();
}

void ManageDelivery::DropUnknownIDs() {
    // Without a registry no ID can be told from an unknown one: they all stay pending.
    if (!Items::storeManger) return;
    std::vector<int> unknown;
    std::erase_if(productID, [&unknown](int id) {
        if (Items::GetCollectable(id)) return false;
        unknown.push_back(id);
        return true;
    });
    if (unknown.empty()) return;
    std::string listed;
    for (std::size_t i = 0; i < std::min(unknown.size(), kListedUnknownIDs); ++i) {
        listed += (i ? ", " : "") + std::to_string(unknown[i]);
    }
    if (unknown.size() > kListedUnknownIDs) listed += ", ...";
    SavedValueCheck::Report(kSaveKey, "lists IDs no box template has (" + listed + "); dropped " +
                                          std::to_string(unknown.size()) + " from the deliveries");
}
