#include "content/Checkout.h"

#include <string>

#include "content/CheckoutScreens.h"
#include "content/Kit.h"
#include "customers/CheckOutCounter.h"
#include "customers/CounterTop.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Layers.h"
#include "runtime/render/MeshRenderer.h"

namespace content {
namespace {

// The counter's centre in the store, from its middle across and from the front wall in.
constexpr float kCounterX = 4.6f;
constexpr float kCounterFromFront = 2.6f;
const rt::Vec3 kCounterSize{2.4f, 1.0f, 0.8f};
constexpr float kTopThickness = 0.04f;
// The top overhangs the body a little; its surface is where items rest.
constexpr float kSurface = 1.02f;

// From the cashier's side, above and behind the top, looking down over it at the customer.
const rt::Vec3 kCameraAt{0.3f, 2.25f, 1.5f};
const rt::Vec3 kCameraTurn{-32.0f, 0.0f, 0.0f};
constexpr float kCameraFieldOfView = 58.0f;

// Item positions on the top, in laying-out order: the middle of the front row first, so that a lone item
// (a television) lies in the middle; the back row is nearer the cashier.
const rt::Vec2 kItemPositions[] = {{-0.35f, -0.16f}, {-0.8f, -0.16f}, {0.1f, -0.16f},
                                   {-0.35f, 0.2f},   {-0.8f, 0.2f},   {0.1f, 0.2f}};
// Scanned items drop into the crate at the top's right end, past the scanner.
const rt::Vec3 kCrateAt{0.95f, kSurface, 0.02f};
const rt::Vec3 kCrateSize{0.4f, 0.22f, 0.44f};
const rt::Vec3 kScannerAt{0.45f, kSurface + 0.03f, 0.08f};

// The counter spot faces the counter; the rest of the queue lines up along the customers' side and faces
// its head. From the customers' face of the counter to the counter spot, and between places:
constexpr float kQueueFromCounter = 0.6f;
constexpr float kQueueSpacing = 0.9f;

void MakeBody(rt::Runtime& runtime, rt::SceneObject& counter) {
    // The body's own origin is at its middle, half its height above the floor.
    const float top = kSurface - 0.5f * kTopThickness - 0.5f * kCounterSize.y;
    MakeDecor(runtime, &counter, "Top", {0.0f, top, 0.0f},
              {kCounterSize.x + 0.1f, kTopThickness, kCounterSize.z + 0.08f}, Paint("cream"));
    MakeDecor(runtime, &counter, "Front", {0.0f, -0.05f, -0.5f * kCounterSize.z - 0.01f},
              {kCounterSize.x - 0.2f, 0.6f, 0.02f}, Paint("terracotta"));
}

void MakeScanner(rt::Runtime& runtime, rt::SceneObject& stand) {
    rt::SceneObject& scanner =
        MakeDecor(runtime, &stand, "Scanner", kScannerAt, {0.22f, 0.06f, 0.18f}, Paint("charcoal"));
    MakeDecor(runtime, &scanner, "Window", {0.0f, 0.031f, 0.0f}, {0.16f, 0.004f, 0.1f}, Paint("coral", 0.6f));
}

rt::SceneObject& MakeCrate(rt::Runtime& runtime, rt::SceneObject& stand) {
    const rt::Vec3 s = kCrateSize;
    const float wall = 0.02f;
    rt::SceneObject& crate = MakeGroup(runtime, &stand, "Crate", kCrateAt);
    auto& renderer = crate.Add<rt::MeshRenderer>();
    renderer.mesh = MergedBoxes({
        {{0.0f, 0.5f * wall, 0.0f}, {s.x, wall, s.z}},
        {{0.0f, 0.5f * s.y, 0.5f * (s.z - wall)}, {s.x, s.y, wall}},
        {{0.0f, 0.5f * s.y, -0.5f * (s.z - wall)}, {s.x, s.y, wall}},
        {{0.5f * (s.x - wall), 0.5f * s.y, 0.0f}, {wall, s.y, s.z}},
        {{-0.5f * (s.x - wall), 0.5f * s.y, 0.0f}, {wall, s.y, s.z}},
    });
    renderer.materials = {Paint("cardboard")};
    return MakeGroup(runtime, &stand, "ScannedItems", kCrateAt + rt::Vec3(0.0f, 0.5f * s.y, 0.0f));
}

void MakeItemPositions(rt::Runtime& runtime, rt::SceneObject& stand, CheckOutCounter& counter) {
    rt::SceneObject& positions = MakeGroup(runtime, &stand, "ItemPositions");
    int index = 0;
    for (const rt::Vec2& at : kItemPositions) {
        // Turned to show their fronts to the cashier.
        counter.itemsPositions.emplace_back(MakeGroup(runtime, &positions,
                                                      "Position" + std::to_string(++index),
                                                      {at.x, kSurface, at.y}, {0.0f, 180.0f, 0.0f}));
    }
}

void MakeQueue(rt::Runtime& runtime, rt::SceneObject& stand, CheckOutCounter& counter) {
    rt::SceneObject& queue = MakeGroup(runtime, &stand, "Queue");
    const float spotX = kItemPositions[0].x;
    const float z = -0.5f * kCounterSize.z - kQueueFromCounter;
    for (int i = 0; i < Checkout::kQueuePlaces; ++i) {
        const float x = spotX - static_cast<float>(i) * kQueueSpacing;
        // 180 faces the counter (+Z), -90 the head of the queue (+X).
        const float yaw = i == 0 ? 180.0f : -90.0f;
        counter.queuPositions.emplace_back(
            MakeGroup(runtime, &queue, "Place" + std::to_string(i + 1), {x, 0.0f, z}, {0.0f, yaw, 0.0f}));
    }
}

}  // namespace

rt::SceneObject& Checkout::Build(rt::Runtime& runtime, rt::SceneObject& root, const StoreLayout& store,
                                 const GameHud& hud) {
    rt::SceneObject& stand = MakeGroup(
        runtime, &root, "Checkout", {kCounterX, store.floorHeight, 0.5f * store.size.z - kCounterFromFront});
    rt::SceneObject& body = MakeStaticBox(runtime, &stand, "Counter", {0.0f, 0.5f * kCounterSize.y, 0.0f},
                                          kCounterSize, Paint("wood"));
    body.SetLayer(rt::Layers::NameToLayer("Interactable"));
    MakeBody(runtime, body);
    auto& counter = body.Add<CheckOutCounter>();
    counter.promptText = "Hold Counter";
    counter.meshRenderer = body.Get<rt::MeshRenderer>();
    if (hud.controls.interact) counter.interactButton = *hud.controls.interact;
    counter.layerToInteract = rt::Layers::Mask({"Interactable"});

    rt::Camera& camera = MakeCamera(runtime, &stand, "CounterCamera", kCameraAt, kCameraTurn);
    camera.depth = kCameraDepth;
    camera.fieldOfView = kCameraFieldOfView;
    camera.object().SetActive(false);
    counter.counterCamera = camera;

    MakeScanner(runtime, stand);
    counter.itemsPositionsAfter.emplace_back(MakeCrate(runtime, stand));
    MakeItemPositions(runtime, stand, counter);
    MakeQueue(runtime, stand, counter);

    auto& top = body.Add<CounterTop>();
    top.counter = counter;
    top.surface = store.floorHeight + kSurface;

    const CheckoutScreens::Parts screens = CheckoutScreens::Build(runtime, hud);
    if (screens.leaveCounter) counter.leaveCounter = *screens.leaveCounter;
    if (screens.total) counter.totalPriceText = *screens.total;
    return body;
}

}  // namespace content
