/*
 * Stocks a shelf from a carried box, hands its units to customers and keeps the saved content in
 * step. Interact starts the PlaceOnShelf sequence, which moves units from the box to the slots one
 * at a time while isPlacing blocks focus and further use. PickItem moves a unit from placedItems
 * to heldByCustomers, and UnitGone drops it from there. These changes end in AppliactionDisabled,
 * which rebuilds the records from both lists and writes them. OnFirstFrame has to run before any
 * of this is saved, since it sets the key and restores the earlier content through LoadData.
 */
#include "store/Shelf.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "effects/PendulumEffect.h"
#include "interaction/Instruction.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/JsonRecord.h"
#include "runtime/tween/Tween.h"
#include "saved/SavedValueCheck.h"
#include "sound/SoundController.h"
#include "store/Items.h"
#include "store/Store.h"

namespace {

constexpr float kHopSeconds = 0.25f;
constexpr float kHopHeight = 0.25f;
// Longer than kHopSeconds, so a unit lands about 0.05 s before the next one sets off.
constexpr float kPlaceInterval = 0.3f;
// A restored profit must stay above this percentage.
constexpr float kLeastProfit = -100.0f;
const rt::Vec3 kHopTurn{0.0f, 360.0f, 0.0f};

// An object without a child at that index is left as it is.
void SetChildActive(const rt::SceneObject& object, std::size_t index, bool active) {
    if (rt::SceneObject* child = object.Child(index)) child->SetActive(active);
}

// Takes a pointer to the member, so the controller is looked up at the moment of playing. Without
// a controller, or without that source on it, nothing is played.
void PlayBoardSound(rt::Ref<rt::AudioSource> SoundController::*source) {
    if (SoundController::instance && SoundController::instance.get()->*source) {
        (SoundController::instance.get()->*source)->Play();
    }
}

}  // namespace

void Shelf::OnFirstFrame() {
    const rt::SceneObject* parent = object().parent();
    // The names are joined with nothing between them: parent "Row" and shelf "A1" give "RowA1".
    // Renaming either object cuts the shelf off from its saved content, and two shelves with the
    // same joined name would share one saved text.
    fileName = (parent ? parent->name() : std::string()) + object().name();
    // Hidden before LoadData, because restoring units shows the label again.
    if (shelfPrice) shelfPrice->object().SetActive(false);
    placedItems.clear();
    placedItems.reserve(positionsToPlace.size());
    LoadData();
}

void Shelf::OnDeactivated() {
    // The placing sequence ends with the object's deactivation; it must not leave the shelf blocked.
    if (!object().activeInTree()) isPlacing = false;
    // A shelf being destroyed, or torn down with the scene, may no longer reach its units (customers may
    // be gone first): its content was written when it last changed.
    if (!IsDestroyed() && !object().runtime().ClearingScene()) AppliactionDisabled();
}

void Shelf::OnAppPaused(bool paused) {
    if (paused) AppliactionDisabled();
}

void Shelf::OnAppQuit() {
    AppliactionDisabled();
}

void Shelf::SetFocus(::Interactor& interactor) {
    if (!Accepts(interactor)) return;
    if (interactor.promptUI)
        interactor.promptUI->ShowText(IsFull() ? kFullPrompt : std::string_view(promptText));
    if (interactButton) interactButton->SetActive(true);
}

void Shelf::RemoveFocus(::Interactor& interactor) {
    if (interactor.isPicked && interactor.collectedItem && interactButton) interactButton->SetActive(false);
}

void Shelf::Interact(::Interactor& interactor) {
    if (isPlacing) return;
    rt::Log::Info("dorvin: Placing Shoe!");
    // Kept even when the box is then refused. HidePrompt reads it, so it must be set before
    // PlaceOnShelf starts.
    Interactor = interactor;
    if (!Accepts(interactor)) return;
    // Reached only with a box the shelf would take, so a wrong or empty box gets no sound.
    if (IsFull()) {
        PlayBoardSound(&SoundController::refusalSound);
        return;
    }
    Collectable& box = *interactor.collectedItem;
    // Asked before the first unit goes on, because IsEmpty turns false during the placing. Only a
    // box that starts an empty shelf brings its price and picture; a refill keeps the price
    // already set.
    const bool changePrice = IsEmpty();
    if (changePrice) itemSprite = box.itemSprite;
    StartSequence(PlaceOnShelf(box, changePrice));
}

