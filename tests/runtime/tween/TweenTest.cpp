/*
 * Starts tweens on a scene object or a plain variable, advances the runtime frame by frame and
 * checks what the tween has written by then. FramesFor turns a time into whole frames, so
 * "halfway" means half of the frames have run. Handles returned by the Tween functions tell
 * whether a tween still plays, and counters captured by reference tell how often callbacks ran.
 * Tests that loop over cases on the shared box run each tween to its end before the next case
 * places the box again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/runtime/tween/TweenFixture.h"

namespace rt::testing {
namespace {

using TweenTest = TweenFixture;

// Checks both sides of the end: one frame early the target is not yet reached and the handle still
// plays, on the last frame both change.
TEST_F(TweenTest, EachModeReachesItsTargetExactlyAtItsDuration) {
    // The offset and scale make world and local space differ: world (1, 2, 3) is local (-2, 1,
    // 1.5) here, so a world move that wrote local coordinates would fail its case.
    SceneObject& parent = runtime.CreateObject("Parent");
    parent.SetPosition({5.0f, 0.0f, 0.0f});
    parent.SetLocalScale(Vec3(2.0f));
    float value = 0.0f;
    struct Case {
        const char* name;
        std::function<Tween(SceneObject&)> start;
        std::function<Vec3(const SceneObject&)> read;
        Vec3 target;
    };
    const Case cases[] = {
        {"world move under a moved, scaled parent",
         [](SceneObject& o) {
             return Tween::Move(o, {1.0f, 2.0f, 3.0f}, 0.5f);
         },
         [](const SceneObject& o) { return o.position(); },
         {1.0f, 2.0f, 3.0f}},
        {"local move",
         [](SceneObject& o) {
             return Tween::MoveLocal(o, {1.0f, 2.0f, 3.0f}, 0.5f);
         },
         [](const SceneObject& o) { return o.localPosition(); },
         {1.0f, 2.0f, 3.0f}},
        {"scale",
         [](SceneObject& o) {
             return Tween::Scale(o, {0.5f, 3.0f, 0.0f}, 0.5f);
         },
         [](const SceneObject& o) { return o.localScale(); },
         {0.5f, 3.0f, 0.0f}},
        {"value",
         [&](SceneObject&) {
             // This case has no owner and leaves the object alone. It runs the captured float from
             // 0 to 4, which the reader below spreads over a Vec3 so that the same distance check
             // fits.
             return Tween::Value<float>(
                 nullptr, [&] { return value; }, [&](float v) { value = v; }, 4.0f, 0.5f);
         },
         [&](const SceneObject&) { return Vec3(value); }, Vec3(4.0f)},
    };
    for (const auto& c : cases) {
        SceneObject& object = runtime.CreateObject(c.name, &parent);
        const Tween tween = c.start(object);
        Frames(FramesFor(0.5f) - 1);
        // The default ease slows down towards the end: with N frames, the last one covers just
        // 1/N² of the way. That is why the bound for "not there yet" is so small.
        EXPECT_GT(glm::distance(c.read(object), c.target), 1e-4f) << c.name << ": not there a frame early";
        EXPECT_TRUE(tween.IsPlaying()) << c.name;
        Frames(1);
        EXPECT_NEAR(glm::distance(c.read(object), c.target), 0.0f, 1e-5f) << c.name;
        EXPECT_FALSE(tween.IsPlaying()) << c.name;
    }
}

TEST_F(TweenTest, OutQuadIsTheDefaultEase) {
    float value = 0.0f;
    Tween::Value<float>(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Frames(FramesFor(0.5f));
    // Out-quad is 1 - (1 - t)², so halfway it has covered 1 - 0.25 = 0.75. A linear ease would
    // give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayIsOver) {
    // The target is the place where the box already stands. Had the tween taken its start value
    // here, it would run from 0 to 0 and the check at the end would read 0.
    Tween::Move(box, {0.0f, 0.0f, 0.0f}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(FramesFor(0.25f));
    EXPECT_EQ(box.position(), Vec3(0.0f)) << "nothing is written during the delay";
    // Halfway through the delay the box is moved. The next 0.5 s are 0.25 s of remaining delay and
    // 0.25 s of tween, so x goes half of the way from 10 to 0.
    box.SetPosition({10.0f, 0.0f, 0.0f});
    Frames(FramesFor(0.5f));
    EXPECT_NEAR(box.position().x, 5.0f, 1e-3f) << "halfway from where the box was when the delay ended";
}

TEST_F(TweenTest, JumpArcsAboveTheLineAndLandsOnTheTarget) {
    struct Case {
        int jumps;
        float at;
        float height;
    };
    // Heights above the straight line follow 4p(1 - p), with p the progress within the current
    // jump. One jump at 0.25 gives 4 * 0.25 * 0.75 = 0.75; two jumps at 0.25 are at the top of the
    // first one, and at 0.5 they touch the line between the two.
    const Case cases[] = {
        {1, 0.25f, 0.75f}, {1, 0.5f, 1.0f}, {2, 0.25f, 1.0f}, {2, 0.5f, 0.0f}, {2, 0.75f, 1.0f},
    };
    for (const auto& c : cases) {
        box.SetPosition({0.0f, 1.0f, 0.0f});
        Tween::Jump(box, {4.0f, 3.0f, 0.0f}, 1.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
        Frames(FramesFor(c.at));
        // The line itself climbs from y = 1 to y = 3, so the jump height is measured from it: one
        // jump at half time is at y = 2 + 1 = 3.
        const Vec3 line = glm::mix(Vec3(0.0f, 1.0f, 0.0f), Vec3(4.0f, 3.0f, 0.0f), c.at);
        EXPECT_NEAR(box.position().x, line.x, 1e-3f) << c.jumps << " jumps at " << c.at;
        EXPECT_NEAR(box.position().y - line.y, c.height, 1e-3f) << c.jumps << " jumps at " << c.at;
        // Plays the rest of the tween, which also keeps it from writing to the box during the next
        // case.
        Frames(FramesFor(1.0f - c.at));
        EXPECT_EQ(box.position(), Vec3(4.0f, 3.0f, 0.0f)) << c.jumps << " jumps: lands on the target";
    }
}

TEST_F(TweenTest, ShortestRotationTurnsTheShortWayRound) {
    struct Case {
        const char* name;
        float fromYaw;
        Vec3 to;
        float turn;
    };
    // The plain differences of the angles would be -340, 270 and -20 degrees; the short ways are
    // 20, 90 and 20.
    const Case cases[] = {
        {"350 to 10 through 0", 350.0f, {0.0f, 10.0f, 0.0f}, 20.0f},
        {"90 to 360 is 90 back to 0", 90.0f, {0.0f, 360.0f, 0.0f}, 90.0f},
        {"10 to 350 through 0", 10.0f, {0.0f, -10.0f, 0.0f}, 20.0f},
    };
    for (const auto& c : cases) {
        box.SetEulerAngles({0.0f, c.fromYaw, 0.0f});
        const Quat start = box.rotation();
        Tween::Rotate(box, c.to, 1.0f).SetEase(Ease::Linear);
        float widest = 0.0f;
        // The end pose is the same for both ways round, so the angle from the start is watched in
        // every frame. DegreesBetween gives at most 180, and the long way round would pass through
        // values near that.
        for (int frame = 0; frame < FramesFor(1.0f); ++frame) {
            Frames(1);
            widest = std::max(widest, DegreesBetween(start, box.rotation()));
            // The loop counts from 0, so frame + 1 is the number of frames already run.
            if (frame + 1 == FramesFor(0.5f)) {
                EXPECT_NEAR(DegreesBetween(start, box.rotation()), c.turn / 2.0f, 0.05f) << c.name;
            }
        }
        EXPECT_NEAR(widest, c.turn, 0.05f) << c.name << ": never further than the short way";
        EXPECT_NEAR(DegreesBetween(box.rotation(), EulerToQuat(c.to)), 0.0f, 0.05f) << c.name;
    }
}

TEST_F(TweenTest, Beyond360RotationTurnsTheFullAngle) {
    Tween::RotateLocal(box, {0.0f, 720.0f, 0.0f}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    float turned = 0.0f;
    float previous = box.localEulerAngles().y;
    for (int frame = 0; frame < FramesFor(1.0f); ++frame) {
        Frames(1);
        const float yaw = box.localEulerAngles().y;
        // The yaw wraps within a turn, so each step is brought back to between -180 and 180 before
        // it is added: from 358 to 4 is -354, which becomes 6. This works as long as one frame
        // turns the box by less than 180 degrees.
        turned += std::remainder(yaw - previous, 360.0f);
        previous = yaw;
        // A quarter of the time is a quarter of 720 degrees.
        if (frame + 1 == FramesFor(0.25f)) {
            EXPECT_NEAR(yaw, 180.0f, 0.05f);
        }
    }
    EXPECT_NEAR(turned, 720.0f, 0.1f) << "two full turns";
    // Two full turns end in the starting pose, so this check alone would pass for a box that never
    // turned; the sum above shows that it did.
    EXPECT_NEAR(DegreesBetween(box.localRotation(), IdentityQuat()), 0.0f, 0.05f);
}

TEST_F(TweenTest, AddLocalAxesTurnsAboutTheObjectsOwnAxesFromWhereItIs) {
    struct Case {
        Vec3 start;
        Vec3 added;
        Quat turn;
    };
    // In the first case the box is pitched by 90 degrees, so its own up axis lies flat and a turn
    // about the world's up axis would end elsewhere. In the last one 400 degrees end in the same
    // pose as 400 - 360 = 40.
    const Case cases[] = {
        {{90.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, glm::angleAxis(glm::radians(90.0f), kUp)},
        {{0.0f, 30.0f, 0.0f}, {0.0f, 0.0f, 15.0f}, glm::angleAxis(glm::radians(15.0f), Vec3(0, 0, 1))},
        {{20.0f, 40.0f, 60.0f}, {0.0f, 0.0f, 400.0f}, glm::angleAxis(glm::radians(40.0f), Vec3(0, 0, 1))},
    };
    for (const auto& c : cases) {
        box.SetEulerAngles(c.start);
        const Quat start = box.rotation();
        Tween::Rotate(box, c.added, 0.5f, RotateMode::AddLocalAxes);
        Frames(FramesFor(0.5f));
        // Multiplying the turn on the right applies it in the object's own axes; turn * start
        // would apply it in the axes of the world.
        EXPECT_NEAR(DegreesBetween(box.rotation(), start * c.turn), 0.0f, 0.05f)
            << "from " << c.start.x << "," << c.start.y << "," << c.start.z;
    }
}

TEST_F(TweenTest, GameTimeTweensWaitAtTimeScaleZeroAndRealTimeOnesRunOn) {
    Time::SetScale(0.0f);
    int gameCalls = 0;
    int realCalls = 0;
    Tween::DelayedCall(0.01f, [&] { ++gameCalls; });
    Tween::DelayedCall(
        0.01f, [&] { ++realCalls; }, TimeKind::Real);
    SceneObject& realBox = runtime.CreateObject("RealBox");
    Tween::Move(box, {1.0f, 0.0f, 0.0f}, 0.5f);
    Tween::Move(realBox, {1.0f, 0.0f, 0.0f}, 0.5f).SetTime(TimeKind::Real);
    Frames(1);
    EXPECT_EQ(realCalls, 1) << "a real-time call of 0.01 s fires in the first frame";
    // Twice the length of the moves: the real-time one has time to finish, and the game-time one
    // would have moved if any game time had passed.
    Frames(FramesFor(1.0f));
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(box.position(), Vec3(0.0f)) << "frozen";
    EXPECT_EQ(realBox.position(), Vec3(1.0f, 0.0f, 0.0f));
    // The waiting call and move were held back, not dropped: a single frame of game time fires the
    // 0.01 s call and gets the box going.
    Time::SetScale(1.0f);
    Frames(1);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_GT(box.position().x, 0.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    int killedCalls = 0;
    int completedCalls = 0;
    SceneObject& other = runtime.CreateObject("Other");
    Tween killed = Tween::Move(box, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++killedCalls; });
    Tween completed = Tween::Move(other, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completedCalls; });
    Frames(10);
    // Taken before the kill, so the later comparison catches a kill that snaps the box to its
    // start or end as well as a tween that runs on.
    const Vec3 stoppedAt = box.position();
    killed.Kill();
    // Complete writes the end value and runs the callback within the call; the checks below come
    // before any further frame.
    completed.Complete();
    EXPECT_EQ(other.position(), Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(completedCalls, 1);
    EXPECT_FALSE(killed.IsPlaying());
    EXPECT_FALSE(completed.IsPlaying());
    Frames(FramesFor(1.0f));
    EXPECT_EQ(box.position(), stoppedAt);
    EXPECT_EQ(killedCalls, 0);
    EXPECT_EQ(completedCalls, 1) << "once";
    // Both handles now refer to tweens that are over, and using them again must not run a callback
    // a second time.
    completed.Complete();
    killed.Kill();
    EXPECT_EQ(completedCalls, 1) << "a finished tween ignores its handle";
}

TEST_F(TweenTest, KillAllOfATargetLeavesOtherTweens) {
    SceneObject& other = runtime.CreateObject("Other");
    const Tween move = Tween::Move(box, {1.0f, 0.0f, 0.0f}, 1.0f);
    const Tween scale = Tween::Scale(box, 2.0f, 1.0f);
    const Tween kept = Tween::Move(other, {1.0f, 0.0f, 0.0f}, 1.0f);
    const Tween nested = Tween::Rotate(box, {0.0f, 90.0f, 0.0f}, 1.0f);
    const Tween sibling = Tween::Scale(other, 2.0f, 1.0f);
    // The sequence plays a tween of the box and one of the other object side by side, so the kill
    // has to reach into it and take out just one of them.
    TweenSequence::Create().Append(nested).Join(sibling);
    // The three are the move, the scale and the rotation inside the sequence.
    EXPECT_EQ(Tween::KillAllOf(box), 3);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FALSE(scale.IsPlaying());
    EXPECT_FALSE(nested.IsPlaying());
    EXPECT_TRUE(kept.IsPlaying());
    Frames(FramesFor(1.0f));
    // No frame ran between the start and the kill, so the box has not left the origin.
    EXPECT_EQ(box.position(), Vec3(0.0f));
    EXPECT_EQ(other.localScale(), Vec3(2.0f)) << "the rest of the sequence plays on";
}

TEST_F(TweenTest, ATargetDestroyedMidTweenIsNeverWrittenAgain) {
    int calls = 0;
    const Tween tween = Tween::Move(box, {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++calls; });
    // A second tween on the same target, without a handle; the playing count at the end shows that
    // it is gone too.
    Tween::ShakeScale(box, 1.0f);
    Frames(10);
    runtime.Destroy(box);
    EXPECT_FALSE(tween.IsPlaying()) << "as soon as destruction is asked for";
    Frames(FramesFor(1.0f));  // the box is freed at the end of the first of these frames
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST_F(TweenTest, AValueTweenEndsWithItsOwner) {
    struct Widget : Component {
        COMPONENT_TYPE(Widget)
    };
    Widget& owner = runtime.CreateObject("Widget").Add<Widget>();
    int writes = 0;
    int calls = 0;
    Vec4 color(1.0f);
    // The setter counts its writes, because the colour alone would not reveal a late write of an
    // unchanged value.
    Tween::Color(
        owner, [&] { return color; }, [&](Vec4 c) { color = c, ++writes; }, Vec4(0.0f), 1.0f)
        .OnComplete([&] { ++calls; });
    Tween::DelayedCall(
        0.5f, [&] { ++calls; }, TimeKind::Game, owner);
    Frames(5);
    runtime.Destroy(owner);
    // Read right after the destroy call and before another frame, so a write in the very next
    // frame would already be noticed.
    const int writesBefore = writes;
    Frames(FramesFor(1.0f));
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, AlphaChangesOnlyTheAlphaChannel) {
    Vec4 color(1.0f, 0.0f, 0.0f, 0.8f);
    Tween::Alpha(
        nullptr, [&] { return color; }, [&](Vec4 c) { color = c; }, 1.0f, 0.5f);
    Frames(5);
    // Were the tween to write back the whole colour it found at its start, green would return to
    // 0. It has to read the colour again and replace just the alpha.
    color.g = 0.5f;  // another writer changes the colour meanwhile
    Frames(FramesFor(0.5f));
    EXPECT_EQ(color, Vec4(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST_F(TweenTest, ShakeMovesTheScaleAndEndsExactlyWhereItStarted) {
    box.SetLocalScale({2.0f, 1.0f, 0.5f});
    Tween::ShakeScale(box, 0.5f, Vec3(1.0f), 10, 90.0f, true);
    float widest = 0.0f;
    for (int frame = 0; frame < FramesFor(0.5f); ++frame) {
        Frames(1);
        widest = std::max(widest, glm::distance(box.localScale(), Vec3(2.0f, 1.0f, 0.5f)));
    }
    EXPECT_GT(widest, 0.2f);
    // With a strength of 1 on each axis the largest offset is (1, 1, 1), whose length is the
    // square root of 3.
    EXPECT_LE(widest, std::sqrt(3.0f));
    // Exact equality: the last frame has to put the start scale back, not just fade out close to
    // it.
    EXPECT_EQ(box.localScale(), Vec3(2.0f, 1.0f, 0.5f));
}

TEST_F(TweenTest, ATweenStartedFromACompletionCallbackStartsFromTheEndValue) {
    box.SetLocalScale(Vec3(2.0f));
    Tween::Scale(box, 1.3f, 0.15f).OnComplete([this] {
        // The end value is written before the callback runs, so the tween started below takes 1.3
        // as its start.
        EXPECT_EQ(box.localScale(), Vec3(1.3f));
        Tween::Scale(box, 1.0f, 0.15f);
    });
    Frames(FramesFor(0.15f));
    EXPECT_EQ(box.localScale(), Vec3(1.3f));
    // As many frames again do not finish the second tween, as it was started during the update
    // that ended the first. Here it only has to be under way.
    Frames(FramesFor(0.15f));
    EXPECT_LT(box.localScale().x, 1.3f);
    Frames(1);  // the second tween began a frame after the first ended
    EXPECT_EQ(box.localScale(), Vec3(1.0f));
}

TEST_F(TweenTest, ASceneLoadEndsFreeCallsButNotThoseOfKeptObjects) {
    struct Keeper : Component {
        COMPONENT_TYPE(Keeper)
    };
    SceneObject& kept = runtime.CreateObject("Kept");
    runtime.KeepAcrossLoads(kept);
    Keeper& keeper = kept.Add<Keeper>();
    // The next scene builds nothing, so whatever still runs after the load was carried over from
    // before it.
    ASSERT_TRUE(runtime.scenes().Register("Next", 0, [](Runtime&) { return Status::Ok(); }));
    int freeCalls = 0;
    int keptCalls = 0;
    Tween::DelayedCall(0.5f, [&] { ++freeCalls; });
    Tween::DelayedCall(
        0.5f, [&] { ++keptCalls; }, TimeKind::Game, keeper);
    Tween::Move(kept, {1.0f, 0.0f, 0.0f}, 0.5f);
    // This sequence holds no tween of an object, so nothing ties it to the kept one and it ends
    // with the load like the free call above.
    TweenSequence::Create().AppendInterval(0.1f).AppendCallback([&] { ++freeCalls; });
    // This one survives through its tween, whose target is kept, and so its completion callback
    // runs.
    TweenSequence::Create().Append(Tween::Scale(kept, 2.0f, 0.5f)).OnComplete([&] { ++keptCalls; });
    ASSERT_TRUE(runtime.LoadSceneNow("Next"));
    Frames(FramesFor(0.5f));
    EXPECT_EQ(freeCalls, 0);
    // One from the call owned by the keeper and one from the sequence's completion.
    EXPECT_EQ(keptCalls, 2);
    EXPECT_EQ(kept.position(), Vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace rt::testing
