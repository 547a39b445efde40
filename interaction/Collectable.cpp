/*
 * Moves an item between loose, carried and shelved by changing its parent, body, layer and the
 * Interactor's fields together. Interact leads to PickUp, and ThrowItem or HandOverWholeUnit ends
 * the carry. Both stop the tween PickUp started, since it goes on writing the item's local
 * position. Boxed units leave through PicKItem, which empties the list, or PicKStoredItem, which
 * copies and leaves the list whole. The isPickedUp flag spans carrying and standing on a shelf,
 * and while it is set Interact does nothing.
 */
#include "interaction/Collectable.h"

#include <algorithm>
#include <string>

#include "runtime/core/Layers.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/tween/Tween.h"
#include "sound/SoundController.h"

namespace {

constexpr float kCarrySeconds = 0.25f;
constexpr float kCoverSeconds = 0.2f;
constexpr float kCoverOpenAngle = 160.0f;
const rt::Vec3 kCarryAngles{-15.0f, 0.0f, 0.0f};

// Plays one source of the scene's sound board, when there is a board and it has that source.
void PlayBoardSound(rt::Ref<rt::AudioSource> SoundController::*source) {
    if (!SoundController::instance) return;
    if (const rt::Ref<rt::AudioSource>& sound = (*SoundController::instance).*source) sound->Play();
}

}  // namespace

void Collectable::OnFirstFrame() {
    itemRB = object().Get<rt::PhysicsBody>();
}

void Collectable::SetFocus(Interactor& by) {
    if (by.isPicked) return;
    if (by.promptUI) by.promptUI->ShowText(promptText);
    if (interactButton) interactButton->SetActive(true);
}

void Collectable::RemoveFocus(Interactor&) {
    if (interactButton) interactButton->SetActive(false);
}

void Collectable::Interact(Interactor& by) {
    if (by.isPicked || isPickedUp) return;
    PickUp(by);
}

void Collectable::PickUp(Interactor& by) {
    // Without a pick-up point nothing has changed yet, so the item stays loose and the player's
    // hands stay free.
    if (!by.pickUpPoint) return;
    rt::SceneObject& hold = *by.pickUpPoint;
    interactor = by;
    if (itemRB) itemRB->isKinematic = true;
    isPickedUp = true;

    by.collectedItem = *this;
    by.isPicked = true;
    if (by.throwButton) by.throwButton->SetActive(true);

    object().SetParent(&hold);
    object().SetLocalEulerAngles(kCarryAngles);
    // The tween starts after SetParent, so it works in the pick-up point's space. Its end callback
    // sets the local position to zero, which puts the item exactly on that point, and tests the
    // ref first because the item may be gone by then.
    rt::Tween::MoveLocal(object(), hold.localPosition(), kCarrySeconds)
        .SetOwner(rt::Ref<rt::Component>(this))
        .OnComplete([item = rt::Ref<rt::SceneObject>(object())] {
            if (item) item->SetLocalPosition(rt::Vec3(0.0f));
        });
    TurnCovers(-kCoverOpenAngle, kCoverOpenAngle);
    PlayBoardSound(&SoundController::pickSound);
    MoveToLayer(object(), "PickedObject");
}

void Collectable::ThrowItem() {
    PlayBoardSound(&SoundController::dropSound);
    // Only the item's side of the link is cleared here. The Interactor's isPicked and
    // collectedItem keep their values, and while isPicked is set Interact refuses every item.
    interactor.Reset();
    // A carry motion still running would pull the item back to the pick-up point's place when it ends.
    rt::Tween::KillAllOf(object());
    object().SetParent(nullptr);
    if (itemRB) {
        // The body must be dynamic before the impulse, because forces do not move a kinematic
        // body. With throwForce 1 and a forward of (0, 0, 1) the impulse is (0, 2, 1).
        itemRB->isKinematic = false;
        itemRB->AddForce(object().forward() + rt::Vec3(0.0f, 2.0f * throwForce, 0.0f), rt::PushMode::Impulse);
    }
    isPickedUp = false;
    TurnCovers(0.0f, 0.0f);
    MoveToLayer(object(), "Interactable");
    // Raised last, so listeners find the item unparented, no longer marked as picked up and back
    // on its layer.
    thrown.Raise(*this);
}

void Collectable::TurnCovers(float leftAngle, float rightAngle) {
    if (leftCover) rt::Tween::RotateLocal(*leftCover, {0.0f, 0.0f, leftAngle}, kCoverSeconds);
    if (rightCover) rt::Tween::RotateLocal(*rightCover, {0.0f, 0.0f, rightAngle}, kCoverSeconds);
}