// An empty shelf takes any product of its type, while a stocked one also wants the same itemName.
// The name left in itemInfo by earlier stock no longer counts once the last unit is gone.
bool Shelf::Accepts(const ::Interactor& interactor) const {
    if (isPlacing || !interactor.isPicked || !interactor.collectedItem) return false;
    const Collectable& box = *interactor.collectedItem;
    if (box.ISEmpty() || box.itemInfo.shelfType != itemInfo.shelfType) return false;
    return IsEmpty() || box.itemInfo.itemName == itemInfo.itemName;
}

rt::Sequence Shelf::PlaceOnShelf(rt::Ref<Collectable> box, bool changePrice) {
    HidePrompt();
    isPlacing = true;
    Instruction::ShowInst(Store::GetStoreStatus() ? Instruction::kHoldCounter
                                                  : Instruction::kGoOutsideAndOpenStore);
    // Copied before the first wait, since the box may be destroyed during one and its price is
    // still needed after the loop. The shelfType of the shelf is configuration and is not taken
    // over.
    const ItemInfo product = box ? box->itemInfo : itemInfo;
    itemInfo.ID = product.ID;
    itemInfo.itemName = product.itemName;

    for (int i = box ? static_cast<int>(box->insideObjects.size()) : 0; i > 0; --i) {
        // NextSlot counts placedItems, so it must be asked before the unit is added; afterwards it
        // would give the slot after this one.
        rt::SceneObject* slot = NextSlot();
        if (!slot) {
            isPlacing = false;
            HidePrompt();
            break;
        }
        rt::SceneObject* item = box ? box->PicKItem() : nullptr;
        // A whole unit hands itself over once; the same object never goes on twice.
        if (!item || Holds(*item)) break;
        placedItems.emplace_back(*item);
        slot->SetActive(true);
        item->SetParent(slot);
        MoveOntoSlot(*item, *slot);
        // Written at once, like the coins paid for this stock.
        AppliactionDisabled();
        co_await rt::WaitSeconds(kPlaceInterval);
    }

    // The price goes into itemInfo first, because both the label and the saved records read it
    // from there.
    if (changePrice) {
        itemInfo.price = product.price;
        itemProfit = 0;
        ShowPrice();
        AppliactionDisabled();
    }
    isPlacing = false;
    HidePrompt();
}

// The unit and the slot are held as Refs and tested on landing, because either may be destroyed
// during the hop. Landing gives the unit the slot's own rotation, whatever the turn left it with.
void Shelf::MoveOntoSlot(rt::SceneObject& item, rt::SceneObject& slot) {
    rt::Tween::Rotate(item, kHopTurn, kHopSeconds, rt::RotateMode::Shortest);
    rt::Tween::Jump(item, slot.position(), kHopHeight, 1, kHopSeconds)
        .SetOwner(rt::Ref<rt::Component>(this))
        .OnComplete([unit = rt::Ref<rt::SceneObject>(item), landing = rt::Ref<rt::SceneObject>(slot),
                     swing = placeEffect] {
            if (unit && landing) unit->SetRotation(landing->rotation());
            PlayBoardSound(&SoundController::itemPlacement);
            if (PendulumEffect* pendulum = swing && landing ? landing->Get<PendulumEffect>() : nullptr) {
                pendulum->StartPendulumEffect();
            }
        });
}

// Takes from the back, so the remaining units still occupy the first slots without a gap and
// NextSlot stays right. canPickAnother is true even when null is returned, so a caller must look
// at the pointer as well.
rt::SceneObject* Shelf::PickItem(bool& canPickAnother) {
    canPickAnother = true;
    // Units destroyed meanwhile are not there to take.
    while (!placedItems.empty() && !placedItems.back()) placedItems.pop_back();
    if (placedItems.empty()) return nullptr;

    rt::SceneObject& item = *placedItems.back();
    placedItems.pop_back();
    // Tested after the removal, so that taking the last unit hides the label.
    if (IsEmpty() && shelfPrice) shelfPrice->object().SetActive(false);
    // The customer moves it from here on; a hop still running must not pull it back.
    rt::Tween::KillAllOf(item);
    if (auto* unit = item.Get<Collectable>()) {
        canPickAnother = false;
        unit->ItemPicked();
    } else if (!item.CompareTag("Bag")) {
        // Back from the display look to the packed look.
        SetChildActive(item, 0, true);
        SetChildActive(item, 1, false);
    }
    // Joins the held list before the save, so the saved total does not drop: 4 units become 3
    // placed and 1 held, still 4.
    heldByCustomers.emplace_back(item);
    AppliactionDisabled();
    return &item;
}

// Finds the unit by identity, not by product. With 3 placed and 1 held, the saved count goes from
// 4 to 3 here.
void Shelf::UnitGone(const rt::SceneObject& item) {
    std::erase_if(heldByCustomers,
                  [&item](const rt::Ref<rt::SceneObject>& held) { return held.get() == &item; });
    AppliactionDisabled();
}

