/*
 * Checks buttons, press events, sliders and scroll lists by steering a simulated pointer over
 * widgets at known pixels. Each fixture builds its widget on a canvas and records what the widget
 * announces in a counter or a vector. The tests then press, move and release, with a frame run
 * after each step so that the input reaches the widget, and compare the record with the widget's
 * state. The expected numbers follow from the rectangles given in the fixtures, so moving or
 * resizing a widget means working them out again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/ui/PressEvents.h"
#include "runtime/ui/ScrollList.h"
#include "runtime/ui/Slider.h"
#include "tests/runtime/ui/UiFixture.h"

namespace rt::testing {
namespace {

using ::testing::ElementsAre;

// One button covering x 100 to 300 and y 100 to 200. The points (150, 150) and (250, 180) are on
// it and (900, 900) is off it. The fixture's own counting handler is added first, so it runs
// before those a test adds.
class ButtonTest : public UiFixture {
protected:
    ButtonTest() : button(MakeButton("Button", MakeCanvas("Canvas"), {100, 100}, {200, 100}, &clicks)) {}

    // Finds the button's image in a newly built draw list, so the colour includes any tint. An
    // image that is not drawn gives -1 in every channel, which no expected colour here equals.
    Vec4 DrawnColor() {
        for (const UiDrawItem& item : ui.BuildDrawList()) {
            if (item.image == button.object().Get<Image>()) return item.color;
        }
        return Vec4(-1.0f);
    }

    int clicks = 0;
    Button& button;
};

TEST_F(ButtonTest, HandlersRunInTheOrderTheyWereAddedAndCanBeRemoved) {
    std::vector<std::string> order;
    button.AddListener([&] { order.push_back("first"); });
    const SubscriptionId second = button.AddListener([&] { order.push_back("second"); });
    button.AddListener([&] { order.push_back("third"); });
    Tap({150, 150});
    button.RemoveListener(second);
    Tap({150, 150});
    EXPECT_THAT(order, ElementsAre("first", "second", "third", "first", "third"));
}

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverTheButtonItself) {
    Press({150, 150});
    EXPECT_EQ(clicks, 0) << "the press alone does not click";
    MoveTo({900, 900});
    Release();
    EXPECT_EQ(clicks, 0) << "released elsewhere";

    Press({150, 150});
    MoveTo({900, 900});
    // Only the place of the release matters once the press began on the button; leaving it in
    // between does not cancel the click.
    MoveTo({250, 180});
    Release();
    EXPECT_EQ(clicks, 1) << "dragged away and back";

    Press({900, 900});
    MoveTo({150, 150});
    Release();
    EXPECT_EQ(clicks, 1) << "a press that began elsewhere";
}

TEST_F(ButtonTest, ANonInteractableButtonNeverClicksButStillTakesThePress) {
    button.interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(input.PointerOverUi());
    // A click made from code obeys the same switch as one made by the pointer.
    button.Click();
    EXPECT_EQ(clicks, 0);
    Press({150, 150});
    // Turning the button on between press and release is too late, because the press has already
    // been turned down.
    button.interactable = true;
    Release();
    EXPECT_EQ(clicks, 0) << "a press made while not interactable";
}

TEST_F(ButtonTest, TheImageIsTintedWhileHeld) {
    // The uneven green channel shows that a tint is multiplied into the image's colour instead of
    // replacing it.
    button.object().Get<Image>()->color = {1, 0.5f, 1, 1};
    EXPECT_EQ(DrawnColor(), Vec4(1, 0.5f, 1, 1));
    Press({150, 150});
    EXPECT_EQ(DrawnColor(), Vec4(1, 0.5f, 1, 1) * button.pressedTint);
    Release();
    EXPECT_EQ(DrawnColor(), Vec4(1, 0.5f, 1, 1));
    button.interactable = false;
    EXPECT_EQ(DrawnColor(), Vec4(1, 0.5f, 1, 1) * button.disabledTint);
}

TEST_F(ButtonTest, AHandlerMayDestroyItsButtonOrHideItsCanvas) {
    button.AddListener([&] { runtime.Destroy(button.object()); });
    // Runs after the handler that destroyed the button and still reaches its object and parent, so
    // destruction must not take effect in the middle of a click.
    button.AddListener([&] { button.object().parent()->SetActive(false); });
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    Frames(1);
    EXPECT_EQ(ui.HitTest({150, 150}), nullptr);
}

TEST_F(ButtonTest, ACopyStartsWithoutHandlers) {
    SceneObject& copy = runtime.Copy(button.object(), button.object().parent());
    // Moved clear of the original, so the tap at x 650 can reach only the copy. Had the copy kept
    // the counting handler, `clicks` would rise to 1.
    copy.Get<UiRect>()->anchoredPosition = {600, 100};
    Tap({650, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(copy.Get<Button>()->interactable);
}

TEST_F(ButtonTest, ATakenOverClickCallsTheTakerAloneUntilReleased) {
    int taken = 0;
    button.TakeOverClicks([&] { ++taken; });
    Tap({150, 150});
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(clicks, 0) << "the handlers wait for the taker";
    // Raising the event directly goes past the taker and runs the ordinary handlers, which is how
    // a taker can pass a click on.
    button.onClick.Raise();
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    button.Click();
    EXPECT_EQ(taken, 1) << "a button that is not interactable calls no taker either";
    button.interactable = true;

    SceneObject& copy = runtime.Copy(button.object(), button.object().parent());
    EXPECT_FALSE(copy.Get<Button>()->ClicksTakenOver());

    // Replaces the first taker. The click that runs this one reaches no handler, so `clicks` stays
    // at 1 until the next click, which makes it 2.
    button.TakeOverClicks([&] { button.ReleaseClicks(); });
    button.Click();
    EXPECT_FALSE(button.ClicksTakenOver()) << "a taker may give the clicks back from inside its call";
    button.Click();
    EXPECT_EQ(clicks, 2);
}

class PressEventsTest : public UiFixture {};

TEST_F(PressEventsTest, DownOnThePressAndUpWhereverItEnds) {
    SceneObject& widget = MakeWidget("Widget", MakeCanvas("Canvas"), {100, 100}, {200, 100});
    PressEvents& press = widget.Add<PressEvents>();
    int clicks = 0;
    widget.Add<Button>().AddListener([&] { ++clicks; });
    std::vector<std::string> journal;
    press.onPointerDown.Subscribe([&] { journal.push_back("down"); });
    press.onPointerUp.Subscribe([&] { journal.push_back("up"); });
    Press({150, 150});
    // The up event belongs to the object that was pressed, so it arrives although the pointer is
    // far outside. The button needs the release over itself and does not click.
    MoveTo({900, 900});
    Release();
    EXPECT_THAT(journal, ElementsAre("down", "up"));
    EXPECT_EQ(clicks, 0) << "a button on the same object gets the same press";
}

TEST_F(PressEventsTest, DestroyedInItsOwnHandlerItReactsOnce) {
    SceneObject& widget = MakeWidget("Widget", MakeCanvas("Canvas"), {100, 100}, {200, 100});
    PressEvents& press = widget.Add<PressEvents>();
    int downs = 0;
    int ups = 0;
    press.onPointerDown.Subscribe([&] {
        ++downs;
        // Destroys the component alone, not its object. Even the release of the same press must
        // then stay unreported, and the second tap finds no listener.
        runtime.Destroy(press);
    });
    press.onPointerUp.Subscribe([&] { ++ups; });
    Tap({150, 150});
    Tap({150, 150});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(input.PointerOverUi()) << "the image still takes presses";
}

class SliderTest : public UiFixture {
protected:
    // The track runs from x 100 to x 1100, so ten pixels are one percent of the range.
    SliderTest() : slider(MakeWidget("Slider", MakeCanvas("Canvas"), {100, 100}, {1000, 40}).Add<Slider>()) {
        slider.onValueChanged.Subscribe([this](float value) { changes.push_back(value); });
    }
    Slider& slider;
    std::vector<float> changes;
};

TEST_F(SliderTest, TheValueStaysInsideTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Values outside the range stop at its ends, and whole numbers are rounded to the nearest: 3.6
    // gives 4 and 3.4 gives 3. With fractional ends the result must still be whole and inside, so
    // 0.6 in 0.5..3.5 gives 1.
    const Case cases[] = {
        {0, 100, false, 150, 100},   {0, 100, false, -5, 0}, {-1, 1, false, 0.25f, 0.25f},
        {0, 10, true, 3.6f, 4},      {0, 10, true, 3.4f, 3}, {0.5f, 3.5f, true, 3.4f, 3},
        {0.5f, 3.5f, true, 0.6f, 1}, {0, 10, true, 42, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set);
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected);
    }
}

TEST_F(SliderTest, ANewRangeAppliesToTheValueAtOnce) {
    slider.maxValue = 100;
    slider.SetValue(80);
    // No SetValue follows, so reading the value must itself respect the new limit.
    slider.maxValue = 50;
    EXPECT_EQ(slider.value(), 50);
}

TEST_F(SliderTest, ChangesAreAnnouncedOnlyWhenTheValueMoves) {
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.SetValue(3);
    slider.SetValue(3.2f);
    slider.SetValueWithoutNotify(7);
    slider.SetValue(12);
    // 3.2 rounds to the 3 already held and says nothing, and 7 is set silently. 12 is cut to 10,
    // which differs from 7 and is announced.
    EXPECT_THAT(changes, ElementsAre(3, 10));
}

TEST_F(SliderTest, PressingAndDraggingSetTheValue) {
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    Press({600, 120});
    EXPECT_EQ(slider.value(), 50);
    // (333 - 100) / 1000 of 100 is 23.3, rounded to 23.
    MoveTo({333, 120});
    EXPECT_EQ(slider.value(), 23);
    // A drag that leaves the slider in both directions still steers it, and the value stops at the
    // end of the range.
    MoveTo({5000, 500});
    EXPECT_EQ(slider.value(), 100);
    Release();
    slider.interactable = false;
    Press({100, 120});
    EXPECT_EQ(slider.value(), 100);
    EXPECT_THAT(changes, ElementsAre(50, 23, 100));
}

TEST_F(SliderTest, WithAHandleThePressesRunAlongTheHandlesSlideAndTheHandleFollowsTheFinger) {
    // The slide is 50 pixels shorter than the slider at either end, for a handle 100 wide.
    SceneObject& slide = MakeWidget("Slide", slider.object(), {50, 0}, {900, 40}, false);
    UiRect& handle = runtime.CreateObject("Handle", &slide).Add<UiRect>();
    handle.size = {100, 40};
    slider.handle = &handle;
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    const struct {
        float x;
        float value;
    } presses[] = {{600, 50}, {330, 20}, {105, 0}, {1095, 100}, {1050, 100}, {150, 0}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.x);
        Press({press.x, 120});
        Release();
        EXPECT_EQ(slider.value(), press.value);
        // The handle's rectangle is read right after the release, so the layout is brought up to
        // date first.
        ui.Layout();
        EXPECT_NEAR(handle.screenRect().centre().x, std::clamp(press.x, 150.0f, 1050.0f), 0.5f);
    }
}

class ScrollListTest : public UiFixture {
protected:
    // Ten rows of 100 with 10 between them in a 300 high area: 1090 of rows, 790 to scroll.
    ScrollListTest() {
        SceneObject& viewport = MakeWidget("List", MakeCanvas("Canvas"), {100, 100}, {400, 300});
        list = &viewport.Add<ScrollList>();
        list->spacing = 10;
        for (int i = 0; i < 10; ++i) {
            // The rows all start at the same corner; the list is what stacks them.
            Button& row = MakeButton("Row" + std::to_string(i), viewport, {0, 0}, {400, 100}, nullptr);
            row.AddListener([this, i] { clicked.push_back(i); });
        }
    }
    void Drag(Vec2 from, Vec2 to) {
        Press(from);
        MoveTo((from + to) * 0.5f);
        MoveTo(to);
        Release();
    }
    ScrollList* list = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollListTest, DraggingScrollsWithinTheRows) {
    Drag({300, 380}, {300, 130});
    // The offset equals the full travel of the finger, 380 - 130, with nothing lost at the start
    // of the drag.
    EXPECT_EQ(list->scrollOffset(), 250);
    Drag({300, 380}, {300, -1000});
    EXPECT_EQ(list->scrollOffset(), 790) << "the last row rests at the bottom";
    // Row9 starts 990 into the rows. Scrolled by 790 it begins 200 below the top of the area, so
    // it fills y 300 to 400 on screen.
    EXPECT_EQ(ui.HitTest({300, 390})->name(), "Row9");
    Drag({300, 110}, {300, 2000});
    EXPECT_EQ(list->scrollOffset(), 0);
    EXPECT_TRUE(clicked.empty()) << "a drag clicks no row";
}

TEST_F(ScrollListTest, ATapStillClicksTheRowUnderIt) {
    // The tap is 50 below the top of the area, so it lands at 270 in the rows. Row2 fills 220 to
    // 320.
    list->SetScrollOffset(220);
    Tap({300, 150});
    EXPECT_THAT(clicked, ElementsAre(2));
}

TEST_F(ScrollListTest, TheWheelScrollsTheListUnderThePointer) {
    MoveTo({300, 200});
    input.AddScroll(-2);
    Frames(1);
    EXPECT_EQ(list->scrollOffset(), 2 * list->wheelStep);
    // Off the list the same wheel movement must leave the offset as it was.
    MoveTo({900, 900});
    input.AddScroll(-2);
    Frames(1);
    EXPECT_EQ(list->scrollOffset(), 2 * list->wheelStep);
}

TEST_F(ScrollListTest, RowsThatFitDoNotScroll) {
    // Two rows remain, 210 high with their gap, which is less than the area's 300. Hidden rows
    // must not count towards the height.
    for (std::size_t i = 2; i < 10; ++i) list->object().Child(i)->SetActive(false);
    Drag({300, 380}, {300, 0});
    EXPECT_EQ(list->scrollOffset(), 0);
}

}  // namespace
}  // namespace rt::testing
