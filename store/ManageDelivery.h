#pragma once
// The delivery spot outside the store. Orders from the laptop join the pending list (`productID`, in order
// of arrival); a countdown of `deliveryTime` seconds runs on the delivery panel, or the player pays
// `deliveryCharges` to skip it, and then the boxes are set down at `deliveryPosition`, 0.25 s apart, until
// four wait there, turned as the delivery position is. With `boxSpacing` the boxes stand side by side, each
// on the first free place; a box with a box collider stands on the place (the collider's bottom at the
// place's height). Each waiting box has a name of its own: its template's, numbered from 2 when the name
// is taken. Boxes that find no room stay pending and are tried every 2 s. An order placed while four boxes
// wait starts no countdown. A new order during a countdown starts it over.
//
// Waiting boxes are the Collectables on active objects below this object; a box the player picks up goes
// with the player and stops waiting. The waiting boxes' IDs (in tree order) followed by the pending IDs are
// saved under "ManageDelivery" each time that list changes, and when the spot is deactivated or the
// application pauses; after a restart they are all pending and set down again without a countdown.

#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Sequence.h"
#include "runtime/ui/Text.h"
#include "saved/Serialization.h"

class ManageDelivery : public rt::Component {
    COMPONENT_TYPE(ManageDelivery)

    static constexpr const char* kSaveKey = "ManageDelivery";
    static constexpr int kMaxWaitingBoxes = 4;
    static constexpr float kLoopSeconds = 2.0f;
    static constexpr float kBoxSeconds = 0.25f;

    // An instant delivery was paid for: the coins it cost.
    static inline rt::Event<void(float charge)> fastDeliveryPaid;

    // Tells that boxes have been delivered.
    rt::Ref<rt::SceneObject> deliveryNoti;
    // The countdown with the instant-delivery offer.
    rt::Ref<rt::SceneObject> deliveryPanel;
    rt::Ref<rt::SceneObject> notEnoughCoinsToFastDeliverPanel;
    // "Next Delivery In " + seconds left.
    rt::Ref<rt::Text> timerText;
    // "$" + deliveryCharges.
    rt::Ref<rt::Text> deliveryChargesText;
    float deliveryCharges = 10;
    float deliveryTime = 30;
    // Where boxes are set down; this object or one below it.
    rt::Ref<rt::SceneObject> deliveryPosition;
    // Metres between the places of the waiting boxes, which line up along deliveryPosition's right axis
    // centred on it; 0 sets every box down on the point itself.
    float boxSpacing = 0;
    // Box IDs still to come, in order of arrival.
    std::vector<int> productID;
    float remDelievryTime = 0;
    // A delivery run is under way.
    bool isDelivering = false;
    // Holds the retry loop back while a countdown runs.
    bool stopLoop = false;

    void ListFields(rt::FieldList& fields) const override {
        fields("deliveryNoti", deliveryNoti);
        fields("deliveryPanel", deliveryPanel);
        fields("notEnoughCoinsToFastDeliverPanel", notEnoughCoinsToFastDeliverPanel);
        fields("timerText", timerText);
        fields("deliveryChargesText", deliveryChargesText);
        fields("deliveryCharges", deliveryCharges);
        fields("deliveryTime", deliveryTime);
        fields("deliveryPosition", deliveryPosition);
        fields("boxSpacing", boxSpacing);
        fields("productID", productID);
        fields("remDelievryTime", remDelievryTime);
        fields("isDelivering", isDelivering);
        fields("stopLoop", stopLoop);
    }

    // Takes orders while live. Active again after a deactivation, it carries on where it was cut off.
    void OnActivated() override;
    // Loads the saved list and starts the retry loop.
    void OnFirstFrame() override;
    // Saves when the waiting boxes have changed.
    void OnFrame() override;
    void OnDeactivated() override;
    void OnAppPaused(bool paused) override;

    // Takes an order (copies the IDs).
    void ItemsToDeliver(const std::vector<int>& products);
    // The panel's pay button: with the charge paid, the boxes are set down at once. Nothing unless a
    // countdown runs, or without a wallet.
    void InstantDelivery();
    // Every 2 s, a run for pending boxes unless a countdown holds it back.
    rt::Sequence DeliveryLoop();
    // The countdown, one second a step.
    rt::Sequence StartDelievryTimer();
    // One run: sets pending boxes down until four wait. Ends at once while another run is under way.
    rt::Sequence DeliverItems();
    // Saves the waiting boxes' IDs followed by the pending IDs.
    void SaveDeliveryList();
    static void SaveData(const Serialization<int>& list);
    // The saved list becomes the pending list, when there is one; IDs no box template has are dropped
    // from it with one error line.
    void LoadData();

    // The IDs of the waiting boxes, in tree order.
    std::vector<int> WaitingIDs() const;

private:
    void DropUnknownIDs();
    void AppendWaiting(std::vector<int>& into) const;
    // Appends the waiting boxes' IDs, then the pending ones.
    void ListForSaving(std::vector<int>& into) const;
    void SetDown(const rt::SceneObject& boxTemplate);
    // The place for the next box: the first with no waiting box within half a spacing, or else the one
    // farthest from the waiting boxes (boxes pushed about may stand anywhere).
    rt::Vec3 FreePlace() const;
    void StartCountdown();
    // After a deactivation cut the loop, the countdown or a run off.
    void Resume();

    bool started_ = false;
    rt::SequenceId loop_ = 0;
    rt::SequenceId countdown_ = 0;
    // The list as last saved, and a buffer to compare it with each frame.
    std::vector<int> saved_;
    std::vector<int> current_;
};
