/*
 * Checks when coroutines run by a component resume from their waits, what stops them, and how they
 * nest. Steps records "start", waits, then records "resumed", so the number of steps tells how far
 * a sequence got. Tests advance time by running frames and use the time scale to tell game time
 * from real time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

using ::testing::ElementsAre;

struct Runner : Component {
    COMPONENT_TYPE(Runner)
    std::vector<std::string> steps;
};

// Takes the wait by value because parameters are kept in the coroutine's own frame; a reference to
// the caller's temporary would dangle after the first suspension.
Sequence Steps(Runner* runner, WaitFor wait) {
    runner->steps.push_back("start");
    co_await std::move(wait);
    runner->steps.push_back("resumed");
}

class SequenceTest : public RuntimeFixture {
protected:
    Runner& runner = runtime.CreateObject("Runner").Add<Runner>();
    // Frames until the runner's sequence resumes; -1 if it does not within `limit`.
    int FramesUntilResumed(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            runtime.RunFrame(kFrame);
            // Two steps mean "start" and "resumed", so the steps must be cleared before each
            // sequence that is measured this way.
            if (runner.steps.size() == 2) return frame;
        }
        return -1;
    }
};

TEST_F(SequenceTest, EachKindOfWaitResumesWhenItsTimeComes) {
    struct Case {
        const char* name;
        WaitFor wait;
        float timeScale;
        int expectedFrame;
    };
    // At 60 frames a second 0.5 s takes 30 frames, or 60 at half speed, and never passes at scale
    // 0. A wait of zero seconds still lasts until the next frame.
    const Case cases[] = {
        {"game seconds", WaitSeconds(0.5f), 1.0f, 30},
        {"game seconds at half speed", WaitSeconds(0.5f), 0.5f, 60},
        {"game seconds at time scale 0", WaitSeconds(0.5f), 0.0f, -1},
        {"zero game seconds", WaitSeconds(0.0f), 1.0f, 1},
        {"real seconds at time scale 0", WaitRealSeconds(0.5f), 0.0f, 30},
        {"next frame", WaitNextFrame(), 0.0f, 1},
        {"end of frame", WaitEndOfFrame(), 1.0f, 1},
    };
    for (const auto& c : cases) {
        runner.steps.clear();
        Time::SetScale(c.timeScale);
        runner.StartSequence(Steps(&runner, c.wait));
        EXPECT_THAT(runner.steps, ElementsAre("start")) << c.name << ": runs at once up to its first wait";
        EXPECT_EQ(FramesUntilResumed(200), c.expectedFrame) << c.name;
        // The row at time scale 0 leaves its sequence waiting; unless stopped, it could resume
        // during a later row and add a step there.
        runner.StopAllSequences();
    }
}

TEST_F(SequenceTest, EndOfFrameWaitResumesAfterFrameCalls) {
    struct Counter : Component {
        COMPONENT_TYPE(Counter)
        int frames = 0;
        int seenAtEnd = -1;
        void OnFrame() override { ++frames; }
    };
    Counter& counter = runtime.CreateObject("C").Add<Counter>();
    Frames(1);
    // The counter is passed as a parameter and not captured: the lambda object is gone after this
    // statement, while the suspended coroutine still needs the pointer.
    counter.StartSequence([](Counter* c) -> Sequence {
        co_await WaitEndOfFrame();
        c->seenAtEnd = c->frames;
    }(&counter));
    Frames(1);
    // The first frame made the count 1. Reading 2 shows that OnFrame ran before the sequence
    // resumed; resuming earlier in the frame would read 1.
    EXPECT_EQ(counter.seenAtEnd, 2);
}

TEST_F(SequenceTest, ConditionIsCheckedEveryFrame) {
    bool open = false;
    runner.StartSequence(Steps(&runner, WaitUntil([&] { return open; })));
    Frames(5);
    EXPECT_EQ(runner.steps.size(), 1u);
    open = true;
    Frames(1);
    EXPECT_EQ(runner.steps.size(), 2u);
}

TEST_F(SequenceTest, DeactivatingOrDestroyingTheObjectStopsItsSequences) {
    const SequenceId first = runner.StartSequence(Steps(&runner, WaitSeconds(0.1f)));
    EXPECT_TRUE(runner.IsSequenceRunning(first));
    runner.object().SetActive(false);
    EXPECT_FALSE(runner.IsSequenceRunning(first));
    // The id 0 means that nothing was started. The body of Steps does not run either, which is why
    // only one "start" is found below.
    EXPECT_EQ(runner.StartSequence(Steps(&runner, WaitSeconds(0.1f))), 0u)
        << "an inactive object starts nothing";
    runner.object().SetActive(true);
    RunFor(1.0f);
    EXPECT_THAT(runner.steps, ElementsAre("start")) << "reactivation does not bring a stopped sequence back";

    runner.steps.clear();
    runner.StartSequence(Steps(&runner, WaitSeconds(0.1f)));
    runtime.Destroy(runner.object());
    RunFor(1.0f);
    EXPECT_EQ(runtime.sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, DisablingTheComponentAloneKeepsItsSequences) {
    runner.StartSequence(Steps(&runner, WaitSeconds(0.1f)));
    // Sequences depend on the object's activity, not on the component's enabled switch.
    runner.SetEnabled(false);
    RunFor(0.5f);
    EXPECT_EQ(runner.steps.size(), 2u);
}

TEST_F(SequenceTest, NestedSequencesRunToTheirEndInsideTheCaller) {
    auto inner = [](Runner* r) -> Sequence {
        r->steps.push_back("inner");
        co_await WaitSeconds(0.2f);
        r->steps.push_back("inner done");
    };
    // Captures inner by copy and is itself a named local, so both lambdas outlive the sequence
    // that uses them.
    auto outer = [inner](Runner* r) -> Sequence {
        r->steps.push_back("outer");
        co_await inner(r);
        r->steps.push_back("outer done");
    };
    runner.StartSequence(outer(&runner));
    // The inner sequence starts within the same call and runs up to its own wait, without costing
    // a frame.
    EXPECT_THAT(runner.steps, ElementsAre("outer", "inner"));
    RunFor(0.5f);
    EXPECT_THAT(runner.steps, ElementsAre("outer", "inner", "inner done", "outer done"));
}

TEST_F(SequenceTest, ASequenceCanStopItselfAndStartOthers) {
    runner.StartSequence([](Runner* r) -> Sequence {
        r->StartSequence(Steps(r, WaitNextFrame()));
        r->object().SetActive(false);  // ends this one at its next wait, and the one it started
        // Still runs, because a coroutine can be destroyed only while it is suspended; the stop
        // takes effect at the co_await that follows.
        r->steps.push_back("after stop");
        co_await WaitNextFrame();
        r->steps.push_back("never");
    }(&runner));
    Frames(3);
    EXPECT_THAT(runner.steps, ElementsAre("start", "after stop"));
    EXPECT_EQ(runtime.sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, DelayedCallsOnGameAndRealTime) {
    int game = 0;
    int real = 0;
    // Counts game time, since no TimeKind is given. It stands still at scale 0 and fires once
    // after the scale is restored.
    runner.CallAfter(0.5f, [&] { ++game; });
    runner.CallAfter(
        0.5f, [&] { ++real; }, TimeKind::Real);
    Time::SetScale(0.0f);
    RunFor(1.0f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetScale(1.0f);
    RunFor(1.0f);
    EXPECT_EQ(game, 1);
}

}  // namespace
}  // namespace rt::testing
