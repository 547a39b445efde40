#pragma once
// Checkout tests: the counter with its camera at the origin looking along -Z, three queue places, the
// spot scanned items hop to, the player rig, the prompt display and injected input. Customers are plain
// shoppers without an agent whose items are unit boxes on the layer "Interactable" 2 m in front of the
// counter camera.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customers/CheckOutCounter.h"
#include "customers/Customer.h"
#include "flow/GamePlayBtns.h"
#include "interaction/Interactor.h"
#include "interaction/PromptTextUI.h"
#include "physics/GameLayers.h"
#include "runtime/core/Camera.h"
#include "runtime/input/InputService.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/Text.h"
#include "tests/support/CountingTrigger.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PressOnWidget.h"
#include "tests/support/PromptDisplay.h"

namespace rt::testing {

class CheckoutFixture : public GameFixture {
protected:
    CheckoutFixture()
        : input(InputService::Of(runtime)),
          widgets(runtime.AddService<PressOnWidget>(input)),
          physics(PhysicsWorld::Of(runtime)) {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Runtime::Construction build(runtime);
        PlaceDisplay();
        PlaceCounter();
        PlacePlayer();
    }
    ~CheckoutFixture() override { SettingsStore::SetCurrent(nullptr); }

    // A shopper holding one item per price, laid out side by side in front of the counter camera.
    Customer& AddCustomer(const std::string& name, const std::vector<float>& prices) {
        Customer* customer = nullptr;
        {
            Runtime::Construction build(runtime);
            customer = &runtime.CreateObject(name).Add<Customer>();
        }
        // The customer forgets its items before its first frame: hand them over afterwards.
        Frames(1);
        {
            Runtime::Construction build(runtime);
            for (std::size_t i = 0; i < prices.size(); ++i) {
                SceneObject& item = runtime.CreateObject(name + "Item" + std::to_string(i));
                item.SetPosition({static_cast<float>(i) * 1.2f - 1.0f, 0, -2});
                item.SetLayer(Layers::NameToLayer("Interactable"));
                item.Add<BoxCollider>();
                customer->pickedItems.push_back({Ref<SceneObject>(item), prices[i], "", {}});
            }
        }
        Frames(1);
        return *customer;
    }
    void Join(Customer& customer) {
        customer.checkOutCounter = Customer::updateCustomers.Raise(customer, true);
    }
    void Leave(Customer& customer) { Customer::updateCustomers.Raise(customer, false); }
    // Presses the primary pointer over `item` for one frame.
    void TapOn(const SceneObject& item) {
        input.Tap(Vec2(camera->WorldToScreenPoint(item.position())));
        Frames(2);
    }
    void PressLeave() {
        input.ButtonTap("Interact");
        Frames(2);
    }
    std::string Guidance() const { return display->instText->text; }

    InputService& input;
    PressOnWidget& widgets;
    PhysicsWorld& physics;
    CheckOutCounter* counter = nullptr;
    Camera* camera = nullptr;
    Interactor* interactor = nullptr;
    SceneObject* controller = nullptr;
    SceneObject* leaveButton = nullptr;
    SceneObject* interactButton = nullptr;
    SceneObject* afterSpot = nullptr;
    PromptTextUI* display = nullptr;
    SceneObject* promptPanel = nullptr;
    Text* totalText = nullptr;
    std::vector<SceneObject*> places;

private:
    void PlaceDisplay() {
        const PromptDisplay placed = PromptDisplay::Place(runtime);
        display = placed.display;
        promptPanel = placed.promptPanel;
        totalText = &runtime.CreateObject("Total", placed.ui).Add<Text>();
    }
    void PlaceCounter() {
        SceneObject& object = runtime.CreateObject("Counter");
        counter = &object.Add<CheckOutCounter>();
        counter->promptText = "Hold Counter";
        counter->layerToInteract = GameLayers::AimMask();
        SceneObject& view = runtime.CreateObject("CounterCamera", &object);
        camera = &view.Add<Camera>();
        view.SetActive(false);
        counter->counterCamera = *camera;
        counter->totalPriceText = *totalText;
        leaveButton = &runtime.CreateObject("LeaveCounter");
        leaveButton->SetActive(false);
        counter->leaveCounter = *leaveButton;
        interactButton = &runtime.CreateObject("InteractButton");
        interactButton->SetActive(false);
        counter->interactButton = *interactButton;
        for (int i = 0; i < 3; ++i) {
            SceneObject& place = runtime.CreateObject("Place" + std::to_string(i));
            place.SetPosition({4, 0, static_cast<float>(i)});
            places.push_back(&place);
            counter->queuPositions.emplace_back(place);
        }
        afterSpot = &runtime.CreateObject("Scanned");
        afterSpot->SetPosition({3, 0, -2});
        counter->itemsPositionsAfter.emplace_back(*afterSpot);
    }
    void PlacePlayer() {
        SceneObject& player = runtime.CreateObject("Player");
        interactor = &player.Add<Interactor>();
        interactor->promptUI = *display;
        controller = &runtime.CreateObject("PlayerController");
        interactor->playerController = *controller;
    }
};

}  // namespace rt::testing