// Does not touch the label; ShelfPrice::SetPrice calls this and updates its own text.
void Shelf::SetNewPrice(float newPrice, float profitPer) {
    itemInfo.price = newPrice;
    itemProfit = profitPer;
    AppliactionDisabled();
}

void Shelf::LoadData() {
    const std::optional<std::string> text = SavedValueCheck::ReadString(fileName);
    if (!text) return;
    shelfInfoList = ReadRecords(*text);
    // Nothing called from this loop may save, because AppliactionDisabled clears the very list
    // being walked. With several records, the last one restored decides the shelf's product and
    // price fields.
    for (const ShelfInfo& record : shelfInfoList) RestoreRecord(record);
}

std::optional<rt::Json> Shelf::ParseStoredText(std::string_view text) const {
    try {
        return rt::ParseJson(text);
    } catch (const rt::JsonDuplicateKey& error) {
        LogRestoreError(std::string("the stored text repeats a key (") + error.what() +
                        "); nothing restored");
    } catch (const rt::Json::exception&) {
        LogRestoreError("the stored text is not JSON; nothing restored");
    }
    return std::nullopt;
}

std::vector<ShelfInfo> Shelf::ReadRecords(std::string_view text) const {
    const std::optional<rt::Json> parsed = ParseStoredText(text);
    if (!parsed) return {};
    const rt::Json& json = *parsed;
    // For JSON that is not an object, such as a bare list, target is just end(); the test below
    // returns before it is dereferenced.
    const auto target = json.is_object() ? json.find("target") : json.end();
    if (!json.is_object() || target == json.end() || !target->is_array()) {
        LogRestoreError("the stored text holds no \"target\" list; nothing restored");
        return {};
    }
    // Record by record, so that one bad record costs only itself.
    std::vector<ShelfInfo> records;
    for (std::size_t i = 0; i < target->size(); ++i) {
        auto record = rt::FromJson<ShelfInfo>((*target)[i]);
        if (record) {
            records.push_back(std::move(record.value()));
        } else {
            LogRestoreError("record " + std::to_string(i) + " skipped: " + record.error());
        }
    }
    return records;
}

// The checks that refuse a record come before the first write to itemInfo, so a skipped record
// leaves the shelf as it was. Type, name and picture are judged by the product found under the ID,
// not by the stored text.
void Shelf::RestoreRecord(const ShelfInfo& record) {
    const std::string what = "the record of ID " + std::to_string(record.itemInfo.ID);
    Collectable* storedItem = Items::GetCollectable(record.itemInfo.ID);
    // A shelf that never held anything saves one record of no product and no units: nothing to restore.
    if (!storedItem && record.itemInfo.ID == 0 && record.itemCount == 0) return;
    if (!storedItem) {
        LogRestoreError(what + " skipped: no product has this ID");
        return;
    }
    const ItemInfo& product = storedItem->itemInfo;
    if (product.shelfType != itemInfo.shelfType) {
        LogRestoreError(what + " skipped: " + product.itemName + " goes on " + product.shelfType +
                        " shelves, not on " + itemInfo.shelfType + " ones");
        return;
    }
    if (record.itemCount < 0) {
        LogRestoreError(what + " skipped: negative count " + std::to_string(record.itemCount));
        return;
    }
    // An excess is cut, not refused: 12 units saved for 8 slots come back as 8.
    int count = record.itemCount;
    if (count > Capacity()) {
        LogRestoreError(what + ": count " + std::to_string(count) + " is more than the " +
                        std::to_string(Capacity()) + " slots; restored up to full");
        count = Capacity();
    }
    if (record.itemInfo.itemName != product.itemName) {
        LogRestoreError(what + ": the stored name \"" + rt::Log::Excerpt(record.itemInfo.itemName) +
                        "\" is not the product's; using \"" + product.itemName + "\"");
    }
    // A count of 0 still gets here, so an emptied shelf regains its product and price fields while
    // the label stays hidden.
    itemInfo.ID = record.itemInfo.ID;
    itemInfo.itemName = product.itemName;
    RestorePrice(record, product, what);
    itemSprite = storedItem->itemSprite;
    PlaceOnShelfFromStotage(*storedItem, count);
}

