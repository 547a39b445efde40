#pragma once
// A carryable item: a box of units of one product, or (Laptop, SmartTV) a whole unit that goes onto a
// shelf itself. The player picks it up with free hands (it opens its lids and rides at the interactor's
// pick-up point on the layer "PickedObject", kinematic), throws it (dynamic again, back on "Interactable"),
// or a shelf empties it unit by unit with PicKItem. On a template, PicKStoredItem hands out fresh copies of
// the units for shelves that restore saved contents, cycling through them for as long as the game runs.

#include <string>
#include <string_view>
#include <vector>

#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "interaction/ItemInfo.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/render/MeshRenderer.h"

class Collectable : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(Collectable)

    // The player let go of an item: it lies loose wherever it comes to rest.
    static inline rt::Event<void(Collectable& item)> thrown;

    ItemInfo itemInfo;
    // The product picture (a picture name) that a shelf takes with its first box.
    std::string itemSprite;
    std::string promptText;
    rt::Ref<rt::SceneObject> interactButton;
    rt::Ref<rt::MeshRenderer> meshRenderer;
    // The two lid flaps of a box, when it has them.
    rt::Ref<rt::SceneObject> leftCover;
    rt::Ref<rt::SceneObject> rightCover;
    // The upward part of the throw impulse is 2 × throwForce.
    float throwForce = 1;
    // The units packed in the box.
    std::vector<rt::Ref<rt::SceneObject>> insideObjects;
    // Who carries the item; empty when it is not carried.
    rt::Ref<Interactor> interactor;
    // Carried, or (whole units) standing on a shelf.
    bool isPickedUp = false;
    rt::Ref<rt::PhysicsBody> itemRB;
    // The next unit PicKStoredItem copies, on a template.
    int itemsPicked = 0;

    void ListFields(rt::FieldList& fields) const override {
        fields("itemInfo", itemInfo);
        fields("itemSprite", itemSprite);
        fields("promptText", promptText);
        fields("interactButton", interactButton);
        fields("meshRenderer", meshRenderer);
        fields("leftCover", leftCover);
        fields("rightCover", rightCover);
        fields("throwForce", throwForce);
        fields("insideObjects", insideObjects);
        fields("interactor", interactor);
        fields("isPickedUp", isPickedUp);
        fields("itemRB", itemRB);
        fields("itemsPicked", itemsPicked);
    }

    // Takes the item's own body.
    void OnFirstFrame() override;

    void PromptText(std::string_view text) override { promptText = std::string(text); }
    std::string PromptText() const override { return promptText; }
    rt::MeshRenderer* MeshRenderer() const override { return meshRenderer.get(); }

    // No units left in the box.
    virtual bool ISEmpty() const { return insideObjects.empty(); }
    // Shows the prompt and the interact button, unless the player's hands are full.
    void SetFocus(Interactor& by) override;
    void RemoveFocus(Interactor& by) override;
    // Picks the item up, unless the player's hands are full or it is carried already.
    void Interact(Interactor& by) override;
    // The unit a shelf places next (the last one packed), out of the box and on "Interactable"; null when
    // none is left.
    virtual rt::SceneObject* PicKItem();
    // On a template: a copy (a new root object) of the unit at the cursor, which then moves on and wraps
    // round; null for a template without units.
    virtual rt::SceneObject* PicKStoredItem();
    // A customer takes a whole unit from a shelf.
    virtual void ItemPicked() {}

    // Lets go of the item with an impulse of its forward direction plus (0, 2 × throwForce, 0), and raises
    // `thrown`.
    void ThrowItem();

    // Puts `root` and, depth first, all its descendants on the named layer. An unknown name writes
    // "Layer not found: <name>" and changes nothing.
    static void MoveToLayer(rt::SceneObject& root, std::string_view layerName);

protected:
    // The first unit packed in the box, or null.
    rt::SceneObject* FirstInside() const;
    // A whole unit goes onto the shelf: it stays marked picked up, shows its first packed object, and the
    // carrying player's hands are free.
    rt::SceneObject& HandOverWholeUnit();
    // A copy of this whole template as a new root object, marked as standing on a shelf (its body
    // kinematic), its first packed object shown.
    rt::SceneObject& CopyWholeUnit();
    // Activates or deactivates the child of `object` at `index`, when there is one.
    static void SetChildActive(const rt::SceneObject* object, std::size_t index, bool active);
    // Switches a unit from its packed look (first child) to its display look (second child).
    static void ShowDisplayLook(rt::SceneObject* unit);
    // Shows the unit's first child (the product itself) and its second (the rest of its shelf display,
    // which a customer leaves behind) and, with `hideBox`, switches off the unit's own mesh renderer.
    static void ShowUnpacked(rt::SceneObject* unit, bool hideBox);

private:
    static void SetLayerOfTree(rt::SceneObject& root, int layer);
    void PickUp(Interactor& by);
    // Turns the lids about their local Z axes over 0.2 s.
    void TurnCovers(float leftAngle, float rightAngle);
};
