#pragma once
// The contract of everything the player can use in the world. A component takes it on by deriving from
// rt::Component and IInteractabe; the interactor finds it on the object its focus ray hits.

#include <string>
#include <string_view>

#include "runtime/core/Component.h"
#include "runtime/core/SceneObject.h"

namespace rt {
class MeshRenderer;
}

class Interactor;

class IInteractabe {
public:
    virtual ~IInteractabe() = default;

    virtual void PromptText(std::string_view text) = 0;
    virtual std::string PromptText() const = 0;
    // The renderer that shows the object, or null.
    virtual rt::MeshRenderer* MeshRenderer() const = 0;
    // The player uses the object.
    virtual void Interact(Interactor& interactor) = 0;
    // The object is under the focus ray this frame (called every frame it stays there).
    virtual void SetFocus(Interactor& interactor) = 0;
    // The object has lost the focus.
    virtual void RemoveFocus(Interactor& interactor) = 0;

    // The first component of `object` itself (not its parents) that takes on the contract, or null.
    static IInteractabe* FindOn(const rt::SceneObject& object) {
        for (const auto& component : object.components()) {
            if (component->IsDestroyed()) continue;
            if (auto* found = dynamic_cast<IInteractabe*>(component.get())) return found;
        }
        return nullptr;
    }
    // The component behind a contract, for keeping a weak reference to it.
    static rt::Component* ComponentOf(IInteractabe& interactable) {
        return dynamic_cast<rt::Component*>(&interactable);
    }
};
