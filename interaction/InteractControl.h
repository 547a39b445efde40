#pragma once
// Shows the HUD's interact control while the player's interactor has this object's usable thing (an
// IInteractabe component on it without an interact control of its own, such as the laptop) in focus with
// free hands, so that a thumb can use it. When the focus moves on to nothing it hides the control again;
// another thing in focus decides about the control itself.

#include "interaction/Interactor.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

class InteractControl : public rt::Component {
    COMPONENT_TYPE(InteractControl)

    rt::Ref<Interactor> interactor;
    rt::Ref<rt::SceneObject> interactButton;

    void ListFields(rt::FieldList& fields) const override {
        fields("interactor", interactor);
        fields("interactButton", interactButton);
    }

    void OnFrame() override;
    void OnDeactivated() override;

private:
    bool Focused() const;
    void Show(bool shown, bool leaveAsItIs = false);

    bool shown_ = false;
};
