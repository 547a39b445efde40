/*
 * Checks where widgets end up on the screen and in what order they are drawn. Tests set anchors,
 * pivots, sizes or scales, choose a screen size, call Layout and compare the resulting rectangles
 * with numbers worked out by hand. The layout is designed for 1920 x 1080, so on a screen 1080
 * high one unit is one pixel unless a canvas matches the width. Sliders, scroll lists and the draw
 * list are checked on the same footing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/ui/ScrollList.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "tests/runtime/ui/UiFixture.h"

namespace rt::testing {
namespace {

class LayoutTest : public UiFixture {};

// The four sides are checked separately, so a failure shows each side that is off. The tolerance
// is for scaled layouts, whose results are not whole numbers.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(LayoutTest, AnchorsAndPivotPlaceWidgetsOnNarrowAndWideScreens) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        ScreenRect at1920, at2400;
    };
    // A widget sits at anchor * parent size + position - pivot * own size. For the top right
    // corner at 1920 that is 1920 - 20 - 300 = 1600 across and 0 + 20 - 0 = 20 down. Where the
    // anchors differ, size is added to the span between them: the bottom strip is 1920 - 40 = 1880
    // wide.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {860, 490, 200, 100},
         {1100, 490, 200, 100}},
        {"top right corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {-20, 20},
         {300, 80},
         {1600, 20, 300, 80},
         {2080, 20, 300, 80}},
        {"bottom left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {100, -50},
         {250, 250},
         {100, 780, 250, 250},
         {100, 780, 250, 250}},
        {"bottom strip stretched with margins",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {-40, 120},
         {20, 950, 1880, 120},
         {20, 950, 2360, 120}},
        {"stretched over everything",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 1920, 1080},
         {0, 0, 2400, 1080}},
    };
    SceneObject& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRect& rect = runtime.CreateObject(c.name, &canvas).Add<UiRect>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.size = c.size;
        // Both screens are 1080 high, so the scale stays the same and only the anchors move or
        // stretch the widgets. Layout runs again after each change of size, before the rectangle
        // is read.
        Screen::SetSize(1920, 1080);
        ui.Layout();
        ExpectRect(rect.screenRect(), c.at1920);
        Screen::SetSize(2400, 1080);
        ui.Layout();
        ExpectRect(rect.screenRect(), c.at2400);
    }
}

TEST_F(LayoutTest, ChildrenAreLaidOutInsideTheirParentAndEverythingScalesWithTheScreenHeight) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& panel = MakeWidget("Panel", canvas, {300, 150}, {600, 300});
    UiRect& inset = runtime.CreateObject("Inset", &panel).Add<UiRect>();
    inset.Stretch();
    // With stretched anchors a negative size is a margin, 20 on each side here, as the pivot is in
    // the middle.
    inset.size = {-40, -40};
    // 720 / 1080 is 2/3, so the panel's 300, 150, 600, 300 become 200, 100, 400, 200. The inset's
    // margin of 20 becomes 40/3, about 13.3, which is why its expected values are fractions.
    Screen::SetSize(1280, 720);
    ui.Layout();
    ExpectRect(panel.Get<UiRect>()->screenRect(), {200, 100, 400, 200});
    ExpectRect(inset.screenRect(), {200 + 40 / 3.0f, 100 + 40 / 3.0f, 400 - 80 / 3.0f, 200 - 80 / 3.0f});
}

TEST_F(LayoutTest, AWidgetsOwnScaleShrinksItAboutItsPivotWithWhatItHolds) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& panel = MakeWidget("Panel", canvas, {300, 150}, {600, 300});
    panel.Get<UiRect>()->pivot = {0.5f, 0.5f};
    // With the pivot in the middle, (600, 300) is the panel's centre, so its unscaled rectangle is
    // still 300, 150, 600, 300.
    panel.Get<UiRect>()->anchoredPosition = {600, 300};
    UiRect& inset = runtime.CreateObject("Inset", &panel).Add<UiRect>();
    inset.Stretch();
    inset.size = {-60, -60};
    Text& label = runtime.CreateObject("Label", &panel).Add<Text>();
    label.object().Add<UiRect>().Stretch();
    label.text = "Buy";
    // At this height the canvas adds no scale of its own, so the factor 0.5 below comes from the
    // panel alone.
    Screen::SetSize(1920, 1080);
    panel.SetLocalScale(Vec3(0.5f));
    ui.Layout();
    // Halved about (600, 300), the panel runs from 600 - 150 = 450 and 300 - 75 = 225. The inset's
    // margin of 30 shrinks to 15 with it, giving 465 and 240.
    ExpectRect(panel.Get<UiRect>()->screenRect(), {450, 225, 300, 150});
    ExpectRect(inset.screenRect(), {465, 240, 270, 120});
    const auto& drawn = ui.BuildDrawList();
    const auto text = std::ranges::find_if(drawn, [](const UiDrawItem& item) { return item.text; });
    // The item is read through the iterator below, so the test has to stop here if no text was
    // drawn.
    ASSERT_NE(text, drawn.end());
    EXPECT_FLOAT_EQ(text->scale, 0.5f) << "the label's letters shrink too";
}

TEST_F(LayoutTest, MatchingTheWidthScalesByTheScreenWidth) {
    SceneObject& canvas = MakeCanvas("Canvas");
    // At 0 the scale comes from the width alone: 2400 / 1920 = 1.25 makes 200 x 100 into 250 x
    // 125. By height it would be 1 and the widget would keep its size.
    canvas.Get<Canvas>()->matchWidthOrHeight = 0.0f;
    SceneObject& widget = MakeWidget("Widget", canvas, {0, 0}, {200, 100});
    Screen::SetSize(2400, 1080);
    ui.Layout();
    ExpectRect(widget.Get<UiRect>()->screenRect(), {0, 0, 250, 125});
}

TEST_F(LayoutTest, SliderPartsFollowTheValue) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& bar = MakeWidget("Slider", canvas, {100, 100}, {1000, 40});
    Slider& slider = bar.Add<Slider>();
    UiRect& fill = runtime.CreateObject("Fill", &bar).Add<UiRect>();
    fill.Stretch();
    UiRect& handle = runtime.CreateObject("Handle", &bar).Add<UiRect>();
    handle.size = {20, 40};
    // The slider is told which rectangles are its parts; being its children is not what this test
    // relies on.
    slider.fill = &fill;
    slider.handle = &handle;
    slider.maxValue = 10;
    // 2.5 of 10 is a quarter, so the fill is 250 of the bar's 1000 wide and the handle's centre
    // lies at 100 + 250 = 350.
    slider.SetValue(2.5f);
    ui.Layout();
    ExpectRect(fill.screenRect(), {100, 100, 250, 40});
    EXPECT_NEAR(handle.screenRect().centre().x, 350, 1e-3f);
}

TEST_F(LayoutTest, AScrollListStacksItsActiveRowsFromTheTop) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& viewport = MakeWidget("List", canvas, {100, 100}, {400, 300});
    viewport.Add<ScrollList>().spacing = 10;
    std::vector<UiRect*> rows;
    for (int i = 0; i < 3; ++i) {
        UiRect& row = runtime.CreateObject("Row" + std::to_string(i), &viewport).Add<UiRect>();
        // The anchors stretch the row across the list, and a width of 0 adds nothing to that span,
        // so the row is as wide as the list, 400.
        row.anchorMin = {0, 0};
        row.anchorMax = {1, 0};
        row.size = {0, 50.0f + 10.0f * i};
        rows.push_back(&row);
    }
    // An inactive row takes up neither its height nor a gap. The third row therefore starts at 100
    // + 50 + 10 = 160, and the content is 50 + 10 + 70 = 130 high.
    rows[1]->object().SetActive(false);
    ui.Layout();
    ExpectRect(rows[0]->screenRect(), {100, 100, 400, 50});
    ExpectRect(rows[2]->screenRect(), {100, 160, 400, 70});
    EXPECT_EQ(viewport.Get<ScrollList>()->contentHeight(), 130.0f);
}

TEST_F(LayoutTest, TheDrawListGoesFromTheBottomUp) {
    // The upper canvas is made first, so the expected order can come only from the sort orders and
    // not from the order of creation.
    SceneObject& top = MakeCanvas("Top", 2);
    MakeWidget("TopPanel", top, {0, 0}, {100, 100});
    SceneObject& bottom = MakeCanvas("Bottom", 1);
    SceneObject& list = MakeWidget("List", bottom, {0, 0}, {400, 200});
    list.Add<ScrollList>();
    SceneObject& row = MakeWidget("Row", list, {0, 0}, {400, 100});
    row.Add<Text>().text = "Milk";
    MakeWidget("Later", bottom, {0, 0}, {50, 50});
    std::vector<std::string> order;
    for (const UiDrawItem& item : ui.BuildDrawList()) {
        // An item carries either an image or a text. The cast gives both branches one common type,
        // so the name can be read the same way from either.
        const Component& widget = item.image ? static_cast<const Component&>(*item.image) : *item.text;
        order.push_back(widget.object().name() + (item.text ? ":text" : ""));
    }
    // Within a canvas a widget is followed by its children before its next sibling, and an image
    // comes before the text on the same object.
    EXPECT_EQ(order, (std::vector<std::string>{"List", "Row", "Row:text", "Later", "TopPanel"}));
    const auto& items = ui.BuildDrawList();
    // The row is clipped to the list that holds it. The widget after the list is back to the whole
    // screen, so the clip must not carry over to siblings.
    ExpectRect(items[1].clip, {0, 0, 400, 200});
    ExpectRect(items[3].clip, {0, 0, 1920, 1080});
}

}  // namespace
}  // namespace rt::testing
