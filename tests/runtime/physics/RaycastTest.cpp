/*
 * Casts rays into the physics world and checks what they meet: the limits set by length, layer
 * mask and triggers, the surface of each shape, rays through a screen pixel, and the object,
 * collider and body named in the result. Changes count at different times. Adding, disabling or
 * destroying a collider shows in the very next ray, while a moved object is met at its old place
 * until a step or SyncPoses. Expected distances are the distance to the centre less the half
 * extent along the ray.
 */
#include <gtest/gtest.h>

#include "runtime/core/Camera.h"
#include "runtime/physics/Physics.h"
#include "tests/support/PhysicsFixture.h"

namespace rt::testing {
namespace {

class RaycastTest : public PhysicsFixture {};

// A unit box at (0, 0, -5), seen from the origin along -Z: its near face is 4.5 away.
TEST_F(RaycastTest, HonoursLengthMaskAndSolidity) {
    // Created without a mass, the box gets no body, so the hit names a collider and an object but
    // no body.
    SceneObject& box = Box("Box", {0, 0, -5});
    box.SetLayer(Layers::NameToLayer("Target"));
    const std::uint32_t target = Layers::Mask({"Target"});
    const std::uint32_t floor = Layers::Mask({"Floor"});
    // The lengths 4.51 and 4.49 lie just either side of the near face at 4.5. An empty mask
    // matches no layer, so it hits nothing however long the ray is.
    struct Case {
        const char* what;
        float length;
        std::uint32_t mask;
        bool hits;
    } cases[] = {
        {"long enough", 5.0f, Layers::kEverything, true},
        {"just reaches", 4.51f, target, true},
        {"too short", 4.49f, Layers::kEverything, false},
        {"other layer", 10.0f, floor, false},
        {"empty mask", 10.0f, 0u, false},
        {"unlimited", PhysicsWorld::kUnlimited, target, true},
    };
    for (const Case& c : cases) {
        const auto hit = world().Raycast({0, 0, 0}, {0, 0, -1}, c.length, c.mask);
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        // An expected miss has no hit to look into.
        if (!hit) continue;
        EXPECT_EQ(hit->object, &box) << c.what;
        EXPECT_EQ(hit->collider, box.Get<BoxCollider>()) << c.what;
        EXPECT_EQ(hit->body, nullptr) << c.what;
        EXPECT_NEAR(hit->distance, 4.5f, 1e-3f) << c.what;
        ExpectNear(hit->point, {0, 0, -4.5f}, 1e-3f, c.what);
        ExpectNear(hit->normal, {0, 0, 1}, 1e-3f, c.what);
    }
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 0}, 10.0f)) << "no direction";
    // The direction is 7 long and the limit is 5. The limit is measured in world units, so the
    // face at 4.5 is in reach.
    EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, -7}, 5.0f))
        << "a long direction vector is only a direction";
}

TEST_F(RaycastTest, DisabledInactiveDestroyedAndTriggerCollidersAreNotHit) {
    SceneObject& near = Box("Near", {0, 0, -2});
    SceneObject& far = Box("Far", {0, 0, -6});
    // Both boxes lie on this ray and Near hides Far, so the name of the first hit tells whether
    // Near counts at the moment.
    auto firstHit = [&] {
        const auto hit = world().Raycast({0, 0, 0}, {0, 0, -1}, 20.0f);
        return hit ? hit->object->name() : std::string("nothing");
    };
    EXPECT_EQ(firstHit(), "Near");
    BoxCollider& collider = *near.Get<BoxCollider>();
    collider.SetEnabled(false);
    EXPECT_EQ(firstHit(), "Far") << "disabled";
    collider.SetEnabled(true);
    EXPECT_EQ(firstHit(), "Near") << "enabled again";
    collider.isTrigger = true;
    // `isTrigger` is a plain field; this call hands its new value to the physics world. SetEnabled
    // needs no such call.
    collider.ApplyShapeChanges();
    EXPECT_EQ(firstHit(), "Far") << "trigger";
    collider.isTrigger = false;
    collider.ApplyShapeChanges();
    near.SetActive(false);
    EXPECT_EQ(firstHit(), "Far") << "inactive object";
    near.SetActive(true);
    runtime.Destroy(near);
    // No frame has run since Destroy, yet the box must already be out of the way of rays.
    EXPECT_EQ(firstHit(), "Far") << "destroyed, before the end of the frame";
    // This completes the destruction, so `near` and `collider` must not be used from here on.
    Frames(1);
    far.Get<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(firstHit(), "nothing");
}

