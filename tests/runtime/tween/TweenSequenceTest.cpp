/*
 * Checks how a sequence places tweens, callbacks and intervals on one timeline, and what ends it
 * early. Tests build a chain on the fixture's box, run a number of frames, and compare the
 * recorded notes with the expected order and frame. A frame lasts 1/60 s, so a place ending at
 * 0.25 s is noted at frame 15. The later tests cover completing, killing, a lost target, refused
 * appends and real time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/runtime/tween/TweenFixture.h"

namespace rt::testing {
namespace {

using ::testing::ElementsAre;

// Callbacks made by Note write into one shared list, so a single comparison checks which callbacks
// ran, in what order and in which frame.
class TweenSequenceTest : public TweenFixture {
protected:
    // Notes "<what>@<frame>" when called.
    std::function<void()> Note(std::string what) {
        // The text is copied into the callback because it runs long after Note has returned; the
        // frame number is read at the call, not when the callback is made.
        return [this, what] { notes.push_back(what + "@" + std::to_string(runtime.clock().frame)); };
    }
    std::vector<std::string> notes;
};

// The places come out as move 0 to 0.5 s, scale 0 to 0.25 s beside it, onward 0.5 to 1 s, then an
// interval up to 1.25 s. The callback inserted at 0.1 s lands on frame 6 although it is added
// after both moves, and it does not push later places back.
TEST_F(TweenSequenceTest, AppendRunsAfterWhatIsBeforeAndJoinRunsWithTheLastAppended) {
    TweenSequence::Create()
        .Append(Tween::Move(box, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("move")))
        .Join(Tween::Scale(box, 2.0f, 0.25f).OnComplete(Note("scale")))
        .Append(Tween::Move(box, {3.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("onward")))
        .InsertCallback(0.1f, Note("inserted"))
        .AppendInterval(0.25f)
        .AppendCallback(Note("appended"))
        .OnComplete(Note("sequence"));
    // 0.75 s is 45 frames, halfway through the second move: from 1 towards 3 gives 2. A start
    // value taken when the sequence was built would have been 0 and would give 1.5.
    Frames(FramesFor(0.75f));
    EXPECT_NEAR(box.position().x, 2.0f, 1e-3f) << "the second move began where the first ended";
    // The 30 further frames bring the total to 75, or 1.25 s, where the callback after the
    // interval and the end of the sequence share a frame.
    Frames(FramesFor(0.5f));
    EXPECT_THAT(notes,
                ElementsAre("inserted@6", "scale@15", "move@30", "onward@60", "appended@75", "sequence@75"));
}

// The frame of 0.3 s is longer than the whole 0.2 s sequence. The first move ends at 0.1 s, after
// the callback's 0.05 s, yet is noted before it, because places are played by when they start and
// each is run to its end.
TEST_F(TweenSequenceTest, OneLongFramePlaysEveryPlaceToItsEndInOrderOfStart) {
    TweenSequence::Create()
        .Append(Tween::MoveLocal(box, {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete(Note("first")))
        .Append(Tween::MoveLocal(box, {1.0f, 5.0f, 0.0f}, 0.1f).OnComplete(Note("second")))
        .InsertCallback(0.05f, Note("between"))
        .OnComplete(Note("sequence"));
    Frames(1, 0.3f);
    EXPECT_THAT(notes, ElementsAre("first@1", "between@1", "second@1", "sequence@1"));
    EXPECT_EQ(box.localPosition(), Vec3(1.0f, 5.0f, 0.0f));
}

// The inner sequence takes one place of 0.25 s in the outer one, so the scale back starts at frame
// 15 and ends at frame 30. It starts from the 2 that the inner sequence left.
TEST_F(TweenSequenceTest, SequencesNest) {
    TweenSequence inner = TweenSequence::Create()
                              .Append(Tween::Scale(box, 2.0f, 0.25f))
                              .Join(Tween::RotateLocal(box, {0, 0, 45}, 0.25f, RotateMode::AddLocalAxes))
                              .OnComplete(Note("inner"));
    TweenSequence::Create()
        .Append(inner)
        .Append(Tween::Scale(box, 1.0f, 0.25f).OnComplete(Note("back")))
        .OnComplete(Note("outer"));
    Frames(FramesFor(0.5f));
    EXPECT_THAT(notes, ElementsAre("inner@15", "back@30", "outer@30"));
    EXPECT_EQ(box.localScale(), Vec3(1.0f));
}

TEST_F(TweenSequenceTest, CompleteRunsEverythingAheadInOrder) {
    TweenSequence sequence = TweenSequence::Create()
                                 .Append(Tween::Move(box, {1.0f, 0.0f, 0.0f}, 0.5f).OnComplete(Note("move")))
                                 .AppendCallback(Note("call"))
                                 .Append(Tween::Scale(box, 3.0f, 0.5f).OnComplete(Note("scale")))
                                 .OnComplete(Note("sequence"));
    Frames(3);
    // No frame runs between this call and the comparison, so the remaining callbacks must run
    // inside Complete itself; the notes therefore all carry frame 3.
    sequence.Complete();
    EXPECT_THAT(notes, ElementsAre("move@3", "call@3", "scale@3", "sequence@3"));
    EXPECT_EQ(box.localScale(), Vec3(3.0f));
    EXPECT_FALSE(sequence.IsPlaying());
}

TEST_F(TweenSequenceTest, KillingASequenceKillsItsTweens) {
    // The handle is kept outside the sequence so that the test can ask the nested tween itself
    // whether it still plays.
    const Tween move = Tween::Move(box, {1.0f, 0.0f, 0.0f}, 0.5f).OnComplete(Note("move"));
    TweenSequence sequence = TweenSequence::Create().Append(move).OnComplete(Note("sequence"));
    Frames(3);
    sequence.Kill();
    EXPECT_FALSE(move.IsPlaying());
    Frames(FramesFor(1.0f));
    EXPECT_TRUE(notes.empty());
}

TEST_F(TweenSequenceTest, ALostTargetStopsTheWholeSequence) {
    SceneObject& other = runtime.CreateObject("Other");
    TweenSequence sequence = TweenSequence::Create()
                                 .Append(Tween::Scale(box, 2.0f, 0.25f).OnComplete(Note("box")))
                                 .Append(Tween::Scale(other, 2.0f, 0.25f).OnComplete(Note("other")))
                                 .AppendCallback(Note("call"))
                                 .OnComplete(Note("sequence"));
    // 17 frames finish the box's scale at frame 15 and take the other object's scale two frames
    // in, so the destroyed target belongs to a place that is already over.
    Frames(FramesFor(0.25f) + 2);
    runtime.Destroy(box);  // its tween has played already; what follows may rely on it
    Frames(FramesFor(0.5f));
    EXPECT_THAT(notes, ElementsAre("box@15"));
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_LT(other.localScale().x, 2.0f);
}

TEST_F(TweenSequenceTest, RefusesWhatCannotGoIn) {
    // The refusals below are logged on purpose. Echoing is switched back on at the end, and the
    // checks are EXPECTs, so a failed one still lets the test reach that line.
    Log::SetEchoToStderr(false);
    const Tween started = Tween::Move(box, {1.0f, 0.0f, 0.0f}, 1.0f);
    Frames(1);
    TweenSequence sequence = TweenSequence::Create().AppendInterval(1.0f).Append(started);
    EXPECT_TRUE(Log::Contains("the tween has already begun"));
    EXPECT_TRUE(started.IsPlaying()) << "it keeps playing on its own";
    sequence.Append(sequence);
    EXPECT_TRUE(Log::Contains("a sequence cannot go inside itself"));
    // One frame sets the sequence going, after which its timeline accepts no more places.
    Frames(1);
    sequence.Append(Tween::Scale(box, 2.0f, 1.0f));
    EXPECT_TRUE(Log::Contains("the sequence is already playing"));
    Log::SetEchoToStderr(true);
}

// With the game clock stopped, a nested tween left on its own game time would not move. The
// sequence's clock therefore has to replace the one set on the tween.
TEST_F(TweenSequenceTest, RunsOnRealTimeWhenAsked) {
    Time::SetScale(0.0f);
    TweenSequence::Create()
        .SetTime(TimeKind::Real)
        .Append(Tween::Move(box, {1.0f, 0.0f, 0.0f}, 0.25f).SetTime(TimeKind::Game))
        .OnComplete(Note("sequence"));
    Frames(FramesFor(0.25f));
    EXPECT_THAT(notes, ElementsAre("sequence@15"));
    EXPECT_EQ(box.position(), Vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace rt::testing
