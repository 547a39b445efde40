#pragma once
// A shelf of one product. The player stocks it with a carried box of the shelf's type: the units hop from
// the box onto the slots one by one (`positionsToPlace`, in filling order; their count is the capacity).
// Customers take the most recently placed unit first and pay `itemInfo.price` for it. A full shelf
// answers a box it would take with the prompt kFullPrompt, and using it then plays the refusal sound and
// places nothing.
//
// States: empty, stocked (1 to capacity units of one product), placing (focus and interaction ignored).
// The product fields stay on an emptied shelf until the next box replaces them and resets the price.
//
// The content is saved as a list of ShelfInfo records under `fileName` (the parent object's name followed
// directly by the shelf's own name) each time it changes, when the price is set, when the shelf is
// deactivated, and when the application pauses or quits; it is restored before the first frame.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interaction/Collectable.h"
#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "interaction/ItemInfo.h"
#include "runtime/core/Component.h"
#include "runtime/core/Json.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Sequence.h"
#include "runtime/render/MeshRenderer.h"
#include "saved/Serialization.h"
#include "store/ShelfInfo.h"
#include "store/ShelfPrice.h"

class Shelf : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(Shelf)

    static constexpr std::string_view kFullPrompt = "Shelf Full";

    // The product; `shelfType` is configuration, the rest comes with the first box or the saved content.
    ItemInfo itemInfo;
    // Profit percentage of the selling price over the product's own price.
    float itemProfit = 0;
    // The product's picture, for the price panel.
    std::string itemSprite;
    std::string promptText;
    rt::Ref<rt::MeshRenderer> meshRenderer;
    rt::Ref<rt::SceneObject> interactButton;
    rt::Ref<ShelfPrice> shelfPrice;
    // Swing the slot a unit lands on. Kept for the scenes; the slots have no swing effect to start yet.
    bool placeEffect = false;
    std::vector<rt::Ref<rt::SceneObject>> positionsToPlace;
    // Where a customer stands to take items.
    rt::Ref<rt::SceneObject> customerPosition;
    // The units on the shelf in the order they were placed; unit k sits on slot k and is its child.
    std::vector<rt::Ref<rt::SceneObject>> placedItems;
    // Units customers took and have not paid for yet. They are still saved as the shelf's, so a run that
    // ends before the sale (a crash) finds them back on the shelf.
    std::vector<rt::Ref<rt::SceneObject>> heldByCustomers;
    // The records last restored or saved.
    std::vector<ShelfInfo> shelfInfoList;
    std::string fileName;
    // The interactor of the latest interaction.
    rt::Ref<::Interactor> Interactor;
    bool isPlacing = false;

    void ListFields(rt::FieldList& fields) const override {
        fields("itemInfo", itemInfo);
        fields("itemProfit", itemProfit);
        fields("itemSprite", itemSprite);
        fields("promptText", promptText);
        fields("meshRenderer", meshRenderer);
        fields("interactButton", interactButton);
        fields("shelfPrice", shelfPrice);
        fields("placeEffect", placeEffect);
        fields("positionsToPlace", positionsToPlace);
        fields("customerPosition", customerPosition);
        fields("placedItems", placedItems);
        fields("heldByCustomers", heldByCustomers);
        fields("shelfInfoList", shelfInfoList);
        fields("fileName", fileName);
        fields("Interactor", Interactor);
        fields("isPlacing", isPlacing);
    }

    void PromptText(std::string_view text) override { promptText = std::string(text); }
    std::string PromptText() const override { return promptText; }
    rt::MeshRenderer* MeshRenderer() const override { return meshRenderer.get(); }
    int ItemCount() const { return static_cast<int>(placedItems.size()); }
    bool IsEmpty() const { return placedItems.empty(); }
    // How many units the shelf holds when full: one a slot.
    int Capacity() const { return static_cast<int>(positionsToPlace.size()); }
    bool IsFull() const { return ItemCount() >= Capacity(); }

    // Takes its key, hides the price label and restores the saved content.
    void OnFirstFrame() override;
    // Saves; a placing cut short by the deactivation no longer blocks the shelf.
    void OnDeactivated() override;
    void OnAppPaused(bool paused) override;
    void OnAppQuit() override;

    // Shows the prompt (kFullPrompt when there is no free slot) and the interact button when the carried
    // box is one this shelf takes.
    void SetFocus(::Interactor& interactor) override;
    void RemoveFocus(::Interactor& interactor) override;
    // Starts placing the carried box's units, when the shelf takes that box; when it is full, plays the
    // refusal sound instead.
    void Interact(::Interactor& interactor) override;
    // Moves the box's units onto the free slots, 0.3 s apart, until the box or the shelf runs out; with
    // `changePrice` the shelf then sells at the box's item price with profit 0.
    rt::Sequence PlaceOnShelf(rt::Ref<Collectable> box, bool changePrice);
    // A customer takes the most recently placed unit; null when the shelf is empty. `canPickAnother` turns
    // false for a whole-unit product (one per customer).
    rt::SceneObject* PickItem(bool& canPickAnother);
    void SetNewPrice(float newPrice, float profitPer);
    // A unit a customer took from this shelf has left the store (paid for, or with a customer sent home
    // at the day's end): it is no longer saved with the shelf.
    void UnitGone(const rt::SceneObject& item);

    // Restores the records saved under `fileName`. Bad stored text never stops the start: each unreadable
    // record, unknown product, product of another shelf type or impossible count writes one error line
    // naming the key, and the rest is restored. A record's price that is negative or not finite sells at the
    // product's own price with no profit; a profit not above -100 % reads as 0; the product's own name is
    // used whatever the record says.
    void LoadData();
    // Puts `totalItems` fresh copies of the template's units onto the free slots, then shows the label.
    void PlaceOnShelfFromStotage(Collectable& storedItem, int totalItems);
    // Builds the records of the current content and writes them under `fileName`; nothing before the
    // first frame, when the shelf has no key yet.
    void AppliactionDisabled();
    void SaveData(const Serialization<ShelfInfo>& data) const;

private:
    // The slot the next unit goes on; null when the shelf is full (or that slot is missing).
    rt::SceneObject* NextSlot() const;
    bool Accepts(const ::Interactor& interactor) const;
    bool Holds(const rt::SceneObject& item) const;
    void HidePrompt() const;
    void ShowPrice();
    // The hop of a placed unit onto its slot, with the placement sound on landing.
    void MoveOntoSlot(rt::SceneObject& item, rt::SceneObject& slot);
    // The stored text as a tree, or nothing (logged) when it is not JSON or has a key twice.
    std::optional<rt::Json> ParseStoredText(std::string_view text) const;
    std::vector<ShelfInfo> ReadRecords(std::string_view text) const;
    void RestoreRecord(const ShelfInfo& record);
    void RestorePrice(const ShelfInfo& record, const ItemInfo& product, const std::string& what);
    void LogRestoreError(std::string_view what) const;
};
