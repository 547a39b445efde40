#pragma once
// The player's hands and aim, on the first-person rig. Every frame it casts the focus ray from `cam` along
// the view, `radius` long, against `layerToInteract`; the object hit is told it has the focus, and is used
// on the key I, on the on-screen button "Interact", or by a tap on it (release of the button `tapButton`,
// with a 3-unit ray through the pixel of that release, so the finger that tapped aims it whichever finger
// holds the stick). Each of the three inputs interacts on its own, so two of them in one frame interact
// twice. It then throws what it carries on the button "Throw" or the key T.
//
// Hands: free (`isPicked` false) or full, with `collectedItem` set when the carried thing is a Collectable
// (a garbage bag is carried without one). Other components fill and free the hands directly.

#include <cstdint>
#include <string>

#include "interaction/IInteractabe.h"
#include "interaction/PromptTextUI.h"
#include "physics/GameLayers.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Material.h"

class Collectable;

namespace rt {
class MeshRenderer;
}

class Interactor : public rt::Component {
    COMPONENT_TYPE(Interactor)

    static constexpr float kTapRayLength = 3.0f;

    std::string tapButton;
    rt::Material highlighter;
    // Shown while a Collectable is carried.
    rt::Ref<rt::SceneObject> throwButton;
    // The player's movement controls; the counter and the vehicles switch them off and on.
    rt::Ref<rt::SceneObject> playerController;
    rt::Ref<rt::SceneObject> targetImage;
    rt::Ref<rt::Camera> cam;
    float radius = 3.0f;
    // Carried things are parented to it.
    rt::Ref<rt::SceneObject> pickUpPoint;
    bool isPicked = false;
    // Walls and fixtures stop both rays: a hit on them focuses nothing.
    std::uint32_t layerToInteract = GameLayers::AimMask();
    rt::Ref<PromptTextUI> promptUI;
    // The last focused object (an IInteractabe component); losing the focus does not clear it.
    rt::Ref<rt::Component> interactable;
    rt::Ref<Collectable> collectedItem;

    // Raised with the focused object's component each time an input makes it interact, before the object
    // answers; whether the object then does anything is up to its own conditions.
    rt::Event<void(rt::Component&)> interacted;

    // Defined with the rest: listing `collectedItem` needs Collectable, whose header includes this one.
    void ListFields(rt::FieldList& fields) const override;

    // The contract of `interactable`, or null when none is kept or it was destroyed.
    IInteractabe* Interactable() const;

    // Makes this object the minimap's target and shows the aiming mark.
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDeactivated() override;

    // The focus ray of this frame.
    void CastRayAndDetect();
    // Focus and input handling for the object under the focus ray.
    void SetFocus(IInteractabe& found);
    // Tells the last focused object it lost the focus and hides the prompt.
    void RemoveFocus();
    // The throw input of this frame.
    void ThrowItem();
    // Appends `highlighter` to the renderer's materials.
    void HighlightObject(rt::MeshRenderer* renderer) const;
    // Removes the last material when the renderer has more than one.
    void RemoveHighlighter(rt::MeshRenderer* renderer) const;
    // Marks the stored flag "FirstTime" (0 becomes 1; any other value stays).
    void FirstTime();

private:
    void InteractWith(IInteractabe& found);
    // The button `tapButton` was released this frame over `found`, within the tap ray's reach.
    bool TappedOn(const IInteractabe& found) const;
};
