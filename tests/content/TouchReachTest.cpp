#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/BoxTemplates.h"
#include "content/FreeModeScene.h"
#include "interaction/Collectable.h"
#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/OnScreenButton.h"
#include "runtime/ui/UiRect.h"
#include "state/SharedState.h"
#include "store/ManageDelivery.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/ShelfPrice.h"
#include "tests/content/ContentFixture.h"
#include "tests/content/PhoneScreens.h"

namespace rt::testing {
namespace {

// A scene with nothing in it, loaded between two builds so that the scene before is gone before the save
// store is replaced.
constexpr const char* kBlankScene = "TouchReachBlank";
// How far from an object's collider centre the player's eye is put.
constexpr float kViewDistance = 1.5f;

struct SaveState {
    const char* name;
    int storePurchased;
};
// Not bought: the dealer is live. Bought: the store tree is.
constexpr SaveState kSaveStates[] = {{"store not bought", 0}, {"store bought", 1}};

// Every interactable a phone player meets, in every scene the game registers: one that has an
// interactButton shows the HUD's shared "Interact" control, and a tap on it interacts with it. Each object
// is tried in a fresh build of its scene, so what an interaction opens cannot hide the next object. On each
// phone screen.
class TouchReachTest : public ContentFixture, public ::testing::WithParamInterface<Resolution> {
protected:
    void SetUp() override { Screen::SetSize(GetParam().width, GetParam().height); }

    // The names of the game's scenes; the blank scene is added after them.
    std::vector<std::string> GameScenes() {
        std::vector<std::string> names;
        int lastIndex = 0;
        for (const SceneEntry* entry : runtime.scenes().All()) {
            names.push_back(entry->name);
            lastIndex = std::max(lastIndex, entry->buildIndex);
        }
        EXPECT_TRUE(
            runtime.scenes().Register(kBlankScene, lastIndex + 1, [](Runtime&) { return Status::Ok(); }));
        return names;
    }

    // Builds `scene` on a fresh save in `state`, as a new run would start it.
    void Fresh(const std::string& scene, const SaveState& state) {
        ASSERT_TRUE(runtime.LoadSceneNow(kBlankScene));
        // What outlives scene loads (the first scene's ad manager, the ad layers) goes too: each build is
        // a new run.
        std::vector<SceneObject*> kept;
        for (const auto& root : runtime.roots()) kept.push_back(root.get());
        for (SceneObject* root : kept) runtime.Destroy(*root);
        Frames(1);
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        ResetSharedState();
        SaleStore::kStorePurchased.Set(state.storePurchased);
        Load(scene);
        ShowPriceLabels();
    }

    // A fresh save has empty shelves, whose price labels are hidden: each shows a price as a stocked one
    // does, so that the labels are tried too.
    void ShowPriceLabels() {
        std::vector<Shelf*> shelves;
        runtime.VisitAll(Visit::ActiveOnly, [&shelves](const SceneObject& object) {
            if (auto* shelf = object.Get<Shelf>()) shelves.push_back(shelf);
            return true;
        });
        for (Shelf* shelf : shelves) {
            if (shelf->shelfPrice) shelf->shelfPrice->ShowPrice(*shelf, "Stock", 10.0f, 0.0f);
        }
        Frames(1);
    }

    // The live interactables, in the scene's order.
    std::vector<Component*> LiveInteractables() const {
        std::vector<Component*> found;
        runtime.VisitAll(Visit::ActiveOnly, [&found](const SceneObject& object) {
            for (const auto& component : object.components()) {
                if (component->IsLive() && dynamic_cast<IInteractabe*>(component.get()))
                    found.push_back(component.get());
            }
            return true;
        });
        return found;
    }

    // The box templates, which stay inactive until a delivery copies them.
    std::vector<const SceneObject*> Templates() const {
        std::vector<const SceneObject*> found;
        const SceneObject* root = runtime.FindPath(content::BoxTemplates::kRootName);
        if (!root) return found;
        for (const auto& child : root->children()) {
            if (child->Get<Collectable>()) found.push_back(child.get());
        }
        return found;
    }

    // A live copy of a template set down where the delivery spot puts boxes, given a second to settle.
    Component* DeliveredCopy(const SceneObject& boxTemplate) {
        auto* spot = runtime.FindComponent<ManageDelivery>();
        EXPECT_TRUE(spot && spot->deliveryPosition) << "no delivery spot to set a box down at";
        if (!spot || !spot->deliveryPosition) return nullptr;
        const SceneObject& place = *spot->deliveryPosition;
        SceneObject& box = runtime.Copy(boxTemplate, spot->deliveryPosition.get(),
                                        place.position() + Vec3(0.0f, 0.5f, 0.0f), place.rotation());
        box.SetActive(true);
        Frames(60);
        return box.Get<Collectable>();
    }

    // Empty when the object's interactButton is unset or is the HUD's "Interact" control; else what is
    // wrong. Objects without the field have nothing to show.
    std::string CheckInteractButton(const Component& component) const {
        FieldList fields;
        component.ListFields(fields);
        if (!fields.json().contains("interactButton")) return "";
        const Json& button = fields.json()["interactButton"];
        if (!button.is_string()) return "its interactButton is not set";
        const SceneObject* target = runtime.FindPath(button.get<std::string>());
        const auto* control = target ? target->Get<OnScreenButton>() : nullptr;
        if (!control || control->buttonName != "Interact")
            return "its interactButton " + button.get<std::string>() + " is no \"Interact\" control";
        return "";
    }

