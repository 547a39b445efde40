/*
 * Checks the geometry of scene objects and cameras: Euler angles against quaternions, world values
 * worked out through a parent, and screen points against rays. Angles are in degrees, forward is
 * -Z, and vector results are compared by distance with a small tolerance. The camera tests build
 * on the same transforms, since a ray starts from a turned and shifted eye.
 */
#include <gtest/gtest.h>

#include "runtime/core/Camera.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-3f)
        << what << ": got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(EulerTest, AnglesRoundTripAndFollowTheAxisConvention) {
    // Compared as plain numbers, so the angles must come back between 0 and 360: 350 may not
    // return as -10.
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 20, 30}, {350, 270, 5}};
    for (const Vec3& angles : cases) {
        ExpectNear(QuatToEuler(EulerToQuat(angles)), angles, "round trip");
    }
    // Yaw turns forward (-Z) toward -X, pitch tilts it up, and yaw is applied after pitch.
    ExpectNear(EulerToQuat({0, 90, 0}) * kForward, {-1, 0, 0}, "yaw");
    ExpectNear(EulerToQuat({90, 0, 0}) * kForward, {0, 1, 0}, "pitch");
    // Pitch takes forward to +Y, and a yaw about Y leaves it there. In the other order yaw would
    // take it to -X, where the pitch about X could not move it.
    ExpectNear(EulerToQuat({90, 90, 0}) * kForward, {0, 1, 0}, "pitch then yaw");
    ExpectNear(EulerToQuat({0, 0, 90}) * kRight, {0, 1, 0}, "roll");
}

class TransformTest : public RuntimeFixture {};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    SceneObject& parent = runtime.CreateObject("P");
    SceneObject& child = runtime.CreateObject("C", &parent);
    child.SetLocalPosition({0, 0, -2});
    parent.SetPosition({5, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    // The child's -2 along Z is doubled by the parent's scale and added to the parent's position,
    // which gives (5, 0, -4).
    ExpectNear(child.position(), {5, 0, -4}, "scaled");
    parent.SetEulerAngles({0, 90, 0});
    // The offset of 4 now points along -X, so x is 5 - 4 = 1.
    ExpectNear(child.position(), {1, 0, 0}, "turned");
    ExpectNear(child.forward(), {-1, 0, 0}, "forward");
    child.SetPosition({0, 0, 0});
    // The world origin lies 5 along -X from the parent, which is the parent's forward; halved by
    // the scale, that is -2.5 on the local Z.
    ExpectNear(child.localPosition(), {0, 0, -2.5f}, "set in world");
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3}, "inverse");
}

}  // namespace
}  // namespace rt::testing

namespace rt::testing {
namespace {

class CameraTest : public RuntimeFixture {};

TEST_F(CameraTest, ScreenPointsAndRaysAgreeAndTheDeepestLiveCameraShows) {
    SceneObject& eye = runtime.CreateObject("Eye");
    eye.SetPosition({1, 2, 3});
    eye.SetEulerAngles({-20, 30, 0});
    Camera& camera = eye.Add<Camera>();
    const Vec2 pixels[] = {{640, 360}, {0, 0}, {1279, 719}, {100, 600}};
    for (const Vec2& pixel : pixels) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        // Every point along the ray must land on the pixel it came from, so the distance of 7 is
        // arbitrary.
        const Vec3 seen = camera.WorldToScreenPoint(ray.origin + ray.direction * 7.0f);
        EXPECT_NEAR(seen.x, pixel.x, 0.01f);
        EXPECT_NEAR(seen.y, pixel.y, 0.01f);
    }
    ExpectNear(camera.ScreenPointToRay({640, 360}).direction, eye.forward(), "centre ray");

    Camera& overlay = runtime.CreateObject("Overlay").Add<Camera>();
    // The lower depth puts the overlay behind the eye's camera, so it shows only once the eye is
    // inactive.
    overlay.depth = -1;
    EXPECT_EQ(Camera::Active(), &camera);
    eye.SetActive(false);
    EXPECT_EQ(Camera::Active(), &overlay);
}

}  // namespace
}  // namespace rt::testing
