/*
 * Checks the on-screen layout of two scenes at three phone screen sizes: widgets stay on the
 * screen, controls are large enough, HUD widgets keep clear of each other, and Throw stands apart
 * from Interact. The fixture sets the screen size, loads the scene, switches on the widgets that
 * are normally hidden and forces a layout pass. The tests then compare the resulting screen
 * rectangles, which are in pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "content/FreeModeScene.h"
#include "content/TestRoomScene.h"
#include "content/UiKit.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/OnScreenButton.h"
#include "runtime/ui/OnScreenJoystick.h"
#include "runtime/ui/UiRect.h"
#include "runtime/ui/UiService.h"
#include "tests/content/ContentFixture.h"
#include "tests/content/PhoneScreens.h"

namespace rt::testing {
namespace {

// A press target a thumb can hit on the smallest of them.
constexpr float kMinTarget = 100.0f;
const char* const kHints[] = {"PriceHint", "DustBinHint", "SpeedHint"};

// The parameter is a scene name and an index into kScreens.
class HudLayoutTest : public ContentFixture,
                      public ::testing::WithParamInterface<std::tuple<std::string, int>> {
protected:
    void SetUp() override {
        screen = kScreens[std::get<1>(GetParam())];
        // Set ahead of the load, so the scene comes up at the size under test.
        Screen::SetSize(screen.width, screen.height);
        Load(std::get<0>(GetParam()), 2);
        // Everything a player may see at some point is shown at once, each hint with its holder.
        for (const char* path : {"HUD/Interact", "HUD/Throw", "HUD/Prompt", "HUD/DaySpeed", "Popups/WatchAd",
                                 "Popups/NoInternet", "Popups/AdNotReady"}) {
            // A scene that lacks one of these paths is passed over, which lets both scenes share
            // the list.
            if (SceneObject* hidden = runtime.FindPath(path)) hidden->SetActive(true);
        }
        for (const char* hint : kHints) {
            SceneObject* panel = runtime.FindPath(std::string("Hints/") + hint + "/Panel");
            if (!panel) continue;
            // The holder goes on as well, because an active panel under an inactive parent is
            // still not shown.
            panel->parent()->SetActive(true);
            panel->SetActive(true);
            hintPanels.push_back(panel);
        }
        Frames(1);
        // Laid out once more after the frame, so the rectangles account for everything just
        // switched on.
        UiService::Of(runtime).Layout();
    }

    std::string Where(const SceneObject& object) const {
        return ObjectPath(object) + " at " + ScreenName(screen);
    }

    Resolution screen{};
    // The one-time hints, which share one place: they come one at a time.
    std::vector<const SceneObject*> hintPanels;
};

// Half a pixel of slack on each edge allows for rounding when the layout is scaled to the screen.
TEST_P(HudLayoutTest, EveryWidgetFitsOnTheScreenAndEveryControlTakesAThumb) {
    const ScreenRect bounds{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    int controls = 0;
    runtime.VisitAll(Visit::ActiveOnly, [&](const SceneObject& object) {
        const UiRect* rect = object.Get<UiRect>();
        // Returning true carries the visit on to the next object, so skipped objects must return
        // it too.
        if (!rect || !object.GetInParents<Canvas>()) return true;
        const ScreenRect r = rect->screenRect();
        EXPECT_TRUE(r.x >= bounds.x - 0.5f && r.y >= bounds.y - 0.5f &&
                    r.x + r.width <= bounds.width + 0.5f && r.y + r.height <= bounds.height + 0.5f)
            << Where(object) << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        if (object.Get<Button>() || object.Get<OnScreenButton>() || object.Get<OnScreenJoystick>()) {
            ++controls;
            // The shorter side counts: a control 300 wide and 90 high fails.
            EXPECT_GE(std::min(r.width, r.height), kMinTarget) << Where(object);
        }
        return true;
    });
    // Guards against passing because the visit found few or no controls to measure.
    EXPECT_GE(controls, 4);
}

// Both objects need a UiRect. The shared area must have width and height, so widgets that only
// touch along an edge do not overlap.
bool Overlaps(const SceneObject& a, const SceneObject& b) {
    const ScreenRect overlap = a.Get<UiRect>()->screenRect().Intersect(b.Get<UiRect>()->screenRect());
    return overlap.width > 0.0f && overlap.height > 0.0f;
}

TEST_P(HudLayoutTest, TheWidgetsOfTheHudDoNotCoverEachOther) {
    // The look area lies under the other widgets on purpose.
    std::vector<const SceneObject*> widgets;
    // Only direct children of the HUD are compared, since a widget's own parts lie on top of it by
    // design.
    for (const auto& child : At("HUD").children()) {
        if (child->activeInTree() && child->Get<UiRect>() && child->name() != "LookArea")
            widgets.push_back(child.get());
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        // Starting at i + 1 compares each pair once and no widget with itself.
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            EXPECT_FALSE(Overlaps(*widgets[i], *widgets[j]))
                << Where(*widgets[i]) << " covers " << widgets[j]->name();
        }
        // Hints are checked against the HUD widgets but not against one another, as they share one
        // place.
        for (const SceneObject* hint : hintPanels) {
            EXPECT_FALSE(Overlaps(*widgets[i], *hint)) << Where(*hint) << " covers " << widgets[i]->name();
        }
    }
}

// The distance between two rectangles on the screen, zero when they touch or overlap.
float GapBetween(const ScreenRect& a, const ScreenRect& b) {
    // On each axis at most one of the two differences is positive, and 0 stands in when the spans
    // meet. If b starts 50 to the right of a's right edge and 120 below its bottom, across is 50,
    // down is 120 and the gap is 130.
    const float across = std::max({0.0f, b.x - (a.x + a.width), a.x - (b.x + b.width)});
    const float down = std::max({0.0f, b.y - (a.y + a.height), a.y - (b.y + b.height)});
    return std::hypot(across, down);
}

// A thumb going for Interact while a box is carried does not throw it: a whole button lies between them.
TEST_P(HudLayoutTest, ThrowStandsAButtonsWidthAwayFromInteract) {
    // Turns the button size from the canvas's reference units into pixels, the unit of the
    // measured gap: at a scale of 1.5, 100 units are 150 pixels.
    const float pixelsPerReference = At("HUD").Get<Canvas>()->ScaleFor(
        {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    const float gap = GapBetween(At("HUD/Interact").Get<UiRect>()->screenRect(),
                                 At("HUD/Throw").Get<UiRect>()->screenRect());
    EXPECT_GE(gap, content::ui::kThumbButton * pixelsPerReference - 0.5f) << ScreenName(screen);
}

// Two scenes by three screens make six runs of each test. The name joins scene and screen, and has
// to be unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Combine(::testing::Values(std::string("FreeMode"),
                                                              std::string("TestRoom")),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" +
                                    ScreenName(kScreens[std::get<1>(info.param)]);
                         });

}  // namespace
}  // namespace rt::testing
