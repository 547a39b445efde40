#pragma once
// Store tests: the interaction scene (player, prompt display, physics, input, in-memory settings) with the
// store's registry on a "Store" root, its box templates and shelves, and the day clock's flags reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/Collectable.h"
#include "state/TimeManager.h"
#include "store/Shelf.h"
#include "store/StoreManger.h"
#include "tests/support/InteractionFixture.h"

namespace rt::testing {

// One box template: its product and the units packed in it.
struct TemplateEntry {
    const char* name;
    int ID;
    float price;
    int units;
};

class RegistryFixture : public InteractionFixture {
protected:
    // The registry on the root "Store", with templates under "Store/Templates" in the given order.
    StoreManger& Registry(const std::vector<TemplateEntry>& templates = {}) {
        store = &runtime.CreateObject("Store");
        auto& registry = store->Add<StoreManger>();
        SceneObject& folder = runtime.CreateObject("Templates", store);
        for (const TemplateEntry& entry : templates) {
            SceneObject& box = runtime.CreateObject(entry.name, &folder);
            auto& item = box.Add<Collectable>();
            item.itemInfo = {entry.ID, entry.name, "Shelf", entry.price};
            for (int i = 0; i < entry.units; ++i)
                item.insideObjects.emplace_back(runtime.CreateObject("Unit", &box));
            registry.boxTemplates.emplace_back(item);
        }
        return registry;
    }

    Shelf& AddShelf(const std::string& name, SceneObject& parent) {
        return runtime.CreateObject(name, &parent).Add<Shelf>();
    }
    // Puts one unit on a shelf that has restored its (empty) content.
    void Stock(Shelf& shelf) {
        shelf.placedItems.emplace_back(runtime.CreateObject("Unit", &shelf.object()));
    }

    static std::vector<std::string> NamesOf(const std::vector<Ref<Collectable>>& boxes) {
        std::vector<std::string> names;
        for (const auto& box : boxes) names.push_back(box->object().name());
        return names;
    }

    SceneObject* store = nullptr;
};

}  // namespace rt::testing
