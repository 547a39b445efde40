/*
 * Checks the state an animation controller holds, its named flags and its weighted body targets,
 * and the pass that reaches the live controllers each frame. The fixture gives one object, Walker,
 * a controller; tests change it directly, step frames where the pass matters, and read the state
 * back from the controller, its field dump or a copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "runtime/anim/AnimationController.h"
#include "runtime/anim/AnimationService.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

using ::testing::ElementsAre;

class AnimationControllerTest : public RuntimeFixture {
protected:
    // Members are built before this body runs, so the controller exists before the service is
    // added, and the service must still find it.
    AnimationControllerTest() { runtime.AddService<AnimationService>(); }

    SceneObject& character = runtime.CreateObject("Walker");
    AnimationController& animation = character.Add<AnimationController>();
};

TEST_F(AnimationControllerTest, FlagsRoundTripAndUnsetOnesReadFalse) {
    EXPECT_FALSE(animation.GetBool("isWalking"));
    // GetBool answers false for a flag never set as well as for one set to false; HasBool tells
    // the two apart.
    EXPECT_FALSE(animation.HasBool("isWalking"));
    animation.SetBool("isWalking", true);
    animation.SetBool("isIdle", false);
    EXPECT_TRUE(animation.GetBool("isWalking"));
    EXPECT_FALSE(animation.GetBool("isIdle"));
    EXPECT_TRUE(animation.HasBool("isIdle"));
    animation.SetBool("isWalking", false);
    animation.SetBool("isIdle", true);
    EXPECT_FALSE(animation.GetBool("isWalking"));
    EXPECT_TRUE(animation.GetBool("isIdle"));
}

TEST_F(AnimationControllerTest, TargetsFollowAnObjectOrHoldAPoseWithClampedWeights) {
    SceneObject& cash = runtime.CreateObject("Cash");
    cash.SetPosition({1.0f, 1.2f, 0.0f});
    animation.SetTargetObject(BodyTarget::RightHand, cash);
    // Weights are held to 0..1: 1.5 becomes 1 and -1 becomes 0.
    animation.SetTargetWeights(BodyTarget::RightHand, 1.5f, -1.0f);
    animation.SetTargetPose(BodyTarget::Look, {0.0f, 1.7f, -3.0f});
    animation.SetTargetWeights(BodyTarget::Look, 0.5f);

    // A reference, so the checks below see the same target change as the object moves and is
    // destroyed.
    const ReachTarget& hand = animation.target(BodyTarget::RightHand);
    EXPECT_TRUE(hand.IsSet());
    EXPECT_EQ(hand.positionWeight, 1.0f);
    EXPECT_EQ(hand.rotationWeight, 0.0f);
    cash.SetPosition({2.0f, 1.0f, 0.0f});
    EXPECT_EQ(hand.WorldPosition(), Vec3(2.0f, 1.0f, 0.0f)) << "follows the object where it is now";
    EXPECT_EQ(animation.target(BodyTarget::Look).WorldPosition(), Vec3(0.0f, 1.7f, -3.0f));
    EXPECT_FALSE(animation.target(BodyTarget::LeftHand).IsSet());

    runtime.Destroy(cash);
    EXPECT_FALSE(hand.IsSet()) << "a destroyed object is no target";
    animation.ClearTarget(BodyTarget::Look);
    EXPECT_FALSE(animation.target(BodyTarget::Look).IsSet());
    EXPECT_EQ(animation.target(BodyTarget::Look).positionWeight, 0.0f);
}

TEST_F(AnimationControllerTest, ListsFlagsAndTargetsForTheDump) {
    SceneObject& hold = runtime.CreateObject("Hold", &character);
    animation.SetBool("isWalking", true);
    animation.SetBool("isIdle", false);
    animation.SetTargetObject(BodyTarget::RightHand, hold);
    animation.SetTargetWeights(BodyTarget::RightHand, 1.0f, 0.25f);
    FieldList fields;
    animation.ListFields(fields);
    const Json& json = fields.json();
    EXPECT_EQ(json["flags"], Json::parse(R"({"isWalking": true, "isIdle": false})"));
    EXPECT_EQ(json["rightHand"]["object"], "Walker/Hold");
    EXPECT_EQ(json["rightHand"]["positionWeight"], 1.0f);
    EXPECT_EQ(json["rightHand"]["rotationWeight"], 0.25f);
    // An unset target is still listed, with a null object, so its key is present in the dump.
    EXPECT_TRUE(json["leftHand"]["object"].is_null());
    EXPECT_TRUE(json.contains("look"));
}

TEST_F(AnimationControllerTest, TheTargetsPassReachesLiveControllersOnceAFrame) {
    SceneObject& second = runtime.CreateObject("Second");
    AnimationController& other = second.Add<AnimationController>();
    std::vector<std::string> passes;
    const auto note = [&](AnimationController& c) { passes.push_back(c.object().name()); };
    animation.targetsPass.Subscribe(note);
    other.targetsPass.Subscribe(note);
    Frames(1);
    EXPECT_THAT(passes, ElementsAre("Walker", "Second"));
    // An inactive object's controller gets no pass, and Controllers() leaves it out while it is
    // inactive.
    second.SetActive(false);
    Frames(1);
    EXPECT_THAT(passes, ElementsAre("Walker", "Second", "Walker"));
    EXPECT_THAT(runtime.GetService<AnimationService>()->Controllers(), ElementsAre(&animation));
    second.SetActive(true);
    runtime.Destroy(character);
    Frames(1);
    // The list grows over the whole test; the last entry comes from Second alone, as Walker was
    // destroyed before that frame.
    EXPECT_THAT(passes, ElementsAre("Walker", "Second", "Walker", "Second"));
}

TEST_F(AnimationControllerTest, ACopyTakesTheStateButNotTheSubscribers) {
    SceneObject& hand = runtime.CreateObject("HandTarget", &character);
    animation.SetBool("isIdle", true);
    animation.SetTargetObject(BodyTarget::LeftHand, hand);
    int passes = 0;
    animation.targetsPass.Subscribe([&](AnimationController&) { ++passes; });
    SceneObject& copy = runtime.Copy(character);
    auto* copied = copy.Get<AnimationController>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetBool("isIdle"));
    EXPECT_EQ(copied->target(BodyTarget::LeftHand).object.get(), copy.FindChild("HandTarget"))
        << "a target inside the copied tree points into the copy";
    Frames(1);
    // Two controllers are live in this frame, but only the original has a subscriber; a copied
    // subscription would have made this 2.
    EXPECT_EQ(passes, 1);
}

}  // namespace
}  // namespace rt::testing
