#pragma once
// The checkout counter. The player holds it by interacting with it (the first-person rig is switched off
// and the counter camera looks down on the counter) and leaves it with the on-screen button "Interact".
// Customers join its queue through Customer::updateCustomers; queue sequences walk them to the queue
// places, the first of which is the counter spot. While held, each tap on an item of the customer being
// served scans it; after the last item the customer shows cash or a card and receivePayment is raised.
//
// Service of the first customer: waiting for items, scanning, paying (payingCash set until the customer
// sets off home), then removed from the queue a second later.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Layers.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Sequence.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/ui/Text.h"

class Customer;

// A customer's items are all scanned: the total and whether the customer pays cash.
using ReceivePayment = rt::Event<void(Customer& customer, float totalPrice, bool isCash)>;

class CheckOutCounter : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(CheckOutCounter)

    // Far enough to reach the back row of the items from the counter camera, which stands back from the
    // counter to show them beside the payment screens.
    static constexpr float kScanRayLength = 4.0f;
    static constexpr float kScannedJumpHeight = 0.8f;
    static constexpr float kScannedJumpSeconds = 0.5f;
    static constexpr float kPlaceWait = 0.5f;
    static constexpr float kQueueSettleWait = 2.0f;

    static inline ReceivePayment receivePayment;
    // Each item scanned: its product's name and price.
    static inline rt::Event<void(const std::string& product, float price)> itemScanned;

    std::string promptText;
    rt::Ref<rt::MeshRenderer> meshRenderer;
    rt::Ref<rt::Camera> counterCamera;
    rt::Ref<rt::Text> totalPriceText;
    rt::Ref<rt::SceneObject> interactButton;
    rt::Ref<rt::SceneObject> leaveCounter;
    // Entry 0 is the counter spot.
    std::vector<rt::Ref<rt::SceneObject>> queuPositions;
    // Where a customer lays its items out.
    std::vector<rt::Ref<rt::SceneObject>> itemsPositions;
    // Entry 0 is where scanned items hop to.
    std::vector<rt::Ref<rt::SceneObject>> itemsPositionsAfter;
    std::uint32_t layerToInteract = rt::Layers::kEverything;
    // The queue in joining order; entry 0 is being served.
    std::vector<rt::Ref<Customer>> customers;
    // Queue places handed out.
    int customersInQueue = 0;
    bool isEquiped = false;
    rt::Ref<Interactor> player;
    // Running total of the customer being served.
    float totalPrice = 0;
    // A payment is in progress: scanning is blocked.
    bool payingCash = false;
    // Leaves of the counter, modulo 2; every second leave asks for an interstitial.
    int adCounter = 0;

    // Defined with the rest: listing the queue needs Customer.
    void ListFields(rt::FieldList& fields) const override;

    void PromptText(std::string_view text) override { promptText = std::string(text); }
    std::string PromptText() const override { return promptText; }
    rt::MeshRenderer* MeshRenderer() const override { return meshRenderer.get(); }
    void Interact(Interactor& interactor) override;
    void SetFocus(Interactor& interactor) override;
    void RemoveFocus(Interactor& interactor) override;

    void OnActivated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void HoldCounter(Interactor& interactor);
    void LeaveCounter();
    // Scans the item of the served customer under the pointer.
    void PickItemFromCounter();
    // A customer joins (true) or leaves (false) the queue; answers this counter.
    rt::Ref<CheckOutCounter> UpdateCustomers(Customer& customer, bool addCustomer);
    // Walks the queued customers to their places; several may run at once.
    rt::Sequence MoveNext();

private:
    // The served customer's item under the pointer, or null.
    rt::SceneObject* ItemUnderPointer(const Customer& served) const;
    // Adds the price to the total; the item hops to the scanned spot and the customer carries it on.
    void ScanItem(rt::SceneObject& item, float price, Customer& served);
    void RequestPayment(Customer& served);
    // The position of `customer` in the queue, or -1.
    int IndexOf(const Customer& customer) const;
    int QueuePlaces() const { return static_cast<int>(queuPositions.size()); }

    // The frame the counter was taken: the press that took it is no leave.
    std::uint64_t heldFrame_ = 0;
};
