/*
 * Checks the box templates standing in the scene against the shipped catalogue, first packed as
 * they are, then after a copy has been delivered and opened. SetUp loads the catalogue and the
 * scene and gathers the Collectable children of "Templates"; both tests walk that one list and go
 * from a template to its product through the item ID. The first test only reads the templates. The
 * second copies each of them, takes a unit out with PicKItem, looks at how the unit shows and
 * destroys the copy before the next pass.
 */
#include <gtest/gtest.h>

#include "content/BoxTemplates.h"
#include "content/Catalogue.h"
#include "content/FreeModeScene.h"
#include "interaction/MobilePhones.h"
#include "interaction/Tablet.h"
#include "runtime/core/Layers.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/render/MeshRenderer.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

using content::Product;
using content::ProductKind;

class BoxTemplatesTest : public ContentFixture {
protected:
    // A failed ASSERT here keeps gtest from running the test body, so no test sees a half-filled
    // fixture. Only direct children of "Templates" are looked at, and a child without a
    // Collectable is passed over. The pointers gathered are borrowed from the loaded scene.
    void SetUp() override {
        auto loaded = content::Catalogue::LoadShipped();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        catalogue = loaded.value();
        Load(content::FreeModeScene::kName, 1);
        for (const auto& child : At("Templates").children()) {
            if (auto* item = child->Get<Collectable>()) templates.push_back(item);
        }
    }

    // The item's ID must be in the catalogue: Find gives null for an unknown one, and the result
    // is dereferenced at once.
    const Product& ProductOf(const Collectable& item) { return *catalogue.Find(item.itemInfo.ID); }
    // Walks the root and its inactive parts too, since packed boxes keep some looks switched off.
    // Once one object is off the layer, the && keeps the answer false whatever is visited
    // afterwards.
    static bool AllOnLayer(const SceneObject& root, int layer) {
        bool all = true;
        root.VisitTree(Visit::All, [&](const SceneObject& object) {
            all = all && object.layer() == layer;
            return all;
        });
        return all;
    }
    // A copy of the template as a delivery makes it, given a frame to go live.
    Collectable& Deliver(const Collectable& item) {
        SceneObject& copy = runtime.Copy(item.object(), nullptr, {0.0f, 50.0f, 0.0f}, IdentityQuat());
        Frames(1);
        return *copy.Get<Collectable>();
    }

    content::Catalogue catalogue;
    std::vector<Collectable*> templates;
};