void Shelf::RestorePrice(const ShelfInfo& record, const ItemInfo& product, const std::string& what) {
    const float price = record.itemInfo.price;
    // NaN compares false with everything, so the finite test is needed beside the sign test. A
    // price of 0 is accepted. A refused price discards the stored profit too, as that belonged to
    // it.
    if (!std::isfinite(price) || price < 0) {
        LogRestoreError(what + ": price " + rt::FloatText(price) +
                        " cannot be charged; selling at the product's " + rt::FloatText(product.price) +
                        " with no profit");
        itemInfo.price = product.price;
        itemProfit = 0;
        return;
    }
    itemInfo.price = price;
    itemProfit = record.itemProfit;
    // The price panel works the product's own price back out of the profit: -100 % would divide by zero.
    if (!std::isfinite(itemProfit) || itemProfit <= kLeastProfit) {
        LogRestoreError(what + ": profit " + rt::FloatText(itemProfit) + " % is not above " +
                        rt::FloatText(kLeastProfit) + " %; using 0");
        itemProfit = 0;
    }
}

void Shelf::LogRestoreError(std::string_view what) const {
    rt::Log::Error("Shelf '" + fileName + "': " + std::string(what));
}

// Sets the copies straight onto their slots, without hop, sound or wait. A copy that cannot be
// made uses up its turn, and the next one takes the same slot, so no gap appears.
void Shelf::PlaceOnShelfFromStotage(Collectable& storedItem, int totalItems) {
    if (totalItems <= 0) return;
    for (int k = 0; k < totalItems; ++k) {
        rt::SceneObject* slot = NextSlot();
        if (!slot) return;
        rt::SceneObject* copy = storedItem.PicKStoredItem();
        if (!copy) continue;
        placedItems.emplace_back(*copy);
        copy->SetPositionAndRotation(slot->position(), slot->rotation());
        copy->SetParent(slot);
    }
    ShowPrice();
}

// Whole units, which carry a Collectable, are grouped into one record per product ID; plain units
// are only counted. Both lists go in, so units in customers' hands are still saved.
void Shelf::AppliactionDisabled() {
    // Before its first frame a shelf has no key yet, and its saved content is not restored.
    if (fileName.empty()) return;
    shelfInfoList.clear();
    // Units gone with their customers (a day change sends every customer home) are not held any more.
    std::erase_if(heldByCustomers, [](const rt::Ref<rt::SceneObject>& held) { return !held; });
    std::vector<rt::Ref<rt::SceneObject>> content = placedItems;
    content.insert(content.end(), heldByCustomers.begin(), heldByCustomers.end());
    for (const rt::Ref<rt::SceneObject>& entry : content) {
        if (!entry) {
            rt::Log::Error("Shelf '" + fileName + "': a unit on the shelf was destroyed; it is not saved");
            continue;
        }
        const Collectable* unit = entry->Get<Collectable>();
        // A plain unit ends the walk with no record made, which leads to the single counted record
        // below.
        if (!unit) break;
        auto record = std::ranges::find_if(
            shelfInfoList, [&](const ShelfInfo& info) { return info.itemInfo.ID == unit->itemInfo.ID; });
        if (record != shelfInfoList.end()) {
            ++record->itemCount;
        } else {
            // The unit carries its product's own price, so the shelf's selling price replaces it
            // in the record.
            ItemInfo info = unit->itemInfo;
            info.price = itemInfo.price;
            shelfInfoList.emplace_back(info, 1, itemProfit);
        }
    }
    // Plain units (or none) are saved as one record of the shelf's own product.
    if (shelfInfoList.empty()) {
        // With 3 plain units placed and 1 held the count is 4. An emptied shelf is written with
        // count 0 and keeps its product and price.
        shelfInfoList.emplace_back(itemInfo, static_cast<int>(content.size()), itemProfit);
    }
    SaveData(Serialization<ShelfInfo>(shelfInfoList));
}

void Shelf::SaveData(const Serialization<ShelfInfo>& data) const {
    data.SaveTo(fileName);
}

// Unit k sits on slot k, so the number of units is also the index of the next slot: with 2 placed,
// it is positionsToPlace[2].
rt::SceneObject* Shelf::NextSlot() const {
    const int n = ItemCount();
    return n < Capacity() ? positionsToPlace[n].get() : nullptr;
}

bool Shelf::Holds(const rt::SceneObject& item) const {
    return std::ranges::any_of(placedItems, [&](const auto& placed) { return placed.get() == &item; });
}

// Goes to the latest interactor, and does nothing before the first interaction.
void Shelf::HidePrompt() const {
    if (Interactor && Interactor->promptUI) Interactor->promptUI->HideText();
}

// Passes the shelf itself along, which is how the label learns where to send a new price.
void Shelf::ShowPrice() {
    if (shelfPrice) shelfPrice->ShowPrice(*this, itemInfo.itemName, itemInfo.price, itemProfit);
}
