#pragma once
// Ordering and delivery tests. The scene: the registry "Store" with three box templates (catalogue order
// after the start-up sort: "Cables" ID 2 at 2 a box, "Sneakers" ID 1 at 12.5, "Phones" ID 3 at 30), the
// wallet, the sound board, the laptop with its closed store panel and its inactive row template, and the
// delivery spot with its closed panels. It can be built into a second runtime: a restart over the same
// settings store. The fixture adds the player (an interactor driven by direct calls) and the prompt display.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/Collectable.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "saved/Serialization.h"
#include "state/ManageCoins.h"
#include "store/ManageDelivery.h"
#include "store/OnlineStoreManager.h"
#include "store/Product.h"
#include "store/StoreManger.h"
#include "tests/support/InteractionFixture.h"
#include "tests/support/SoundFixture.h"

namespace rt::testing {

struct StockTemplate {
    const char* name;
    int ID;
    float unitPrice;
    int units;
};

inline const std::vector<StockTemplate> kStockTemplates = {
    {"Sneakers", 1, 12.5f, 1},
    {"Phones", 3, 10.0f, 3},
    {"Cables", 2, 1.0f, 2},
};

class StockScene {
public:
    explicit StockScene(Runtime& runtime) : runtime(runtime) {
        Runtime::Construction build(runtime);
        PlaceRegistry();
        SceneObject& hud = runtime.CreateObject("Hud");
        wallet = &hud.Add<ManageCoins>();
        wallet->coinsText = runtime.CreateObject("Coins", &hud).Add<Text>();
        sounds = &PlaceSoundBoard(runtime);
        PlaceLaptop();
        PlaceDeliverySpot();
    }

    // The rows made from the template, in list order.
    std::vector<Product*> Rows() const {
        std::vector<Product*> rows;
        for (const auto& child : laptop->contentTransform->children()) rows.push_back(child->Get<Product>());
        return rows;
    }
    // The boxes waiting at the spot, in tree order.
    std::vector<Collectable*> Waiting() const { return spot->object().GetAllInChildren<Collectable>(); }
    std::vector<int> WaitingIDs() const { return spot->WaitingIDs(); }

    Runtime& runtime;
    StoreManger* registry = nullptr;
    ManageCoins* wallet = nullptr;
    SoundController* sounds = nullptr;
    OnlineStoreManager* laptop = nullptr;
    Product* rowTemplate = nullptr;
    ManageDelivery* spot = nullptr;

private:
    SceneObject& Closed(const char* name, SceneObject* parent) {
        SceneObject& object = runtime.CreateObject(name, parent);
        object.SetActive(false);
        return object;
    }
    Text& Label(const char* name, SceneObject& parent, const char* text = "") {
        auto& label = runtime.CreateObject(name, &parent).Add<Text>();
        label.text = text;
        return label;
    }

    void PlaceRegistry() {
        SceneObject& store = runtime.CreateObject("Store");
        registry = &store.Add<StoreManger>();
        SceneObject& folder = runtime.CreateObject("Templates", &store);
        folder.SetPosition({0, -50, 0});
        for (const StockTemplate& entry : kStockTemplates) {
            SceneObject& box = runtime.CreateObject(entry.name, &folder);
            auto& item = box.Add<Collectable>();
            item.itemInfo = {entry.ID, entry.name, "Shelf", entry.unitPrice};
            item.itemSprite = std::string(entry.name) + ".png";
            for (int i = 0; i < entry.units; ++i) {
                item.insideObjects.emplace_back(runtime.CreateObject("Unit", &box));
            }
            registry->boxTemplates.emplace_back(item);
        }
    }

    void PlaceLaptop() {
        SceneObject& ui = runtime.CreateObject("LaptopUI");
        SceneObject& panel = Closed("StorePanel", &ui);
        laptop = &runtime.CreateObject("Laptop").Add<OnlineStoreManager>();
        laptop->promptText = "Use Laptop";
        laptop->storePanel = panel;
        laptop->contentTransform = runtime.CreateObject("Content", &panel);
        laptop->totalPriceText = Label("Total", panel, "$0");
        laptop->notEnoughCoinsToPurchaseShoePanel = Closed("NotEnoughCoins", &panel);
        laptop->tutorialCanvas = Closed("Tutorial", &ui);

        SceneObject& row = Closed("RowTemplate", &ui);
        rowTemplate = &row.Add<Product>();
        rowTemplate->nameText = Label("Name", row);
        rowTemplate->unitPriceText = Label("UnitPrice", row);
        rowTemplate->unitsText = Label("Units", row);
        rowTemplate->unitCostText = Label("UnitCost", row);
        rowTemplate->quantityText = Label("Quantity", row, "1");
        rowTemplate->totalPriceText = Label("Total", row);
        rowTemplate->itemImage = runtime.CreateObject("Picture", &row).Add<Image>();
        rowTemplate->plusButton = runtime.CreateObject("Plus", &row).Add<Button>();
        rowTemplate->minusButton = runtime.CreateObject("Minus", &row).Add<Button>();
        rowTemplate->addButton = runtime.CreateObject("Add", &row).Add<Button>();
        laptop->onlineProduct = *rowTemplate;
    }

    void PlaceDeliverySpot() {
        SceneObject& ui = runtime.CreateObject("DeliveryUI");
        SceneObject& object = runtime.CreateObject("DeliverySpot");
        object.SetPosition({10, 0, 0});
        spot = &object.Add<ManageDelivery>();
        SceneObject& position = runtime.CreateObject("Position", &object);
        position.SetLocalPosition({0, 0.5f, 1});
        spot->deliveryPosition = position;
        SceneObject& panel = Closed("DeliveryPanel", &ui);
        spot->deliveryPanel = panel;
        spot->timerText = Label("Timer", panel);
        spot->deliveryChargesText = Label("Charges", panel);
        spot->deliveryNoti = Closed("DeliveryNoti", &ui);
        spot->notEnoughCoinsToFastDeliverPanel = Closed("NotEnoughCoins", &ui);
    }
};

class StockFixture : public InteractionFixture {
protected:
    // Frames of 1/64 s: waits of whole and quarter seconds end on a frame exactly.
    static constexpr float kTick = 1.0f / 64.0f;

    StockFixture() { Log::SetEchoToStderr(false); }
    ~StockFixture() override { Log::SetEchoToStderr(true); }

    void Play(float seconds) { RunFor(seconds, kTick); }
    // The player picks the box up and throws it away.
    void CarryAway(Collectable& box) {
        box.Interact(*interactor);
        box.ThrowItem();
        interactor->isPicked = false;
        interactor->collectedItem.Reset();
    }
    const std::string& Guidance() const { return display->instText->text; }
    // The list stored under "ManageDelivery", empty when none is stored.
    static std::vector<int> Saved() {
        return Serialization<int>::LoadFrom(ManageDelivery::kSaveKey).value_or(std::vector<int>{});
    }
    static bool Open(const Ref<SceneObject>& panel) { return panel->activeSelf(); }

    StockScene scene{runtime};
};

}  // namespace rt::testing
