#include "content/LaptopStore.h"

#include "content/Kit.h"
#include "content/OnlineStorePanel.h"
#include "content/Palette.h"
#include "flow/LaptopTutorial.h"
#include "interaction/InteractControl.h"
#include "runtime/core/Layers.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/ui/Minimap.h"
#include "store/OnlineStoreManager.h"

namespace content {
namespace {

constexpr float kDeskWidth = 0.7f;
// The desk's top matches the counter's: a slab over the body's top.
constexpr float kTopThickness = 0.04f;
const rt::Vec3 kBase{0.38f, 0.025f, 0.26f};
const rt::Vec3 kLid{0.38f, 0.25f, 0.015f};

// The laptop opened towards the cashier (+Z): its base, the lid standing on the far edge and the lit
// screen on the lid. `at` is the middle of the base's bottom.
OnlineStoreManager& MakeLaptop(rt::Runtime& runtime, rt::SceneObject& desk, const rt::Vec3& at) {
    rt::SceneObject& laptop = MakeGroup(runtime, &desk, "Laptop", at);
    const float lidZ = -0.5f * kBase.z + 0.5f * kLid.z;
    auto& renderer = laptop.Add<rt::MeshRenderer>();
    renderer.mesh =
        MergedBoxes({{{0.0f, 0.5f * kBase.y, 0.0f}, kBase}, {{0.0f, kBase.y + 0.5f * kLid.y, lidZ}, kLid}});
    renderer.materials = {Paint("charcoal")};
    rt::SceneObject& screen = MakeDecor(
        runtime, &laptop, "Screen", {0.0f, kBase.y + 0.5f * kLid.y + 0.01f, lidZ + 0.5f * kLid.z + 0.002f},
        {kLid.x - 0.04f, kLid.y - 0.05f, 0.002f}, Paint("screen", 0.7f));
    MakeDecor(runtime, &screen, "Banner", {0.0f, 0.05f, 0.002f}, {kLid.x - 0.12f, 0.05f, 0.002f},
              Paint("mustard", 0.6f));
    // A little larger than the laptop, so that it is easy to aim at.
    auto& collider = laptop.Add<rt::BoxCollider>();
    collider.size = {kBase.x + 0.06f, kBase.y + kLid.y + 0.04f, kBase.z + 0.06f};
    collider.center = {0.0f, 0.5f * collider.size.y, 0.0f};
    laptop.SetLayer(rt::Layers::NameToLayer("Interactable"));

    auto& store = laptop.Add<OnlineStoreManager>();
    store.promptText = "Use Laptop";
    store.meshRenderer = renderer;
    return store;
}

// A glowing arrow pointing down at the laptop.
rt::SceneObject& MakeArrow(rt::Runtime& runtime, rt::SceneObject& desk, const rt::Vec3& above) {
    rt::SceneObject& arrow = MakeGroup(runtime, &desk, "TutorialArrow", above);
    const rt::Material glow = Paint("coin", 0.4f);
    MakeDecor(runtime, &arrow, "Shaft", {0.0f, 0.2f, 0.0f}, {0.05f, 0.22f, 0.05f}, glow);
    // A square turned on its corner: its lower half is the head.
    rt::SceneObject& head =
        MakeDecor(runtime, &arrow, "Head", {0.0f, 0.07f, 0.0f}, {0.13f, 0.13f, 0.05f}, glow);
    head.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    rt::Minimap::AddMarker(arrow, Palette::Ui("coin"), 26.0f);
    arrow.SetActive(false);
    return arrow;
}

}  // namespace

rt::Result<OnlineStoreManager*> LaptopStore::Build(rt::Runtime& runtime, rt::SceneObject& store,
                                                   const GameHud& hud, rt::SceneObject& player,
                                                   rt::SceneObject* dealer) {
    rt::SceneObject* counter = store.FindPath("Checkout/Counter");
    const auto* counterBox = counter ? counter->Get<rt::BoxCollider>() : nullptr;
    if (!counterBox) {
        return rt::Result<OnlineStoreManager*>::Failure(
            "the store has no counter (\"Checkout/Counter\" with a box collider) to put the laptop beside");
    }
    const rt::Vec3 size{kDeskWidth, counterBox->size.y, counterBox->size.z};
    const rt::Vec3 at = counter->position() - counter->right() * (0.5f * (counterBox->size.x + size.x));
    rt::SceneObject& desk =
        MakeStaticBox(runtime, &store, kDeskName, store.InverseTransformPoint(at), size, Paint("wood"));
    desk.SetRotation(counter->rotation());
    const float top = 0.5f * size.y + 0.5f * kTopThickness;
    MakeDecor(runtime, &desk, "Top", {0.0f, 0.5f * size.y, 0.0f},
              {size.x + 0.04f, kTopThickness, size.z + 0.08f}, Paint("cream"));
    // The customers' side is panelled as the counter's is.
    MakeDecor(runtime, &desk, "Front", {0.0f, -0.05f, -0.5f * size.z - 0.01f}, {size.x - 0.16f, 0.6f, 0.02f},
              Paint("terracotta"));

    OnlineStoreManager& laptop = MakeLaptop(runtime, desk, {0.0f, top, 0.06f});
    laptop.tutorialCanvas = MakeArrow(runtime, desk, {0.0f, top + 0.42f, 0.06f});
    auto& control = laptop.object().Add<InteractControl>();
    control.interactor = player.Get<Interactor>();
    control.interactButton = hud.controls.interact;
    auto& tutorial = laptop.object().Add<LaptopTutorial>();
    tutorial.dealer = dealer;
    tutorial.welcomePanel = OnlineStorePanel::Build(runtime, hud, laptop);
    return &laptop;
}

}  // namespace content
