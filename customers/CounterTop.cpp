#include "customers/CounterTop.h"

#include "customers/CheckOutCounter.h"
#include "customers/Customer.h"
#include "runtime/physics/Collider.h"

namespace {

// Across the counter, an item closer than this to a position stands on it (its move has ended).
constexpr float kOnPosition = 1e-3f;

void RestOn(rt::SceneObject& item, float surface) {
    const auto* box = item.Get<rt::BoxCollider>();
    if (!box) return;
    // Items lie upright on the counter, turned about the vertical only.
    const float bottom = box->center.y - 0.5f * box->size.y;
    rt::Vec3 at = item.position();
    at.y = surface - bottom;
    item.SetPosition(at);
}

}  // namespace

void CounterTop::ListFields(rt::FieldList& fields) const {
    fields("counter", counter);
    fields("surface", surface);
}

void CounterTop::OnFrame() {
    if (!counter) return;
    for (const rt::Ref<Customer>& customer : counter->customers) {
        if (!customer) continue;
        for (const Customer::PickedItem& picked : customer->pickedItems) {
            rt::SceneObject* item = picked.item.get();
            // Carried items hang under the customer and are hidden; laid-out ones stand free.
            if (item && !item->parent() && item->activeInTree() && OnItemPosition(*item))
                RestOn(*item, surface);
        }
    }
}

bool CounterTop::OnItemPosition(const rt::SceneObject& item) const {
    const rt::Vec3 at = item.position();
    for (const rt::Ref<rt::SceneObject>& spot : counter->itemsPositions) {
        if (!spot) continue;
        const rt::Vec3 offset = spot->position() - at;
        if (std::abs(offset.x) < kOnPosition && std::abs(offset.z) < kOnPosition) return true;
    }
    return false;
}
