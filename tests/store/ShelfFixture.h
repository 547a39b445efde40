#pragma once
// Shelf tests: a store scene built into any runtime (so that a second, fresh runtime can restore what the
// first one saved), and a fixture over the test runtime with an in-memory settings store.
//
// The scene: the prompt display, a player whose interactor is driven by direct calls (no view, no rays),
// the sound board, the store sign, and the registry "Store" with two box templates: sneakers (ID 1, shelf
// type "Shoes", 12.5 a unit, four units with a packed and a display look) and a laptop (ID 7, "Tech", a
// whole unit). Shelves are added under "Store/Aisle".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/Instruction.h"
#include "interaction/Interactor.h"
#include "interaction/Laptop.h"
#include "interaction/PromptTextUI.h"
#include "interaction/ShoeBox.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Log.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/Text.h"
#include "sound/SoundController.h"
#include "store/Shelf.h"
#include "store/ShelfPrice.h"
#include "store/Store.h"
#include "store/StoreManger.h"
#include "store/StoreStatus.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PromptDisplay.h"

namespace rt::testing {

inline const ItemInfo kSneakers{1, "Sneakers", "Shoes", 12.5f};
inline const ItemInfo kBoots{2, "Boots", "Shoes", 8.0f};
inline const ItemInfo kLaptop{7, "Laptop", "Tech", 450.0f};
// The slots turn the units they hold.
inline const Vec3 kSlotAngles{0, 90, 0};

class ShelfScene {
public:
    explicit ShelfScene(Runtime& runtime) : runtime(runtime) {
        Runtime::Construction build(runtime);
        PlaceDisplay();
        PlacePlayer();
        PlaceSoundBoard();
        PlaceSign();
        SceneObject& store = runtime.CreateObject("Store");
        registry = &store.Add<StoreManger>();
        aisle = &runtime.CreateObject("Aisle", &store);
        SceneObject& templates = runtime.CreateObject("Templates");
        templates.SetPosition({0, -50, 0});
        sneakerTemplate = &UnitBox<ShoeBox>(kSneakers, 4, &templates);
        laptopTemplate = &WholeUnit<Laptop>(kLaptop, &templates);
        registry->boxTemplates = {Ref<Collectable>(sneakerTemplate), Ref<Collectable>(laptopTemplate)};
    }

    // A shelf "Store/Aisle/<name>" of `shelfType` with `slots` slots 1 unit apart and a price label.
    Shelf& AddShelf(const std::string& name = "ShelfA", int slots = 4, const std::string& shelfType = "Shoes",
                    bool slotsActive = true) {
        Runtime::Construction build(runtime);
        SceneObject& object = runtime.CreateObject(name, aisle);
        object.SetPosition({0, 0, -3});
        auto& shelf = object.Add<Shelf>();
        shelf.itemInfo.shelfType = shelfType;
        shelf.promptText = "Place";
        shelf.interactButton = runtime.CreateObject("InteractButton");
        shelf.interactButton->SetActive(false);
        for (int i = 0; i < slots; ++i) {
            SceneObject& slot = runtime.CreateObject("Slot" + std::to_string(i), &object);
            slot.SetLocalPosition({static_cast<float>(i), 1, 0});
            slot.SetLocalEulerAngles(kSlotAngles);
            slot.SetActive(slotsActive);
            shelf.positionsToPlace.emplace_back(slot);
        }
        SceneObject& label = runtime.CreateObject("PriceLabel", &object);
        auto& price = label.Add<ShelfPrice>();
        price.promptText = "Set Price";
        price.priceText = label.Add<Text>();
        shelf.shelfPrice = price;
        shelf.customerPosition = runtime.CreateObject("CustomerSpot", &object);
        return shelf;
    }

