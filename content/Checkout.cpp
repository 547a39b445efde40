#include "content/Checkout.h"

#include <cmath>
#include <string>

#include "content/CheckoutScreens.h"
#include "content/Kit.h"
#include "content/Palette.h"
#include "customers/CheckOutCounter.h"
#include "customers/CounterTop.h"
#include "physics/GameLayers.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Layers.h"
#include "runtime/render/MeshRenderer.h"

namespace content {
namespace {

// The top, overhanging the body a little, and the crate on it are this thick and this big.
constexpr float kTopThickness = 0.04f;
const rt::Vec3 kCrateSize{0.4f, 0.22f, 0.44f};

// A place on the counter's surface.
rt::Vec3 OnSurface(const CounterLayout& layout, const rt::Vec2& at) {
    return {at.x, layout.surface, at.y};
}

void MakeBody(rt::Runtime& runtime, rt::SceneObject& counter, const CounterLayout& layout) {
    // The body's own origin is at its middle, half its height above the floor.
    const rt::Vec3& size = layout.size;
    const float top = layout.surface - 0.5f * kTopThickness - 0.5f * size.y;
    MakeDecor(runtime, &counter, "Top", {0.0f, top, 0.0f}, {size.x + 0.1f, kTopThickness, size.z + 0.08f},
              Paint("cream"));
    MakeDecor(runtime, &counter, "Front", {0.0f, -0.05f, -0.5f * size.z - 0.01f},
              {size.x - 0.2f, 0.6f, 0.02f}, Paint("terracotta"));
}

void AppendPart(rt::MeshData& into, const rt::Vec3& centre, const rt::Vec3& size, std::string_view color) {
    rt::Primitives::Append(into, rt::Primitives::Box(size), glm::translate(rt::Mat4(1.0f), centre),
                           Palette::Linear(color));
}

// A grid of keys on a keypad whose top is at `top`, `columns` by `rows` keys `pitch` apart.
void AppendKeys(rt::MeshData& into, const rt::Vec3& top, int columns, int rows, float pitch) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const rt::Vec3 at = top + rt::Vec3((static_cast<float>(column) - 0.5f * (columns - 1)) * pitch,
                                               0.004f, (static_cast<float>(row) - 0.5f * (rows - 1)) * pitch);
            AppendPart(into, at, {0.7f * pitch, 0.008f, 0.7f * pitch}, row == rows - 1 ? "coral" : "white");
        }
    }
}

// The register on the cashier's edge: its body with the cash drawer towards the cashier, the keypad and
// the screen on its post, in one mesh, and the lit screen facing the cashier.
void MakeRegister(rt::Runtime& runtime, rt::SceneObject& stand, const CounterLayout& layout) {
    rt::MeshData body;
    AppendPart(body, {0.0f, 0.05f, 0.0f}, {0.34f, 0.1f, 0.18f}, "ink");
    AppendPart(body, {0.0f, 0.035f, 0.092f}, {0.3f, 0.05f, 0.008f}, "kerb");
    AppendPart(body, {0.0f, 0.035f, 0.098f}, {0.08f, 0.012f, 0.006f}, "white");
    AppendPart(body, {-0.06f, 0.107f, 0.03f}, {0.17f, 0.014f, 0.11f}, "charcoal");
    AppendKeys(body, {-0.06f, 0.114f, 0.03f}, 4, 3, 0.034f);
    AppendPart(body, {0.1f, 0.18f, -0.04f}, {0.035f, 0.16f, 0.035f}, "charcoal");
    AppendPart(body, {0.1f, 0.3f, -0.04f}, {0.17f, 0.11f, 0.03f}, "ink");
    rt::SceneObject& till =
        MakeMeshObject(runtime, &stand, "Register", OnSurface(layout, layout.cashRegister),
                       std::make_shared<const rt::MeshData>(std::move(body)), VertexPaint());
    MakeDecor(runtime, &till, "Screen", {0.1f, 0.3f, -0.023f}, {0.14f, 0.085f, 0.004f},
              Paint("screen", 0.7f));
}

// The card terminal lying by the laptop's end: its body, keys and little screen in one mesh.
void MakeCardTerminal(rt::Runtime& runtime, rt::SceneObject& stand, const CounterLayout& layout) {
    rt::MeshData terminal;
    AppendPart(terminal, {0.0f, 0.015f, 0.0f}, {0.085f, 0.03f, 0.16f}, "charcoal");
    AppendPart(terminal, {0.0f, 0.031f, -0.04f}, {0.065f, 0.004f, 0.05f}, "screen");
    AppendKeys(terminal, {0.0f, 0.03f, 0.03f}, 3, 3, 0.02f);
    MakeMeshObject(runtime, &stand, "CardTerminal", OnSurface(layout, layout.cardTerminal),
                   std::make_shared<const rt::MeshData>(std::move(terminal)), VertexPaint());
}

void MakeScanner(rt::Runtime& runtime, rt::SceneObject& stand, const CounterLayout& layout) {
    const rt::Vec3 size{0.22f, 0.06f, 0.18f};
    const rt::Vec3 at = OnSurface(layout, layout.scanner) + rt::Vec3(0.0f, 0.5f * size.y, 0.0f);
    rt::SceneObject& scanner = MakeDecor(runtime, &stand, "Scanner", at, size, Paint("charcoal"));
    MakeDecor(runtime, &scanner, "Window", {0.0f, 0.031f, 0.0f}, {0.16f, 0.004f, 0.1f}, Paint("coral", 0.6f));
}