    // Puts the player's eye at kViewDistance from the object's collider centre, trying directions around
    // it, and keeps the first from which the interactor's focus ray meets the object. Answers the point
    // met, or nothing.
    std::optional<Vec3> FocusFromAround(Component& component, Interactor& interactor) {
        const SceneObject& object = component.object();
        const auto* collider = object.Get<Collider>();
        if (!collider) return std::nullopt;
        const Vec3 centre = collider->worldCenter();
        const Vec3 flat[] = {object.forward(), -object.forward(), object.right(), -object.right(),
                             {1, 0, 0},        {-1, 0, 0},        {0, 0, 1},      {0, 0, -1}};
        for (const float rise : {0.4f, 0.0f, 1.0f}) {
            for (const Vec3& side : flat) {
                const Vec3 level{side.x, 0.0f, side.z};
                if (glm::length(level) < 0.1f) continue;
                const Vec3 eye =
                    centre + glm::normalize(glm::normalize(level) + Vec3(0, rise, 0)) * kViewDistance;
                if (auto hit = FocusFrom(eye, centre, component, interactor)) return hit;
            }
        }
        return std::nullopt;
    }

    std::optional<Vec3> FocusFrom(const Vec3& eye, const Vec3& centre, Component& component,
                                  Interactor& interactor) {
        auto* controller = At("Player").Get<FirstPersonController>();
        AimPlayer(eye - Vec3(0, controller->eyeHeight, 0), centre);
        const SceneObject& view = interactor.cam->object();
        const auto hit = PhysicsWorld::Of(runtime).Raycast(view.position(), view.forward(), interactor.radius,
                                                           interactor.layerToInteract);
        if (!hit || IInteractabe::FindOn(*hit->object) != dynamic_cast<IInteractabe*>(&component))
            return std::nullopt;
        Frames(1);
        if (interactor.interactable.get() != &component) return std::nullopt;
        return hit->point;
    }

    // Empty when a finger's tap where the focus ray meets the object interacts with it; else what failed.
    std::string CheckTap(Component& component) {
        auto* interactor = runtime.FindComponent<Interactor>();
        if (!interactor || !interactor->cam) return "the scene has no interactor with a camera";
        // The player stands where it is put: no walking, no falling.
        At("Player").Get<FirstPersonController>()->SetEnabled(false);
        const std::optional<Vec3> point = FocusFromAround(component, *interactor);
        if (!point) return "no view from 1.5 m around its collider centre focuses it";
        const Vec2 pixel(interactor->cam->WorldToScreenPoint(*point));
        std::vector<const Component*> interacted;
        const SubscriptionId heard =
            interactor->interacted.Subscribe([&interacted](Component& with) { interacted.push_back(&with); });
        input.PointerMove(pixel);
        input.PointerDown();
        Frames(1);
        input.PointerUp();
        Frames(1);
        interactor->interacted.Unsubscribe(heard);
        if (std::ranges::find(interacted, &component) != interacted.end()) return "";
        const SceneObject* widget = UiService::Of(runtime).PressTargetAt(pixel);
        return "a tap at its pixel (" + std::to_string(pixel.x) + ", " + std::to_string(pixel.y) +
               ") does not interact with it; a press there goes to " +
               (widget ? ObjectPath(*widget) : std::string("no widget"));
    }

    // Both checks on one object of a fresh build.
    void Check(Component* component, const std::string& where) {
        ASSERT_NE(component, nullptr) << where << ": the object is gone in a fresh build";
        const std::string what =
            where + ", " + ObjectPath(*component) + " (" + std::string(component->TypeName()) + "): ";
        const std::string button = CheckInteractButton(*component);
        EXPECT_TRUE(button.empty()) << what << button;
        const std::string tap = CheckTap(*component);
        EXPECT_TRUE(tap.empty()) << what << tap;
    }
};

TEST_P(TouchReachTest, EveryInteractableOfEverySceneShowsTheSharedButtonAndAnswersATap) {
    for (const std::string& scene : GameScenes()) {
        for (const SaveState& state : kSaveStates) {
            const std::string where = "scene " + scene + ", " + state.name;
            Fresh(scene, state);
            const std::size_t live = LiveInteractables().size();
            const std::size_t templates = Templates().size();
            for (std::size_t i = 0; i < live; ++i) {
                Fresh(scene, state);
                const std::vector<Component*> found = LiveInteractables();
                ASSERT_EQ(found.size(), live) << where << ": a fresh build has other interactables";
                Check(found[i], where);
            }
            for (std::size_t i = 0; i < templates; ++i) {
                Fresh(scene, state);
                Check(DeliveredCopy(*Templates()[i]), where + ", delivered copy");
            }
        }
    }
}

// The taps above land mid-screen, on the aiming mark; the focus prompt, the guidance line and a hint's
// text also lie over the world, and a tap on what shows behind any of them reaches the look area.
TEST_P(TouchReachTest, TheDisplayOnlyWidgetsLetATapThroughToTheWorld) {
    Load(content::FreeModeScene::kName);
    SceneObject& lookArea = At("HUD/LookArea");
    At("Hints/PriceHint").SetActive(true);
    At("Hints/PriceHint/Panel").SetActive(true);
    for (const char* path : {"HUD/Crosshair", "HUD/Prompt", "HUD/Guidance", "Hints/PriceHint/Panel/Text"}) {
        SceneObject& widget = At(path);
        widget.SetActive(true);
        UiService& ui = UiService::Of(runtime);
        ui.Layout();
        const Vec2 centre = widget.Get<UiRect>()->screenRect().centre();
        EXPECT_EQ(ui.PressTargetAt(centre), &lookArea) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchReachTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return ScreenName(info.param); });

}  // namespace
}  // namespace rt::testing
