/*
 * Sweeps a capsule through small scenes and checks how far it gets, which object, collider or body
 * stops it, and what it passes through. SweepAhead fixes the capsule's size and its -Z direction,
 * so those scenes are laid out along -Z and the expected distances follow from the near faces. The
 * floor test calls the world directly to choose other directions. Colliders are added and changed
 * between sweeps with no simulation step, so a query is expected to see the world as it stands at
 * that moment.
 */
#include <gtest/gtest.h>

#include "runtime/physics/Physics.h"
#include "tests/support/PhysicsFixture.h"

namespace rt::testing {
namespace {

class SweepTest : public PhysicsFixture {
protected:
    // A capsule 0.5 across and 2 tall, centred at `center`, moved along -Z.
    std::optional<RaycastHit> SweepAhead(const Vec3& center, float distance = 20.0f,
                                         std::uint32_t mask = Layers::kEverything,
                                         const SceneObject* ignore = nullptr) {
        return world().SweepCapsule(center, 0.25f, 2.0f, {0, 0, -1}, distance, mask, ignore);
    }
};

// A unit box at (0, 0, -5): the capsule's front touches its near face after 4.25 m.
TEST_F(SweepTest, StopsWhereTheCapsuleFirstTouches) {
    SceneObject& box = Box("Box", {0, 0, -5});
    box.SetLayer(Layers::NameToLayer("Target"));
    struct Case {
        const char* what;
        Vec3 center;
        float distance;
        std::uint32_t mask;
        bool hits;
        // Left at 0 for the misses, where the loop moves on before comparing it.
        float expected;
    } cases[] = {
        {"head on", {0, 0, 0}, 20.0f, Layers::kEverything, true, 4.25f},
        {"just reaches", {0, 0, 0}, 4.26f, Layers::Mask({"Target"}), true, 4.25f},
        {"too short", {0, 0, 0}, 4.2f, Layers::kEverything, false, 0.0f},
        {"other layer", {0, 0, 0}, 20.0f, Layers::Mask({"Floor"}), false, 0.0f},
        {"passes beside", {0.8f, 0, 0}, 20.0f, Layers::kEverything, false, 0.0f},
        // Box edges are rounded by Bullet's 4 cm margin, so glancing hits land a little late.
        {"grazes with its side", {0.7f, 0, 0}, 20.0f, Layers::kEverything, true, 4.38f},
        {"passes above", {0, 1.6f, 0}, 20.0f, Layers::kEverything, false, 0.0f},
        // The lower end's sphere (centre 0.75 below the middle) meets the top edge 0.15 above its centre.
        {"meets the top edge with its rounded end", {0, 1.4f, 0}, 20.0f, Layers::kEverything, true, 4.32f},
    };
    for (const Case& c : cases) {
        const auto hit = SweepAhead(c.center, c.distance, c.mask);
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit->object, &box) << c.what;
        EXPECT_EQ(hit->collider, box.Get<BoxCollider>()) << c.what;
        // The tolerance is tight enough to tell rounded edges from sharp ones. In the side case
        // the edge lies 0.2 off the capsule's axis, so a sharp edge would be met after 4.5 -
        // sqrt(0.25² - 0.2²) = 4.35, not 4.38.
        EXPECT_NEAR(hit->distance, c.expected, 0.01f) << c.what;
    }
    const auto hit = SweepAhead({0, 0, 0});
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {0, 0, -4.5f}, 0.01f, "point on the box's face");
    ExpectNear(hit->normal, {0, 0, 1}, 1e-3f, "normal facing the capsule");
    // The direction has length 3 here, so callers need not pass a unit vector.
    EXPECT_TRUE(Physics::SweepCapsule({0, 0, 0}, 0.25f, 2.0f, {0, 0, -3}, 20.0f)) << "static access";
    // The box is ahead and in range for this capsule, so the miss comes from the zero direction
    // alone.
    EXPECT_FALSE(world().SweepCapsule({0, 0, 0}, 0.25f, 2.0f, {0, 0, 0}, 20.0f)) << "no direction";
    EXPECT_FALSE(world().SweepCapsule({0, 0, 0}, 0.0f, 2.0f, {0, 0, -1}, 20.0f)) << "no radius";
}