TEST_F(BoxTemplatesTest, EveryProductHasATemplateBuiltTheWayItsKindExpects) {
    ASSERT_EQ(templates.size(), catalogue.products().size());
    const int interactable = Layers::NameToLayer("Interactable");
    for (const Collectable* item : templates) {
        const Product& product = ProductOf(*item);
        const SceneObject& box = item->object();
        const std::string name = product.itemInfo.itemName;
        // The product was looked up by ID alone, so comparing the whole itemInfo also catches a
        // template whose other fields have drifted from the catalogue.
        EXPECT_EQ(item->itemInfo, product.itemInfo) << name;
        EXPECT_EQ(item->TypeName(), content::Catalogue::KindName(product.kind)) << name;
        EXPECT_TRUE(box.activeSelf()) << name << ": copies come out active";
        EXPECT_TRUE(AllOnLayer(box, interactable)) << name;
        EXPECT_NE(box.Get<PhysicsBody>(), nullptr) << name;
        EXPECT_TRUE(item->meshRenderer) << name;
        EXPECT_EQ(item->interactButton.get(), &At("HUD/Interact")) << name;
        EXPECT_EQ(item->promptText, "Pick Up " + name);
        // A boxed kind needs one inside object per unit and both covers: a ShoeBox with
        // unitsPerBox 6 must list six. A whole unit such as a Laptop lists exactly one and must
        // not have the pair of covers. The size check is fatal because front() is read further
        // down.
        const bool whole = content::Catalogue::IsWholeUnit(product.kind);
        ASSERT_EQ(item->insideObjects.size(), whole ? 1u : static_cast<std::size_t>(product.unitsPerBox))
            << name;
        EXPECT_EQ(static_cast<bool>(item->leftCover) && static_cast<bool>(item->rightCover), !whole) << name;
        for (const Ref<SceneObject>& unit : item->insideObjects) {
            ASSERT_TRUE(unit) << name;
            EXPECT_TRUE(unit->IsDescendantOf(box)) << name;
        }
        const SceneObject& first = *item->insideObjects.front();
        // Only the first unit's look is examined. Where a unit carries two looks, child 0 is the
        // packed one and child 1 the one for the shelf.
        switch (product.kind) {
            case ProductKind::ShoeBox:
            case ProductKind::ClothBox:
                ASSERT_GE(first.ChildCount(), 2u) << name;
                EXPECT_TRUE(first.Child(0)->activeSelf() && !first.Child(1)->activeSelf())
                    << name << ": packed look";
                break;
            case ProductKind::Bags:
                EXPECT_TRUE(first.CompareTag("Bag")) << name;
                break;
            case ProductKind::MobilePhones:
            case ProductKind::Tablet:
                EXPECT_NE(first.Get<MeshRenderer>(), nullptr) << name << ": the retail box";
                EXPECT_FALSE(first.Child(0)->activeSelf()) << name << ": the device waits for the shelf";
                break;
            case ProductKind::Laptop:
                EXPECT_FALSE(first.activeSelf()) << name << ": the screen lights on the shelf";
                break;
            // Here the two looks are children of the box itself, and the set, child 1, is also the
            // single inside object.
            case ProductKind::SmartTV:
                EXPECT_TRUE(box.Child(0)->activeSelf()) << name << ": packed";
                EXPECT_EQ(&first, box.Child(1)) << name << ": the set";
                EXPECT_FALSE(first.activeSelf()) << name;
                break;
        }
    }
}

// What a shelf gets from a delivered box: the unit's shelf look shows.
TEST_F(BoxTemplatesTest, AUnitTakenOutOfADeliveredBoxShowsItsShelfLook) {
    const int interactable = Layers::NameToLayer("Interactable");
    for (const Collectable* original : templates) {
        const Product& product = ProductOf(*original);
        const std::string name = product.itemInfo.itemName;
        Collectable& item = Deliver(*original);
        // The copy has to refer to its own units; if it still pointed at the template's, picking
        // from it would take the template apart.
        EXPECT_NE(item.insideObjects.front().get(), original->insideObjects.front().get())
            << name << ": remapped";
        SceneObject* unit = item.PicKItem();
        ASSERT_NE(unit, nullptr) << name;
        EXPECT_EQ(unit->layer(), interactable) << name;
        switch (product.kind) {
            case ProductKind::ShoeBox:
            case ProductKind::ClothBox:
                EXPECT_TRUE(!unit->Child(0)->activeSelf() && unit->Child(1)->activeSelf()) << name;
                break;
            case ProductKind::MobilePhones:
            // The retail box is the unit's own renderer and the device is child 0, so the change
            // of look shows in two different flags: the renderer's enabled and the child's active.
            case ProductKind::Tablet:
                EXPECT_TRUE(unit->Child(0)->activeSelf()) << name << ": the device shows";
                EXPECT_FALSE(unit->Get<MeshRenderer>()->enabled()) << name << ": its box is gone";
                break;
            case ProductKind::Laptop:
                EXPECT_EQ(unit, &item.object()) << name;
                EXPECT_TRUE(item.insideObjects.front()->activeSelf()) << name << ": the screen is on";
                break;
            case ProductKind::SmartTV:
                EXPECT_EQ(unit, &item.object()) << name;
                EXPECT_FALSE(unit->Child(0)->activeSelf()) << name << ": unpacked";
                EXPECT_TRUE(unit->Child(1)->activeSelf()) << name << ": the set stands";
                break;
            // Nothing about the look is expected to change here, so the unit and layer checks
            // above are the whole test for this kind.
            case ProductKind::Bags:
                break;
        }
        // Each delivery is put at the same spot, so this one is destroyed and a frame run before
        // the next is made.
        runtime.Destroy(item.object());
        Frames(1);
    }
}

}  // namespace
}  // namespace rt::testing
