#pragma once
// While its object is live, hides the listed objects; each one that was shown comes back when the object
// stops being live. The counter's controls use it to take the thumb controls of walking off the screen.

#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

class HidesWhileLive : public rt::Component {
    COMPONENT_TYPE(HidesWhileLive)

    std::vector<rt::Ref<rt::SceneObject>> hidden;

    void ListFields(rt::FieldList& fields) const override { fields("hidden", hidden); }

    void OnActivated() override;
    void OnDeactivated() override;

private:
    std::vector<rt::Ref<rt::SceneObject>> shown_;
};
