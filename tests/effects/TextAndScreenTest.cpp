/*
 * Tests two components that cycle through content by themselves: one swaps the lines of a text,
 * the other shows one child object at a time. The helpers assemble each object inside a
 * construction scope, so lines, widget and slides are in place before start-up checks them. The
 * tests then advance time and read back the shown text, the active slides or the captured errors.
 * The two differ after a deactivation: the text starts over from its first line, while the screen
 * carries on with the slide it had.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "effects/LCDScreen.h"
#include "effects/TextLooper.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Text.h"
#include "tests/effects/EffectsFixture.h"

namespace rt::testing {
namespace {

// Only exact matches at error level count, so a reworded message or one logged at another level
// gives 0.
int ErrorCount(const std::string& line) {
    int count = 0;
    for (const LogLine& logged : Log::Captured())
        count += logged.level == LogLevel::Error && logged.text == line;
    return count;
}

class TextLooperTest : public EffectsFixture {
protected:
    TextLooper& MakeLooper(std::vector<std::string> lines, bool withText = true) {
        // While this scope is open the object is still being assembled: texts and uiText are
        // filled in after Add and have to be there when the looper's start-up checks them.
        Runtime::Construction building(runtime);
        SceneObject& object = runtime.CreateObject("Banner");
        Text& text = object.Add<Text>();
        TextLooper& looper = object.Add<TextLooper>();
        looper.texts = std::move(lines);
        if (withText) looper.uiText = text;
        return looper;
    }
    static const std::string& Shown(const TextLooper& looper) { return looper.object().Get<Text>()->text; }
};

TEST_F(TextLooperTest, ShowsEachLineForItsDurationAndStartsOverAfterTheLast) {
    TextLooper& looper = MakeLooper({"Open", "Fresh", "Cheap"});
    std::vector<std::string> seen;
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        // Reading in the middle of a line's turn keeps clear of the switches. The reads fall at
        // about 1, 3, 5 and 7 s, which at two seconds a line gives the first, second, third and
        // again the first.
        RunFor(1.0f);
        seen.push_back(Shown(looper));
        RunFor(1.0f);
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("Open", "Fresh", "Cheap", "Open"));
}

TEST_F(TextLooperTest, OneLineStaysForever) {
    TextLooper& looper = MakeLooper({"Welcome"});
    RunFor(20.0f);
    EXPECT_EQ(Shown(looper), "Welcome");
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(TextLooperTest, WithoutLinesOrAWidgetItWritesOneErrorLineAndNeverCycles) {
    // The errors are expected here, so they are kept off stderr; echoing is turned back on at the
    // end for later tests.
    Log::SetEchoToStderr(false);
    // This looper has a widget but no lines, the next has lines but no widget. Either lack alone
    // gives the same message, hence two in total.
    MakeLooper({});
    TextLooper& noWidget = MakeLooper({"A", "B"}, false);
    RunFor(5.0f);
    EXPECT_EQ(ErrorCount("Texts array is empty or UI Text is not assigned."), 2) << "one line each";
    // The missing widget is supplied and the object switched off and on, which would start a valid
    // looper over. The text staying empty shows that a failed start-up is not retried.
    noWidget.uiText = *noWidget.object().Get<Text>();
    noWidget.object().SetActive(false);
    noWidget.object().SetActive(true);
    RunFor(5.0f);
    EXPECT_EQ(Shown(noWidget), "") << "the check is made once, before the first frame";
    Log::SetEchoToStderr(true);
}

TEST_F(TextLooperTest, ADeactivationStopsTheCycleAndTheNextActivationStartsItOver) {
    TextLooper& looper = MakeLooper({"Open", "Fresh", "Cheap"});
    Frames(1);
    RunFor(3.0f);
    EXPECT_EQ(Shown(looper), "Fresh");
    looper.object().SetActive(false);
    // A cycle still running would be at 3 + 4 = 7 s by now and show "Open" again.
    RunFor(4.0f);
    EXPECT_EQ(Shown(looper), "Fresh");
    looper.object().SetActive(true);
    // No frame runs between the activation and this check, so the activation itself has to show
    // the first line.
    EXPECT_EQ(Shown(looper), "Open");
    RunFor(3.0f);
    EXPECT_EQ(Shown(looper), "Fresh");
}

class LCDScreenTest : public EffectsFixture {
protected:
    LCDScreen& MakeScreen(int slides) {
        Runtime::Construction building(runtime);
        SceneObject& object = runtime.CreateObject("Screen");
        LCDScreen& lcd = object.Add<LCDScreen>();
        for (int i = 0; i < slides; ++i) {
            SceneObject& slide = runtime.CreateObject("Slide" + std::to_string(i), &object);
            // Slides start inactive, so an active one has been switched on by the screen.
            slide.SetActive(false);
            lcd.sceneObjects.emplace_back(slide);
        }
        return lcd;
    }
    // The indices of the slides shown now.
    static std::vector<int> Shown(const LCDScreen& lcd) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < lcd.sceneObjects.size(); ++i) {
            if (lcd.sceneObjects[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
};

TEST_F(LCDScreenTest, ShowsOneSlideAtATimeAndSwitchesToAnotherEveryTwoToFiveSeconds) {
    LCDScreen& lcd = MakeScreen(4);
    Frames(1);
    ASSERT_EQ(Shown(lcd).size(), 1u);
    int shown = Shown(lcd).front();
    EXPECT_EQ(lcd.currentIndex, shown);
    std::set<int> everShown{shown};
    double since = runtime.clock().gameTime;
    int switches = 0;
    WatchFor(300.0f, [&] {
        const std::vector<int> now = Shown(lcd);
        // A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_EQ(now.size(), 1u);
        // Frames without a change leave `since` alone, so the gap runs from one switch to the
        // next.
        if (now.front() == shown) return;
        const double gap = runtime.clock().gameTime - since;
        // Switches are noticed only once per frame, so each bound is widened by one frame.
        EXPECT_GE(gap, 2.0 - kFrame);
        // A switch to the slide already shown would look like a gap of two intervals.
        EXPECT_LE(gap, 5.0 + kFrame);
        shown = now.front();
        since = runtime.clock().gameTime;
        everShown.insert(shown);
        ++switches;
        EXPECT_EQ(lcd.currentSceneObject.get(), lcd.sceneObjects[static_cast<std::size_t>(shown)].get());
    });
    // More than 60 switches in 300 s means an average gap below 5 s, the longest one allowed.
    EXPECT_GT(switches, 60);
    EXPECT_EQ(everShown.size(), 4u);
}

TEST_F(LCDScreenTest, ASingleSlideStaysShown) {
    LCDScreen& lcd = MakeScreen(1);
    // Thirty seconds span several of the longest intervals, so a switch with nowhere to go would
    // have come up by then.
    RunFor(30.0f);
    EXPECT_THAT(Shown(lcd), ::testing::ElementsAre(0));
}

TEST_F(LCDScreenTest, WithoutSlidesItWritesOneErrorLine) {
    Log::SetEchoToStderr(false);
    MakeScreen(0);
    RunFor(10.0f);
    EXPECT_EQ(ErrorCount("No SceneObjects assigned."), 1);
    Log::SetEchoToStderr(true);
}

TEST_F(LCDScreenTest, ADeactivationPausesTheShowAndTheNextActivationCarriesOn) {
    LCDScreen& lcd = MakeScreen(3);
    Frames(1);
    lcd.object().SetActive(false);
    RunFor(20.0f);
    lcd.object().SetActive(true);
    const int before = lcd.currentIndex;
    EXPECT_THAT(Shown(lcd), ::testing::ElementsAre(before)) << "the slide shown stays";
    RunFor(5.1f);
    EXPECT_NE(lcd.currentIndex, before);
    EXPECT_THAT(Shown(lcd), ::testing::ElementsAre(lcd.currentIndex));
}

}  // namespace
}  // namespace rt::testing
