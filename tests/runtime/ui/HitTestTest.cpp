/*
 * Checks which widget a point on the screen belongs to and what a press there does. Tests build
 * canvases and widgets with the UI fixture, then tap, press or move the pointer, and read click
 * counters, the UI's own hit test or the input state. Covered are stacking order, shielding,
 * disabled parts, labels, clipping in scroll lists and clicks sent by code. Positions are in
 * screen units with y running down.
 */
#include <gtest/gtest.h>

#include "runtime/input/Input.h"
#include "runtime/ui/ScrollList.h"
#include "runtime/ui/Text.h"
#include "tests/runtime/ui/UiFixture.h"

namespace rt::testing {
namespace {

class HitTestTest : public UiFixture {
protected:
    // Two buttons of the same place, A made first, on their own canvases when asked.
    void MakeTwoButtons(int orderA, int orderB, bool ownCanvases) {
        SceneObject& canvasA = MakeCanvas("CanvasA", orderA);
        // Without canvases of their own both buttons share A's canvas, and orderB plays no part; B
        // is then simply the later sibling.
        SceneObject& canvasB = ownCanvases ? MakeCanvas("CanvasB", orderB) : canvasA;
        a = &MakeButton("A", canvasA, {100, 100}, {200, 100}, &clicksA);
        b = &MakeButton("B", canvasB, {100, 100}, {200, 100}, &clicksB);
    }

    Button* a = nullptr;
    Button* b = nullptr;
    // The buttons are given the addresses of these counters, so they are members and live as long
    // as the fixture.
    int clicksA = 0;
    int clicksB = 0;
};

TEST_F(HitTestTest, ThePressGoesToTheTopmostWidgetOfTheTopmostCanvas) {
    struct Case {
        const char* name;
        int orderA, orderB;
        bool ownCanvases;
        bool aOnTop;
    };
    // Both buttons cover the same place and B is made later in each case, so B wins ties. Only a
    // higher sortOrder on A's canvas turns that round.
    const Case cases[] = {
        {"later sibling on top", 0, 0, false, false},
        {"higher sortOrder on top although made first", 1, 0, true, true},
        {"equal sortOrder: the canvas that went live later", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTwoButtons(c.orderA, c.orderB, c.ownCanvases);
        Tap({150, 150});
        EXPECT_EQ(clicksA, c.aOnTop ? 1 : 0);
        EXPECT_EQ(clicksB, c.aOnTop ? 0 : 1);
        // The old buttons would lie under the tap of the next case, so everything is destroyed and
        // a frame is run for the destruction to take effect.
        for (const auto& root : runtime.roots()) runtime.Destroy(*root);
        Frames(1);
        clicksA = clicksB = 0;
    }
}

TEST_F(HitTestTest, APanelAboveAWidgetShieldsIt) {
    SceneObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvas, {100, 100}, {200, 100}, &clicks);
    SceneObject& panel = MakeWidget("Panel", canvas, {0, 0}, {500, 500});
    // Only the colour's alpha is changed; the image stays enabled, and that is what makes the
    // panel count in the hit test.
    panel.Get<Image>()->color.a = 0.0f;
    Tap({150, 150});
    EXPECT_EQ(clicks, 0) << "a transparent panel still covers";
    EXPECT_EQ(ui.HitTest({150, 150}), &panel);
    panel.SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, HiddenWidgetsAndDisabledCanvasesTakeNoPresses) {
    SceneObject& back = MakeCanvas("Back");
    int backClicks = 0;
    MakeButton("Button", back, {100, 100}, {200, 100}, &backClicks);
    SceneObject& front = MakeCanvas("Front", 5);
    int frontClicks = 0;
    Button& cover = MakeButton("Cover", front, {100, 100}, {200, 100}, &frontClicks);

    // Disabling the canvas takes its widgets out of the hit test although their objects stay
    // active, so the press reaches the button on the canvas below.
    front.Get<Canvas>()->SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 1);

    front.Get<Canvas>()->SetEnabled(true);
    // Now the canvas is live again and only the cover's image is off. The button component is
    // still enabled, yet it gets no press.
    cover.object().Get<Image>()->SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(backClicks, 2) << "a widget without a live image is not hit";

