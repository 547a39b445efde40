/*
 * Turns the player's aim and inputs into calls on the object in view. Each frame the focus ray
 * runs first: a usable hit goes to SetFocus, which notifies the object and then polls the inputs,
 * and anything else goes to RemoveFocus. ThrowItem follows, so it already sees hands that an
 * interaction filled in the same frame. `interactable` links these steps and outlives the focus.
 */
#include "interaction/Interactor.h"

#include "interaction/Collectable.h"
#include "runtime/core/Runtime.h"
#include "runtime/input/Input.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/storage/SettingKey.h"
#include "runtime/ui/Minimap.h"

namespace {

constexpr rt::SettingKey<int> kFirstTime{"FirstTime", 0};

}  // namespace

void Interactor::ListFields(rt::FieldList& fields) const {
    fields("tapButton", tapButton);
    fields("highlighter", highlighter);
    fields("throwButton", throwButton);
    fields("playerController", playerController);
    fields("targetImage", targetImage);
    fields("cam", cam);
    fields("radius", radius);
    fields("pickUpPoint", pickUpPoint);
    fields("isPicked", isPicked);
    fields("layerToInteract", layerToInteract);
    fields("promptUI", promptUI);
    fields("interactable", interactable);
    fields("collectedItem", collectedItem);
}

IInteractabe* Interactor::Interactable() const {
    return dynamic_cast<IInteractabe*>(interactable.get());
}

void Interactor::OnFirstFrame() {
    if (auto* minimap = object().runtime().FindComponent<rt::Minimap>(rt::Visit::All)) {
        minimap->target = object();
    }
    if (targetImage) targetImage->SetActive(true);
}

void Interactor::OnFrame() {
    CastRayAndDetect();
    ThrowItem();
}

void Interactor::OnDeactivated() {
    RemoveFocus();
}

void Interactor::CastRayAndDetect() {
    if (!cam) return;
    const rt::SceneObject& view = cam->object();
    const auto hit = rt::PhysicsWorld::Of(object().runtime())
                         .Raycast(view.position(), view.forward(), radius, layerToInteract);
    if (IInteractabe* found = hit ? IInteractabe::FindOn(*hit->object) : nullptr) {
        SetFocus(*found);
    } else {
        RemoveFocus();
    }
}

void Interactor::SetFocus(IInteractabe& found) {
    // Staying on the same object skips this, so it gets SetFocus again each frame without a
    // RemoveFocus between.
    if (Interactable() != &found) RemoveFocus();
    interactable = IInteractabe::ComponentOf(found);
    // Held apart from `interactable`, which an interaction may clear: each step below touches `found`
    // only while it still exists.
    const rt::Ref<rt::Component> target = interactable;
    found.SetFocus(*this);
    if (target && rt::Input::KeyDown("I")) InteractWith(found);
    if (target && rt::Input::ButtonDown("Interact")) InteractWith(found);
    if (target && TappedOn(found)) InteractWith(found);
}

void Interactor::InteractWith(IInteractabe& found) {
    if (rt::Component* component = IInteractabe::ComponentOf(found)) interacted.Raise(*component);
    found.Interact(*this);
    // Works through `interactable`, not `found`, so an object that Interact destroyed is not
    // called again.
    RemoveFocus();
}

bool Interactor::TappedOn(const IInteractabe& found) const {
    // A press that a widget took is no tap on the world.
    if (!rt::Input::ButtonUp(tapButton) || rt::Input::PressConsumedByUi() || !cam) return false;
    const auto hit = rt::PhysicsWorld::Of(object().runtime())
                         .Raycast(*cam, rt::Input::ButtonPosition(tapButton), kTapRayLength, layerToInteract);
    // The tap must land on the object already in focus; tapping another usable object does
    // nothing.
    return hit && IInteractabe::FindOn(*hit->object) == &found;
}

void Interactor::RemoveFocus() {
    // A destroyed object still passes this check, unlike a reference that was reset, so its prompt
    // can be hidden below.
    if (!interactable.anchor()) return;
    if (IInteractabe* current = Interactable()) {
        // The reference stays set, so this call repeats on every frame without a usable hit.
        current->RemoveFocus(*this);
    } else {
        // The focused object was destroyed: its prompt goes once, and the reference with it.
        interactable.Reset();
    }
    if (promptUI) promptUI->HideText();
}

void Interactor::ThrowItem() {
    if (!isPicked || !(rt::Input::ButtonDown("Throw") || rt::Input::KeyDown("T"))) return;
    // Something carried without a Collectable skips this block, yet its hands are still freed
    // below.
    if (collectedItem) {
        collectedItem->ThrowItem();
        if (throwButton) throwButton->SetActive(false);
        collectedItem.Reset();
    }
    // With the reference gone, RemoveFocus returns early until something is focused again.
    interactable.Reset();
    isPicked = false;
}

void Interactor::HighlightObject(rt::MeshRenderer* renderer) const {
    if (renderer) renderer->materials.push_back(highlighter);
}

// Takes off whatever is last, so calls must pair with HighlightObject: one material becomes two
// and then one again, and a further call leaves that one.
void Interactor::RemoveHighlighter(rt::MeshRenderer* renderer) const {
    if (renderer && renderer->materials.size() > 1) renderer->materials.pop_back();
}

void Interactor::FirstTime() {
    if (kFirstTime.Get() == 0) kFirstTime.Set(1);
}