// Scanned items drop into the crate on the top, past the scanner.
rt::SceneObject& MakeCrate(rt::Runtime& runtime, rt::SceneObject& stand, const CounterLayout& layout) {
    const rt::Vec3 s = kCrateSize;
    const float wall = 0.02f;
    const rt::Vec3 at = OnSurface(layout, layout.crate);
    rt::SceneObject& crate = MakeGroup(runtime, &stand, "Crate", at);
    auto& renderer = crate.Add<rt::MeshRenderer>();
    renderer.mesh = MergedBoxes({
        {{0.0f, 0.5f * wall, 0.0f}, {s.x, wall, s.z}},
        {{0.0f, 0.5f * s.y, 0.5f * (s.z - wall)}, {s.x, s.y, wall}},
        {{0.0f, 0.5f * s.y, -0.5f * (s.z - wall)}, {s.x, s.y, wall}},
        {{0.5f * (s.x - wall), 0.5f * s.y, 0.0f}, {wall, s.y, s.z}},
        {{-0.5f * (s.x - wall), 0.5f * s.y, 0.0f}, {wall, s.y, s.z}},
    });
    renderer.materials = {Paint("cardboard")};
    return MakeGroup(runtime, &stand, "ScannedItems", at + rt::Vec3(0.0f, 0.5f * s.y, 0.0f));
}

void MakeItemPositions(rt::Runtime& runtime, rt::SceneObject& stand, const CounterLayout& layout,
                       CheckOutCounter& counter) {
    rt::SceneObject& positions = MakeGroup(runtime, &stand, "ItemPositions");
    int index = 0;
    for (const rt::Vec2& at : layout.itemPositions) {
        // Turned to show their fronts to the cashier.
        counter.itemsPositions.emplace_back(MakeGroup(runtime, &positions,
                                                      "Position" + std::to_string(++index),
                                                      OnSurface(layout, at), {0.0f, 180.0f, 0.0f}));
    }
}

// The counter spot faces the counter, in line with the first item position; the rest of the queue lines up
// behind it, turned away from the counter by the queue's turn, and faces its head.
void MakeQueue(rt::Runtime& runtime, rt::SceneObject& stand, const CounterLayout& layout,
               CheckOutCounter& counter) {
    rt::SceneObject& queue = MakeGroup(runtime, &stand, "Queue");
    const rt::Vec3 spot{layout.itemPositions.front().x, 0.0f,
                        -0.5f * layout.size.z - layout.queue.fromCounter};
    // Back along the queue: -X along the counter, turned towards -Z, the aisles.
    const float turn = glm::radians(layout.queue.turn);
    const rt::Vec3 back{-std::cos(turn), 0.0f, -std::sin(turn)};
    for (int i = 0; i < layout.queue.places; ++i) {
        // 180 faces the counter (+Z); -90 faces +X, and turning the line turns the places with it.
        const float yaw = i == 0 ? 180.0f : -90.0f - layout.queue.turn;
        counter.queuPositions.emplace_back(
            MakeGroup(runtime, &queue, "Place" + std::to_string(i + 1),
                      spot + back * (static_cast<float>(i) * layout.queue.spacing), {0.0f, yaw, 0.0f}));
    }
}

}  // namespace

rt::SceneObject& Checkout::Build(rt::Runtime& runtime, rt::SceneObject& root, const StoreLayout& store,
                                 const GameHud& hud) {
    const CounterLayout& layout = store.counter;
    rt::SceneObject& stand = MakeGroup(runtime, &root, "Checkout",
                                       {layout.x, store.floorHeight, 0.5f * store.size.z - layout.fromFront});
    rt::SceneObject& body = MakeStaticBox(runtime, &stand, "Counter", {0.0f, 0.5f * layout.size.y, 0.0f},
                                          layout.size, WithSurface(Paint("wood"), rt::Surface::Wood, 0.8f));
    body.SetLayer(rt::Layers::NameToLayer("Interactable"));
    MakeBody(runtime, body, layout);
    auto& counter = body.Add<CheckOutCounter>();
    counter.promptText = "Hold Counter";
    counter.meshRenderer = body.Get<rt::MeshRenderer>();
    if (hud.controls.interact) counter.interactButton = *hud.controls.interact;
    counter.layerToInteract = GameLayers::AimMask();

    rt::Camera& camera = MakeCamera(runtime, &stand, "CounterCamera", layout.camera.at, layout.camera.turn);
    camera.depth = kCameraDepth;
    camera.fieldOfView = layout.camera.fieldOfView;
    camera.object().SetActive(false);
    counter.counterCamera = camera;

    MakeScanner(runtime, stand, layout);
    MakeRegister(runtime, stand, layout);
    MakeCardTerminal(runtime, stand, layout);
    counter.itemsPositionsAfter.emplace_back(MakeCrate(runtime, stand, layout));
    MakeItemPositions(runtime, stand, layout, counter);
    MakeQueue(runtime, stand, layout, counter);

    auto& top = body.Add<CounterTop>();
    top.counter = counter;
    top.surface = store.floorHeight + layout.surface;

    const CheckoutScreens::Parts screens = CheckoutScreens::Build(runtime, hud);
    if (screens.leaveCounter) counter.leaveCounter = *screens.leaveCounter;
    if (screens.total) counter.totalPriceText = *screens.total;
    return body;
}

}  // namespace content
