#pragma once
// Sets the items customers lay out on the counter down on its top. A customer puts each item's centre on
// its item position; items come in every height (a phone box, a television carton), so once an item
// stands on a position this lowers or lifts it until the bottom of its collider rests on the surface.

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

class CheckOutCounter;

class CounterTop : public rt::Component {
    COMPONENT_TYPE(CounterTop)

    rt::Ref<CheckOutCounter> counter;
    // World height of the counter's top surface.
    float surface = 0.0f;

    void ListFields(rt::FieldList& fields) const override;

    void OnFrame() override;

private:
    // True when `item` stands on one of the counter's item positions (seen from above).
    bool OnItemPosition(const rt::SceneObject& item) const;
};
