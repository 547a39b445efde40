// Per-frame cost of the user interface on a busy screen: about 200 widgets (a scrolling list of 40 rows
// with a button, a label and a price each, a panel of buttons and the on-screen controls), and of a
// minimap that scrolls its street plan and turns its heading arrow under a walking player, and of
// painting such a plan through the painter.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "runtime/core/Runtime.h"
#include "runtime/core/Screen.h"
#include "runtime/input/InputService.h"
#include "runtime/render/OffscreenUiFrame.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LookArea.h"
#include "runtime/ui/Minimap.h"
#include "runtime/ui/OnScreenButton.h"
#include "runtime/ui/OnScreenJoystick.h"
#include "runtime/ui/Pictures.h"
#include "runtime/ui/ScrollList.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiRect.h"
#include "runtime/ui/UiService.h"

namespace {

using rt::SceneObject;
using rt::Vec2;

// With both anchors and the pivot at zero, `corner` is a plain offset from the parent's own zero
// corner and `size` does not depend on the parent. The coordinates in BuildScreen can therefore be
// added up level by level.
SceneObject& Widget(rt::Runtime& runtime, const std::string& name, SceneObject& parent, Vec2 corner,
                    Vec2 size) {
    SceneObject& object = runtime.CreateObject(name, &parent);
    rt::UiRect& rect = object.Add<rt::UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
    rect.anchoredPosition = corner;
    rect.size = size;
    return object;
}

// The stretched rectangle makes the text cover its parent, so a label needs no size of its own.
void Label(rt::Runtime& runtime, SceneObject& parent, const std::string& text) {
    SceneObject& label = runtime.CreateObject("Label", &parent);
    label.Add<rt::UiRect>().Stretch();
    label.Add<rt::Text>().text = text;
}

// Builds two canvases, with the store's sorted above the controls. The calls here make 218
// widgets: five for each of the 40 rows, two for each of the six tabs, the four controls, the
// panel and the list. Changing these counts makes the figures incomparable with earlier runs.
void BuildScreen(rt::Runtime& runtime) {
    SceneObject& controls = runtime.CreateObject("Controls");
    controls.Add<rt::Canvas>();
    Widget(runtime, "Look", controls, {960, 0}, {960, 1080}).Add<rt::Image>();
    Widget(runtime, "Stick", controls, {100, 680}, {300, 300}).Add<rt::OnScreenJoystick>();
    controls.FindChild("Stick")->Add<rt::Image>();
    for (const char* name : {"Interact", "Throw"}) {
        SceneObject& button =
            Widget(runtime, name, controls, {1600, name[0] == 'I' ? 700.0f : 900.0f}, {150, 150});
        button.Add<rt::Image>();
        button.Add<rt::OnScreenButton>().buttonName = name;
    }

    SceneObject& store = runtime.CreateObject("Store");
    store.Add<rt::Canvas>().sortOrder = 1;
    SceneObject& panel = Widget(runtime, "Panel", store, {300, 100}, {1300, 880});
    panel.Add<rt::Image>();
    SceneObject& list = Widget(runtime, "List", panel, {20, 100}, {1260, 760});
    list.Add<rt::Image>();
    list.Add<rt::ScrollList>().spacing = 8;
    for (int i = 0; i < 40; ++i) {
        // Every row gets the same corner because stacking them is left to the list. At 120 high
        // with gaps of 8, the 40 rows need 5,112 units against the list's 760, so there is plenty
        // to scroll.
        SceneObject& row = Widget(runtime, "Row" + std::to_string(i), list, {0, 0}, {1260, 120});
        row.Add<rt::Image>();
        Label(runtime, row, "Product " + std::to_string(i));
        SceneObject& price = Widget(runtime, "Price", row, {700, 20}, {200, 80});
        price.Add<rt::Text>().text = "$" + std::to_string(5 + i);
        SceneObject& add = Widget(runtime, "Add", row, {1000, 20}, {220, 80});
        add.Add<rt::Image>();
        add.Add<rt::Button>();
        Label(runtime, add, "Add to cart");
    }
    for (int i = 0; i < 6; ++i) {
        // Tabs are 200 apart and 180 wide, which leaves gaps of 20. The last runs from 1020 to
        // 1200, inside the panel's 1300, and their lower edge at 80 stays clear of the list at
        // 100.
        SceneObject& button =
            Widget(runtime, "Tab" + std::to_string(i), panel, {20.0f + 200.0f * i, 20}, {180, 60});
        button.Add<rt::Image>();
        button.Add<rt::Button>();
        Label(runtime, button, "Tab");
    }
}

// The screen shared by the layout, hit test, scrolling and draw list benchmarks. `ui` and `input`
// are references obtained from `runtime`, so `runtime` has to stay declared before them. The
// constructor's body runs after all the members are set up, and it sets the screen size before it
// builds any widget.
struct Screen {
    Screen() {
        rt::Screen::SetSize(1920, 1080);
        BuildScreen(runtime);
        for (const auto& root : runtime.roots()) widgets += root->GetAllInChildren<rt::UiRect>().size();
    }
    rt::Runtime runtime;
    rt::UiService& ui = rt::UiService::Of(runtime);
    rt::InputService& input = rt::InputService::Of(runtime);
    std::size_t widgets = 0;
};

// Nothing changes between passes, so this is the cost of laying out a screen that stands still.
void BM_Layout(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.ui.Layout();
    state.counters["widgets"] = static_cast<double>(screen.widgets);
}
BENCHMARK(BM_Layout);

// Layout and one hit test, as a frame with a press does.
void BM_LayoutAndHitTest(benchmark::State& state) {
    Screen screen;
    // The point lies in the list, which spans 320 to 1580 across and 200 to 960 down, and also
    // over the look area of the canvas beneath. The test therefore has candidates on both
    // canvases.
    for (auto _ : state) benchmark::DoNotOptimize(screen.ui.HitTest({1400, 500}));
    state.counters["widgets"] = static_cast<double>(screen.widgets);
}
BENCHMARK(BM_LayoutAndHitTest);

// Whole frames of the runtime with a finger dragging the list up and down.
void BM_FrameWhileScrolling(benchmark::State& state) {
    Screen screen;
    // The pointer is moved before it is pressed so that the press lands on the list. At 800 across
    // it is left of the prices and buttons in the rows. It is not released, so every frame belongs
    // to one long drag.
    screen.input.PointerMove({800, 600});
    screen.input.PointerDown();
    float y = 600;
    float step = -10;
    for (auto _ : state) {
        // The turn happens one step past the limit: y goes 300, 290, then back to 300. That step
        // must bring y inside the limits again, or the next pass would flip the direction once
        // more and the drag would stick at the edge.
        if (y < 300 || y > 900) step = -step;
        y += step;
        screen.input.PointerMove({800, y});
        screen.runtime.RunFrame(1.0f / 60.0f);
    }
    state.counters["widgets"] = static_cast<double>(screen.widgets);
}
BENCHMARK(BM_FrameWhileScrolling);

void BM_DrawList(benchmark::State& state) {
    Screen screen;
    std::size_t items = 0;
    for (auto _ : state) items = screen.ui.BuildDrawList().size();
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_DrawList);

// Whole frames with the HUD's minimap alone: a plan under it, a dozen markers around, and the player
// walking a circle and turning.
void BM_MinimapFrame(benchmark::State& state) {
    // The size is static state outside the runtime, so each benchmark that depends on it sets it
    // before building its widgets.
    rt::Screen::SetSize(2400, 1080);
    rt::Runtime runtime;
    SceneObject& hud = runtime.CreateObject("HUD");
    hud.Add<rt::Canvas>();
    SceneObject& map = Widget(runtime, "Minimap", hud, {2030, 58}, {300, 300});
    map.Add<rt::Image>().picture = "street";
    auto& minimap = map.Add<rt::Minimap>();
    // The player circles at 20 from the origin, so a radius of 30 around it reaches 50 at most and
    // stays inside the plan, which extends to 90 on each side.
    minimap.worldRadius = 30.0f;
    minimap.planMin = Vec2(-90.0f);
    minimap.planMax = Vec2(90.0f);
    SceneObject& player = runtime.CreateObject("Player");
    minimap.target = player;
    constexpr int kMarkers = 12;
    for (int i = 0; i < kMarkers; ++i) {
        SceneObject& marked = runtime.CreateObject("Marked" + std::to_string(i));
        // The markers lie on a line from (-20, 10) to (24, -12) in x and z. As the player circles,
        // their distances change: from (20, 0) the first is about 41 away and the last about 13.
        marked.SetPosition(
            {4.0f * static_cast<float>(i) - 20.0f, 0.0f, 10.0f - 2.0f * static_cast<float>(i)});
        rt::Minimap::AddMarker(marked, {1, 0.8f, 0.2f, 1});
    }
    float turn = 0.0f;
    for (auto _ : state) {
        // A step of 0.01 radians moves the player 0.2 units a frame, so a full circle takes about
        // 628 frames. The heading is converted because the Euler angles are given in degrees.
        turn += 0.01f;
        player.SetPosition({20.0f * std::cos(turn), 0.0f, 20.0f * std::sin(turn)});
        player.SetEulerAngles({0.0f, glm::degrees(turn), 0.0f});
        runtime.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(rt::UiService::Of(runtime).BuildDrawList().size());
    }
    state.counters["markers"] = kMarkers;
}
BENCHMARK(BM_MinimapFrame);

// A plan of as many shapes as the street's (slabs, markings, blocks with outlines, trees, the store, the
// bay), seen through a minimap's window of it, and the turned heading arrow over it: the painting a
// frame of the HUD's map costs.
std::vector<rt::PictureShape> BenchPlan() {
    const rt::Vec4 colour{0.5f, 0.6f, 0.4f, 1.0f};
    // Coordinates are fractions of the plan, and this first rectangle covers all of it as the
    // ground for the others. The list comes to 50 shapes: 1, 16, 20, 12 and the final polygon.
    std::vector<rt::PictureShape> plan{rt::PictureShape::Rect(Vec2(0.0f), Vec2(1.0f), colour)};
    for (int i = 0; i < 16; ++i) {
        const float x = static_cast<float>(i) / 16.0f;
        plan.push_back(rt::PictureShape::Rect({x, 0.59f}, {x + 0.02f, 0.6f}, colour));
    }
    for (int i = 0; i < 20; ++i) {
        const Vec2 at(0.05f * static_cast<float>(i), 0.3f + 0.02f * static_cast<float>(i % 5));
        plan.push_back(rt::PictureShape::Rect(at, at + Vec2(0.07f, 0.06f), colour, 0.005f));
    }
    for (int i = 0; i < 12; ++i) {
        plan.push_back(rt::PictureShape::Circle({0.08f * static_cast<float>(i), 0.45f}, 0.007f, colour));
    }
    plan.push_back(
        rt::PictureShape::Polygon({{0.52f, 0.53f}, {0.55f, 0.53f}, {0.55f, 0.54f}, {0.52f, 0.54f}}, colour));
    return plan;
}

void BM_PaintMinimapPlan(benchmark::State& state) {
    const std::vector<rt::PictureShape> plan = BenchPlan();
    // The arrow is notched at the tail, at (0.5, 0.7), so its whole outline is concave. Cut along
    // the middle it becomes two triangles, which are convex.
    const std::vector<rt::PictureShape> arrow{
        rt::PictureShape::Polygon({{0.5f, 0.1f}, {0.5f, 0.7f}, {0.2f, 0.9f}}, {1, 1, 1, 1}),
        rt::PictureShape::Polygon({{0.5f, 0.1f}, {0.8f, 0.9f}, {0.5f, 0.7f}}, {1, 1, 1, 1})};
    rt::OffscreenUiFrame frame(2400, 1080);
    int vertices = 0;
    float turn = 0.0f;
    for (auto _ : state) {
        turn += 0.01f;
        rt::UiPainter painter = frame.Begin();
        // The clip is exactly the map's rectangle, 300 by 300 from (2030, 58), and is popped
        // before the frame ends so that pushes and pops stay paired.
        painter.PushClip({2030, 58}, {2330, 358});
        painter.DrawPicture(plan, {{2030, 58}, {300, 300}, {0.4f, 0.4f}, {0.73f, 0.73f}}, rt::Vec4(1.0f));
        // The arrow's 44 by 44 square is centred on the map: 2158 + 22 and 2030 + 150 both give
        // 2180, and 186 + 22 and 58 + 150 both give 208.
        painter.DrawPicture(arrow, {{2158, 186}, {44, 44}, Vec2(0.0f), Vec2(1.0f), turn}, rt::Vec4(1.0f));
        painter.PopClip();
        vertices = frame.End();
    }
    state.counters["shapes"] = static_cast<double>(plan.size() + arrow.size());
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_PaintMinimapPlan);

}  // namespace