    // A delivered box: a copy of a template.
    template <class Kind>
    Kind& Delivered(const Kind& boxTemplate) {
        SceneObject& copy = runtime.Copy(boxTemplate.object());
        copy.SetPosition({0, 0, -1});
        return *copy.Get<Kind>();
    }
    // A box of `units` units of `info` (each unit: a mesh-less object with a packed look "Packed", first
    // child, active, and a display look "Display", second child, inactive).
    template <class Kind = ShoeBox>
    Kind& UnitBox(const ItemInfo& info, int units, SceneObject* parent = nullptr) {
        SceneObject& object = runtime.CreateObject(info.itemName + "Box", parent);
        auto& box = object.Add<Kind>();
        box.itemInfo = info;
        box.itemSprite = info.itemName + ".png";
        for (int i = 0; i < units; ++i) {
            SceneObject& unit = runtime.CreateObject(info.itemName + std::to_string(i), &object);
            runtime.CreateObject("Packed", &unit);
            runtime.CreateObject("Display", &unit).SetActive(false);
            box.insideObjects.emplace_back(unit);
        }
        return box;
    }
    // A whole unit: its first child "Packed" and its packed object "Screen" (inactive).
    template <class Kind = Laptop>
    Kind& WholeUnit(const ItemInfo& info, SceneObject* parent = nullptr) {
        SceneObject& object = runtime.CreateObject(info.itemName, parent);
        auto& unit = object.Add<Kind>();
        unit.itemInfo = info;
        unit.itemSprite = info.itemName + ".png";
        runtime.CreateObject("Packed", &object);
        SceneObject& screen = runtime.CreateObject("Screen", &object);
        screen.SetActive(false);
        unit.insideObjects = {Ref<SceneObject>(screen)};
        return unit;
    }

    // The player picks the box up (it must be free).
    void Carry(Collectable& box) { box.Interact(*interactor); }
    void SetStoreOpen(bool open) { sign->ChangeTag(open); }
    bool PromptShown() const { return promptPanel->activeSelf(); }
    const std::string& PromptShownText() const { return display->promptText->text; }
    const std::string& Guidance() const { return guidance->text; }

    Runtime& runtime;
    PromptTextUI* display = nullptr;
    SceneObject* promptPanel = nullptr;
    Text* guidance = nullptr;
    Interactor* interactor = nullptr;
    SceneObject* controls = nullptr;
    SoundController* sounds = nullptr;
    StoreStatus* sign = nullptr;
    StoreManger* registry = nullptr;
    SceneObject* aisle = nullptr;
    ShoeBox* sneakerTemplate = nullptr;
    Laptop* laptopTemplate = nullptr;

private:
    void PlaceDisplay() {
        const PromptDisplay placed = PromptDisplay::Place(runtime);
        display = placed.display;
        promptPanel = placed.promptPanel;
        guidance = placed.guidance;
        // Registered at once, not only before the display's first frame.
        Instruction::promptTextUI = *display;
    }
    void PlacePlayer() {
        SceneObject& player = runtime.CreateObject("Player");
        controls = &runtime.CreateObject("Controls", &player);
        interactor = &player.Add<Interactor>();
        interactor->pickUpPoint = runtime.CreateObject("PickUpPoint", &player);
        interactor->throwButton = runtime.CreateObject("ThrowButton", &player);
        interactor->playerController = *controls;
        interactor->promptUI = *display;
    }
    void PlaceSoundBoard() {
        SceneObject& board = runtime.CreateObject("Sounds");
        sounds = &board.Add<SoundController>();
        sounds->itemPlacement = runtime.CreateObject("itemPlacement", &board).Add<AudioSource>();
        sounds->refusalSound = runtime.CreateObject("refusalSound", &board).Add<AudioSource>();
    }
    void PlaceSign() {
        SceneObject& object = runtime.CreateObject("Sign");
        sign = &object.Add<StoreStatus>();
        sign->openTag = runtime.CreateObject("Open", &object);
        sign->closeTag = runtime.CreateObject("Closed", &object);
        sign->ChangeTag(false);
        Store::storeStatus = *sign;
    }
};

class ShelfFixture : public GameFixture {
protected:
    ShelfFixture() {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Log::SetEchoToStderr(false);
    }
    ~ShelfFixture() override {
        Log::SetEchoToStderr(true);
        SettingsStore::SetCurrent(nullptr);
    }

    // Stocks `shelf` from a delivered copy of `boxTemplate`, lets the placing run to its end and frees the
    // player's hands.
    template <class Kind>
    Kind& Stock(Shelf& shelf, const Kind& boxTemplate) {
        Kind& box = scene.Delivered(boxTemplate);
        Frames(1);
        scene.Carry(box);
        shelf.Interact(*scene.interactor);
        RunFor(2.0f);
        FreeHands();
        return box;
    }
    void FreeHands() {
        scene.interactor->isPicked = false;
        scene.interactor->collectedItem.Reset();
    }
    // The text stored under a shelf's key.
    static std::string Stored(const std::string& key) { return SettingsStore::Current().GetString(key, ""); }
    static int ErrorLinesWith(const std::string& fragment) {
        int count = 0;
        for (const LogLine& line : Log::Captured()) {
            if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) ++count;
        }
        return count;
    }
    static int ErrorLines() { return ErrorLinesWith(""); }

    ShelfScene scene{runtime};
};

}  // namespace rt::testing
