#pragma once
// Keeps the customers' navigation mesh in step with the store. The store's floor plan (shelves, counter)
// takes part only while its tree is live, which happens when the store is bought or when a scene starts
// with it bought; each time the tree goes live the mesh is built again from the live colliders, on the
// first frame after, once everything that came live with it stands.

#include "runtime/core/Component.h"

class StoreNavigation : public rt::Component {
    COMPONENT_TYPE(StoreNavigation)

    // Rebuilds done so far.
    int builds = 0;

    void ListFields(rt::FieldList& fields) const override { fields("builds", builds); }

    void OnActivated() override { pending_ = true; }
    void OnFrame() override;

private:
    bool pending_ = false;
};
