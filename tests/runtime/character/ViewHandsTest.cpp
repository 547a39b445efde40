#include <gtest/gtest.h>

#include "runtime/character/ViewHands.h"
#include "runtime/core/Camera.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

// An eye with its camera, a hold point ahead of it and the two hands.
class ViewHandsTest : public RuntimeFixture {
protected:
    ViewHandsTest() {
        eye.Add<Camera>();
        hold.SetLocalPosition({0.0f, -0.5f, -1.05f});
        auto& pose = eye.Add<ViewHands>();
        pose.leftHand = left;
        pose.rightHand = right;
        pose.holdPoint = hold;
        pose.walker = eye;
        hands = &pose;
    }
    // The wrist's direction from the eye, as degrees down and aside (positive: toward the hand's side).
    static Vec2 Seen(const SceneObject& hand, float side) {
        const Vec3 at = hand.localPosition();
        return {glm::degrees(std::atan2(side * at.x, -at.z)), glm::degrees(std::atan2(-at.y, -at.z))};
    }

    SceneObject& eye = runtime.CreateObject("Eye");
    SceneObject& hold = runtime.CreateObject("PickUpPoint", &eye);
    SceneObject& left = runtime.CreateObject("LeftHand", &eye);
    SceneObject& right = runtime.CreateObject("RightHand", &eye);
    ViewHands* hands = nullptr;
};

// At rest the wrists sit low toward the bottom corners, inside the view's vertical half-angle; carrying,
// they come in under the load and go back once it is gone.
TEST_F(ViewHandsTest, RestInTheBottomCornersAndComeInUnderALoad) {
    const float halfView = 0.5f * eye.Get<Camera>()->fieldOfView;
    Frames(1);
    for (const auto& [hand, side] : {std::pair{&left, -1.0f}, std::pair{&right, 1.0f}}) {
        const Vec2 seen = Seen(*hand, side);
        EXPECT_GT(seen.x, 20.0f) << hand->name() << " off to its side";
        EXPECT_GT(seen.y, 0.6f * halfView) << hand->name() << " low";
        EXPECT_LT(seen.y, halfView) << hand->name() << " still in view";
    }
    const float restGap = glm::distance(left.localPosition(), right.localPosition());

    runtime.CreateObject("Box", &hold);
    Frames(60);
    EXPECT_EQ(hands->carry(), 1.0f);
    EXPECT_LT(glm::distance(left.localPosition(), right.localPosition()), restGap);
    EXPECT_LT(glm::distance(right.localPosition(), hold.localPosition()), 0.5f);

    hold.Child(0)->SetParent(nullptr);
    Frames(60);
    EXPECT_EQ(hands->carry(), 0.0f);
    EXPECT_NEAR(glm::distance(left.localPosition(), right.localPosition()), restGap, 1e-4f);
}

}  // namespace
}  // namespace rt::testing
