#pragma once
// A panel that keeps the player's hands off the world while it is open. Its backdrop already takes every
// press; this also switches the scene's Interactor off while the object is live, so the interact key and
// the focus behind the panel do nothing until it closes. The panel that switched it off switches it back
// on; a panel opened over it finds it off already and leaves it so.

#include "interaction/Interactor.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

class ModalPanel : public rt::Component {
    COMPONENT_TYPE(ModalPanel)

    void ListFields(rt::FieldList& fields) const override { fields("paused", paused_); }

    void OnActivated() override;
    void OnDeactivated() override;

private:
    rt::Ref<Interactor> paused_;
};