// Units leave from the back: A, B, C come out as C, B, A. An entry whose object is gone is still
// removed and answers null, so null alone does not prove the box empty; ISEmpty does.
rt::SceneObject* Collectable::PicKItem() {
    if (insideObjects.empty()) return nullptr;
    rt::SceneObject* unit = insideObjects.back().get();
    insideObjects.pop_back();
    if (unit) MoveToLayer(*unit, "Interactable");
    return unit;
}

rt::SceneObject* Collectable::PicKStoredItem() {
    if (insideObjects.empty()) return nullptr;
    const int count = static_cast<int>(insideObjects.size());
    // With 3 units the cursor runs 0, 1, 2; the next call finds 3 and starts again at 0.
    if (itemsPicked >= count) itemsPicked = 0;
    rt::SceneObject* unit = itemsPicked >= 0 ? insideObjects[itemsPicked].get() : nullptr;
    // An empty entry or a negative cursor falls back to the first unit, and the cursor goes on
    // from there.
    if (!unit) {
        rt::Log::Info("Items Picked ==" + std::to_string(itemsPicked) +
                      " Inside Objects ==" + std::to_string(count));
        itemsPicked = 0;
        unit = insideObjects.front().get();
        if (!unit) return nullptr;
    }
    rt::SceneObject& copy = object().runtime().Copy(*unit);
    ++itemsPicked;
    return &copy;
}

void Collectable::MoveToLayer(rt::SceneObject& root, std::string_view layerName) {
    const int layer = rt::Layers::NameToLayer(layerName);
    if (layer < 0) {
        rt::Log::Error("Layer not found: " + std::string(layerName));
        return;
    }
    SetLayerOfTree(root, layer);
}

void Collectable::SetLayerOfTree(rt::SceneObject& root, int layer) {
    root.SetLayer(layer);
    for (const auto& child : root.children()) SetLayerOfTree(*child, layer);
}

rt::SceneObject* Collectable::FirstInside() const {
    return insideObjects.empty() ? nullptr : insideObjects.front().get();
}

rt::SceneObject& Collectable::HandOverWholeUnit() {
    isPickedUp = true;
    if (rt::SceneObject* first = FirstInside()) first->SetActive(true);
    if (interactor) {
        Interactor& by = *interactor;
        if (by.throwButton) by.throwButton->SetActive(false);
        by.collectedItem.Reset();
        by.isPicked = false;
        by.interactable.Reset();
    }
    // The shelf moves it from here on; the carry motion must not pull it back.
    rt::Tween::KillAllOf(object());
    MoveToLayer(object(), "Interactable");
    return object();
}

rt::SceneObject& Collectable::CopyWholeUnit() {
    rt::SceneObject& copy = object().runtime().Copy(object());
    // The copy's components keep their order, so this component's copy sits at its own index.
    const auto& mine = object().components();
    const auto index =
        std::ranges::find_if(mine, [this](const auto& c) { return c.get() == this; }) - mine.begin();
    // The index picks out the counterpart of this very component, even if the object carries
    // several, and the cast guards the Collectable fields used below.
    if (auto* unit = dynamic_cast<Collectable*>(copy.components()[index].get())) {
        if (rt::SceneObject* first = unit->FirstInside()) first->SetActive(true);
        unit->isPickedUp = true;
    }
    // It stands still in its slot, as a unit the player put there does, not pushed about by the shelf.
    if (auto* body = copy.Get<rt::PhysicsBody>()) body->isKinematic = true;
    return copy;
}

void Collectable::SetChildActive(const rt::SceneObject* object, std::size_t index, bool active) {
    if (!object) return;
    if (rt::SceneObject* child = object->Child(index)) child->SetActive(active);
}

void Collectable::ShowDisplayLook(rt::SceneObject* unit) {
    SetChildActive(unit, 0, false);
    SetChildActive(unit, 1, true);
}

void Collectable::ShowUnpacked(rt::SceneObject* unit, bool hideBox) {
    SetChildActive(unit, 0, true);
    SetChildActive(unit, 1, true);
    // SetChildActive accepts a null unit, so the null test is needed only before the renderer is
    // touched.
    if (!unit || !hideBox) return;
    if (auto* renderer = unit->Get<rt::MeshRenderer>()) renderer->SetEnabled(false);
}