    // With the cover's image off and the back canvas inactive nothing is left at this point, so
    // the hit test gives null and the count stays at 2.
    back.SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(backClicks, 2);
    EXPECT_EQ(ui.HitTest({150, 150}), nullptr);
}

TEST_F(HitTestTest, LabelsDoNotBlockTheirButton) {
    SceneObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& button = MakeButton("Button", canvas, {100, 100}, {200, 100}, &clicks);
    SceneObject& label = MakeWidget("Label", button.object(), {0, 0}, {200, 100}, false);
    label.Add<Text>().text = "Buy";
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    // The label becomes the topmost hit at this point. The press target is then looked for from
    // there upwards, to the button that holds the label.
    label.Get<Text>()->raycastTarget = true;
    EXPECT_EQ(ui.PressTargetAt({150, 150}), &button.object()) << "a hit label hands the press to its button";
}

TEST_F(HitTestTest, APressOnAWidgetIsNoTapOnTheWorld) {
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeWidget("Panel", canvas, {100, 100}, {200, 100});
    Press({150, 150});
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_TRUE(Input::PressConsumedByUi());
    EXPECT_TRUE(Input::PointerOverUi());
    Frames(1);
    EXPECT_FALSE(Input::PressConsumedByUi()) << "only in the frame of the press";
    Release();
    // This point is outside the panel, which covers 100 to 300 across and 100 to 200 down, so the
    // press belongs to the world.
    Press({900, 900});
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_FALSE(Input::PressConsumedByUi());
    EXPECT_FALSE(Input::PointerOverUi());
    // The pointer is still held down as it moves onto the panel. Being over the UI follows the
    // present position, while capture depends on where the press began.
    MoveTo({150, 150});
    EXPECT_TRUE(Input::PointerOverUi());
    EXPECT_FALSE(input.PointerCapturedByUi()) << "the press began on the world";
}

TEST_F(HitTestTest, ScrollListsClipTheirRows) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& list = MakeWidget("List", canvas, {100, 100}, {400, 200});
    list.Add<ScrollList>();
    // The row reaches from 100 down to 600, but the list ends at 300. The point at 350 is inside
    // the row's own rectangle and is still no hit.
    SceneObject& row = MakeWidget("Row", list, {0, 0}, {400, 500});
    EXPECT_EQ(ui.HitTest({150, 250}), &row);
    EXPECT_EQ(ui.HitTest({150, 350}), nullptr) << "the part below the visible area";
}

TEST_F(HitTestTest, ClickTapsTheCentreOfAWidgetAndSaysWhyItCannot) {
    SceneObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& button = MakeButton("Buy", canvas, {100, 100}, {200, 100}, &clicks);
    // The centre is (100 + 200 / 2, 100 + 100 / 2), which is (200, 150).
    EXPECT_EQ(ui.ClickPoint(button.object()).value(), Vec2(200, 150));
    ASSERT_TRUE(ui.Click(button.object()));
    Frames(2);
    EXPECT_EQ(clicks, 1);

    // The popup covers 150 to 250 by 120 to 180 and so the button's centre. The button's corners
    // stay free, but the click goes to the centre and is refused.
    SceneObject& popup = MakeWidget("Popup", canvas, {150, 120}, {100, 60});
    const Status covered = ui.Click(button.object());
    EXPECT_FALSE(covered);
    EXPECT_NE(covered.error().find("covered by \"Canvas/Popup\""), std::string::npos) << covered.error();

    // The popup is taken away first, so that the next error can come only from the canvas.
    popup.SetActive(false);
    canvas.Get<Canvas>()->SetEnabled(false);
    EXPECT_NE(ui.Click(button.object()).error().find("no live canvas"), std::string::npos);
    // The canvas component is still disabled, so two reasons apply at once; the inactive object is
    // the one reported.
    canvas.SetActive(false);
    EXPECT_NE(ui.Click(button.object()).error().find("inactive"), std::string::npos);
    // Frames are run after the refusals to show that none of them left a press behind: the count
    // is still 1.
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rt::testing