TEST_F(RaycastTest, EveryShapeIsHitAtItsSurface) {
    auto mesh = std::make_shared<MeshData>();
    // A square of side 2 in the XY plane, facing +Z.
    mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Seen from +Z the corners run counter-clockwise, so the square faces the ray.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    struct Case {
        const char* what;
        float expected;
        std::function<void(SceneObject&)> add;
    } cases[] = {
        {"box", 9.0f,
         [](SceneObject& o) {
             o.Add<BoxCollider>().size = {2, 2, 2};
         }},
        {"scaled box", 8.0f,
         [](SceneObject& o) {
             // The scale doubles the size of 2 to 4, so the near face is 2 in front of the centre:
             // 10 - 2 = 8.
             o.SetLocalScale({2, 2, 2});
             o.Add<BoxCollider>().size = {2, 2, 2};
         }},
        {"sphere", 9.5f, [](SceneObject& o) { o.Add<SphereCollider>().radius = 0.5f; }},
        {"off-centre sphere", 8.5f,
         [](SceneObject& o) {
             auto& sphere = o.Add<SphereCollider>();
             // The centre moves 1 toward the ray and the default radius takes off another 0.5: 10
             // - 1 - 0.5 = 8.5.
             sphere.center = {0, 0, 1};
         }},
        {"capsule lying along Z", 8.0f,
         [](SceneObject& o) {
             // A capsule stands along its local Y axis; the quarter turn about X lays it along the
             // ray. Half its height of 4, round ends included, gives 10 - 2 = 8.
             o.SetEulerAngles({90, 0, 0});
             auto& capsule = o.Add<CapsuleCollider>();
             capsule.height = 4.0f;
         }},
        {"triangle mesh", 10.0f, [&](SceneObject& o) { o.Add<MeshCollider>().mesh = mesh; }},
        {"convex mesh, rounded by Bullet's margin", 9.96f,
         [&](SceneObject& o) {
             auto& hull = o.Add<MeshCollider>();
             hull.mesh = mesh;
             hull.convex = true;
         }},
    };
    for (const Case& c : cases) {
        SceneObject& target = runtime.CreateObject(c.what);
        target.SetPosition({0, 0, -10});
        c.add(target);
        // The fields were written after Add had returned, and no step has run since; the ray must
        // meet the shape with those values all the same.
        const auto hit = world().Raycast({0, 0, 0}, {0, 0, -1}, 20.0f);
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->object, &target) << c.what;
        EXPECT_NEAR(hit->distance, c.expected, 0.02f) << c.what;
        runtime.Destroy(target);
        // Removes the target before the next one is created at the same place, where it could be
        // hit instead.
        Frames(1);
    }
}

TEST_F(RaycastTest, AScreenPointRayHitsWhatTheCameraShows) {
    SceneObject& eye = runtime.CreateObject("Eye");
    eye.SetPosition({0, 1.6f, 0});
    // Pitch and yaw together make sure that the camera's full rotation enters the ray, not just
    // its position.
    eye.SetEulerAngles({-10, 30, 0});
    Camera& camera = eye.Add<Camera>();
    SceneObject& left = Box("Left", {-6, 0, -8});
    SceneObject& ahead = Box("Ahead", eye.position() + eye.forward() * 6.0f);
    for (SceneObject* shown : {&left, &ahead}) {
        const Vec3 pixel = camera.WorldToScreenPoint(shown->position());
        // The depth must be positive, because a point behind the camera has no pixel that shows
        // it.
        ASSERT_GT(pixel.z, 0.0f);
        const auto hit = world().Raycast(camera, Vec2(pixel), 50.0f);
        ASSERT_TRUE(hit) << shown->name();
        EXPECT_EQ(hit->object, shown);
        EXPECT_TRUE(Physics::Raycast(camera, Vec2(pixel), 50.0f)) << "through the static access";
    }
    EXPECT_FALSE(world().Raycast(camera, {0, 0}, 50.0f)) << "the top left corner shows nothing";
    // The box's centre is 6 away and no corner is more than 0.87 from it, so a ray of length 3
    // ends well before the box.
    EXPECT_FALSE(world().Raycast(camera, Vec2(camera.WorldToScreenPoint(ahead.position())), 3.0f))
        << "too short";
}

TEST_F(RaycastTest, MovedStaticCollidersAreHitAtTheirNewPlace) {
    SceneObject& parent = runtime.CreateObject("Shelf");
    SceneObject& box = Box("Box", {0, 0, -5}, Vec3(1.0f), 0.0f, &parent);
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, -1}, 20.0f));
    box.SetPosition({3, 0, -5});
    EXPECT_TRUE(world().Raycast({0, 0, 0}, {0, 0, -1}, 20.0f)) << "poses wait for the next step";
    Steps(1);
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, -1}, 20.0f));
    EXPECT_TRUE(world().Raycast({3, 0, 0}, {0, 0, -1}, 20.0f));

    parent.SetPosition({0, 10, 0});  // moves the child with it
    // Takes over the moved poses without advancing the simulation. The child has gone up by 10
    // with its parent and is met at 5 - 0.5 = 4.5.
    world().SyncPoses();
    const auto hit = world().Raycast({3, 10, 0}, {0, 0, -1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

    // Leaving the parent keeps the box at its place in the world. Scaled by 4 it reaches 2 toward
    // the ray: 5 - 2 = 3.
    box.SetParent(nullptr);
    box.SetLocalScale({4, 4, 4});
    Steps(1);
    const auto scaled = world().Raycast({3, 10, 0}, {0, 0, -1}, 20.0f);
    ASSERT_TRUE(scaled) << "a new scale rebuilds the shape";
    EXPECT_NEAR(scaled->distance, 3.0f, 1e-3f);
}

TEST_F(RaycastTest, CollidersOfABodyNameTheirOwnObject) {
    SceneObject& cart = Box("Cart", {0, 0, -5}, Vec3(1.0f), 2.0f);
    cart.Get<PhysicsBody>()->isKinematic = true;
    // The position is in world space despite the parent: at z = -3 the handle is in front of the
    // cart. Taken as an offset it would lie behind it, and the first ray would name the cart.
    SceneObject& handle = Box("Handle", {0, 0, -3}, {0.2f, 0.2f, 0.2f}, 0.0f, &cart);
    handle.SetLayer(Layers::NameToLayer("Target"));
    const auto hit = world().Raycast({0, 0, 0}, {0, 0, -1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &handle);
    EXPECT_EQ(hit->body, cart.Get<PhysicsBody>());
    // The cart kept the default layer, so this mask skips the handle and lets the ray go on to the
    // cart's own face at 4.5, although both colliders belong to one body.
    const auto past = world().Raycast({0, 0, 0}, {0, 0, -1}, 20.0f, Layers::Mask({"Default"}));
    ASSERT_TRUE(past) << "the mask applies part by part";
    EXPECT_EQ(past->object, &cart);
    EXPECT_NEAR(past->distance, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace rt::testing