TEST_F(SweepTest, SkipsTriggersDisabledCollidersAndWhatItIsToldToIgnore) {
    // A kinematic player behind the capsule, holding a box in front of it.
    SceneObject& player = runtime.CreateObject("Player");
    player.SetPosition({0, 0, 3});
    player.Add<PhysicsBody>().isKinematic = true;
    player.Add<CapsuleCollider>();
    SceneObject& held = Box("Held", {0, 0, -1}, {0.3f, 0.3f, 0.3f}, 0.0f, &player);
    // Its near face is at -2.9, ahead of the gate's at -4.9, so a sweep that counted triggers
    // would report the sensor first.
    SceneObject& trigger = TriggerBox("Sensor", {0, 0, -3}, {2, 2, 0.2f});
    SceneObject& door = Box("Gate", {0, 0, -5}, {2, 2, 0.2f});
    Box("Wall", {0, 0, -8}, {2, 2, 0.2f});
    // Gives a name instead of a pointer, so that a failed comparison prints what was hit.
    auto firstHit = [&](const SceneObject* ignore) {
        const auto hit = SweepAhead({0, 0, 0}, 20.0f, Layers::kEverything, ignore);
        return hit ? hit->object->name() : std::string("nothing");
    };
    EXPECT_EQ(firstHit(nullptr), "Held");
    EXPECT_EQ(firstHit(&held), "Gate") << "one part of a body ignored";
    EXPECT_EQ(firstHit(&player), "Gate") << "the player's body and its child ignored";
    door.Get<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(firstHit(&player), "Wall") << "a disabled collider is out of the world at once";
    door.Get<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(firstHit(&player), "Gate") << "enabled again";
    trigger.Get<BoxCollider>()->isTrigger = false;
    // The flag changes on a collider already in the world, so the shape is applied again before
    // the next sweep expects it to be solid.
    trigger.Get<BoxCollider>()->ApplyShapeChanges();
    EXPECT_EQ(firstHit(&player), "Sensor") << "solid now";
}

TEST_F(SweepTest, ATouchedSurfaceStopsOnlyMotionIntoIt) {
    Floor();
    // The capsule's lower end rests on the floor's top (y = 0), or sinks 5 cm into it.
    for (const float bottom : {0.0f, -0.05f}) {
        // Half the capsule's height of 2 lies below its centre: a bottom of -0.05 puts the centre
        // at 0.95.
        const Vec3 center{0, bottom + 1.0f, 0};
        // None of these directions has a downward part, so the contact at the start must not count
        // as a hit, even when the capsule is already 5 cm deep.
        for (const Vec3& direction : {Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0), Vec3(1, 1, 0)}) {
            EXPECT_FALSE(world().SweepCapsule(center, 0.25f, 2.0f, direction, 2.0f))
                << "along or away, bottom " << bottom;
        }
        const auto down = world().SweepCapsule(center, 0.25f, 2.0f, {0, -1, 0}, 2.0f);
        ASSERT_TRUE(down) << "into the floor, bottom " << bottom;
        EXPECT_NEAR(down->distance, 0.0f, 0.01f);
    }
    const auto falling = world().SweepCapsule({0, 3, 0}, 0.25f, 2.0f, {0, -1, 0}, 5.0f);
    ASSERT_TRUE(falling);
    // The lower end starts at 3 - 1 = 2 above the floor.
    EXPECT_NEAR(falling->distance, 2.0f, 0.01f);
    ExpectNear(falling->normal, {0, 1, 0}, 1e-3f, "floor normal");
}

TEST_F(SweepTest, PartsOfABodyAndMeshesAreHit) {
    SceneObject& cart = Box("Cart", {0, 0, -6}, Vec3(1.0f), 2.0f);
    cart.Get<PhysicsBody>()->isKinematic = true;
    // A child of the cart without mass of its own: the hit names the handle as its object but the
    // cart's body as its body.
    SceneObject& handle = Box("Handle", {0, 0, -4}, {0.2f, 0.2f, 0.2f}, 0.0f, &cart);
    handle.SetLayer(Layers::NameToLayer("Target"));
    auto hit = SweepAhead({0, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &handle);
    EXPECT_EQ(hit->body, cart.Get<PhysicsBody>());
    // The handle's near face is at -3.9, less the capsule's radius of 0.25.
    EXPECT_NEAR(hit->distance, 3.65f, 0.01f);
    // The handle is on another layer, so the sweep goes through it and reaches the cart behind,
    // although both belong to one body.
    hit = SweepAhead({0, 0, 0}, 20.0f, Layers::Mask({"Default"}));
    ASSERT_TRUE(hit) << "the mask applies part by part";
    EXPECT_EQ(hit->object, &cart);

    // A square of side 2 facing +Z, between the capsule and the cart.
    auto mesh = std::make_shared<MeshData>();
    mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Both triangles run counter-clockwise seen from +Z, the side the capsule comes from.
    mesh->indices = {0, 1, 2, 0, 2, 3};
    SceneObject& panel = runtime.CreateObject("Panel");
    panel.SetPosition({0, 0, -2});
    panel.Add<MeshCollider>().mesh = mesh;
    hit = SweepAhead({0, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &panel);
    EXPECT_NEAR(hit->distance, 1.75f, 0.01f);
}

}  // namespace
}  // namespace rt::testing
