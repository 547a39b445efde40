/*
 * Tests a hand-written integrator that keeps its own velocities and accumulators beside a
 * kinematic PhysicsBody. Forces gather until the next physics step, which applies drag, then the
 * accumulated forces and gravity, then moves the object and empties the accumulators. Contacts
 * change the velocity apart from this, either from a Contact built by hand or from the physics
 * world. The tests run the first frame without a physics step, so that start-up does not blur the
 * numbers.
 */
#include <gtest/gtest.h>

#include "physics/MyRigidbody.h"
#include "runtime/physics/Contact.h"
#include "tests/support/PhysicsFixture.h"

namespace rt::testing {
namespace {

constexpr float kStep = FrameClock::kPhysicsStep;

// A unit square in the XZ plane, made of two triangles that share the diagonal from corner 0 to
// corner 2; their winding makes the normals point up along Y.
std::shared_ptr<MeshData> Quad() {
    auto mesh = std::make_shared<MeshData>();
    mesh->positions = {{-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

class MyRigidbodyTest : public PhysicsFixture {
protected:
    // A started integrator on a non-convex mesh, at `position`.
    MyRigidbody& Integrator(const Vec3& position = Vec3(0.0f)) {
        SceneObject& object = runtime.CreateObject("Body");
        object.SetPosition(position);
        // Added before the integrator's first frame, which looks for the collider and logs an
        // error if it is missing or convex.
        object.Add<MeshCollider>().mesh = Quad();
        MyRigidbody& body = object.Add<MyRigidbody>();
        Frames(1, 0.0f);  // its first frame, no physics step
        return body;
    }
};

TEST_F(MyRigidbodyTest, StartUpNamesTheMeshColliderItFinds) {
    struct Case {
        const char* what;
        bool mesh;
        bool convex;
        LogLevel level;
        const char* line;
    } cases[] = {
        {"missing", false, false, LogLevel::Error,
         "Mesh Collider is either missing or convex. Please set it to non-convex."},
        {"convex", true, true, LogLevel::Error,
         "Mesh Collider is either missing or convex. Please set it to non-convex."},
        {"non-convex", true, false, LogLevel::Info, "Using a non-convex Mesh Collider."},
    };
    for (const Case& c : cases) {
        Log::Clear();
        SceneObject& object = runtime.CreateObject(c.what);
        if (c.mesh) {
            auto& collider = object.Add<MeshCollider>();
            collider.mesh = Quad();
            collider.convex = c.convex;
        }
        MyRigidbody& body = object.Add<MyRigidbody>();
        // Pushed before the first frame on purpose: start-up empties the accumulator, so this
        // force never acts.
        body.AddForce({1, 2, 3});
        Frames(1, 0.0f);
        EXPECT_TRUE(Log::Contains(c.line, c.level)) << c.what;
        // The collider is kept even when it is convex and an error is logged; with none on the
        // object both sides are null.
        EXPECT_EQ(body.meshCollider.get(), object.Get<MeshCollider>()) << c.what;
        EXPECT_EQ(body.forceAccumulator, Vec3(0.0f)) << c.what << ": emptied at start";
        // The test adds no PhysicsBody itself, so it comes with the integrator, and being
        // kinematic it leaves the motion to the integrator's own steps.
        EXPECT_TRUE(object.Get<PhysicsBody>()->isKinematic) << c.what;
        runtime.Destroy(object);
    }
}

TEST_F(MyRigidbodyTest, OneStepAtRestFallsByGravityAfterDrag) {
    MyRigidbody& body = Integrator({0, 5, 0});
    Steps(1);
    EXPECT_NEAR(body.velocity.y, -9.81f * 0.02f, 1e-6f);
    // The position moves with the velocity already updated in this step: 5 - 0.1962 × 0.02 =
    // 4.996076. Moving before the update would leave it at 5.
    EXPECT_NEAR(body.object().position().y, 5.0f - 0.1962f * kStep, 1e-5f);
}

TEST_F(MyRigidbodyTest, PushModesFollowTheirRules) {
    const Vec3 push{2, 0, 0};
    // Plain numbers instead of named modes, so that 3 and 4, which are no modes, can be passed too
    // and must change nothing.
    struct Case {
        int mode;
        Vec3 velocity;     // at once
        Vec3 accumulated;  // until the next step
    } cases[] = {
        {0, {0, 0, 0}, {2, 0, 0}},  // Force
        {1, {1, 0, 0}, {0, 0, 0}},  // Impulse: divided by the mass of 2
        {2, {2, 0, 0}, {0, 0, 0}},  // VelocityChange
        {5, {0, 0, 0}, {4, 0, 0}},  // Acceleration: times the mass
        {3, {0, 0, 0}, {0, 0, 0}},  // not a mode
        {4, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        MyRigidbody& body = Integrator();
        body.mass = 2.0f;
        body.isKinematic = true;  // the immediate modes still apply
        body.AddForce(push, static_cast<PushMode>(c.mode));
        body.AddTorque(push, static_cast<PushMode>(c.mode));
        const std::string what = "mode " + std::to_string(c.mode);
        EXPECT_EQ(body.velocity, c.velocity) << what;
        EXPECT_EQ(body.forceAccumulator, c.accumulated) << what;
        // Torque is scaled by the mass just as force is, with no inertia tensor: an impulse of 2
        // on a mass of 2 gives an angular velocity of 1.
        EXPECT_EQ(body.angularVelocity, c.velocity) << what << " (torque)";
        EXPECT_EQ(body.torqueAccumulator, c.accumulated) << what << " (torque)";
        Steps(1);
        EXPECT_EQ(body.forceAccumulator, Vec3(0.0f)) << what << ": emptied while kinematic too";
        EXPECT_EQ(body.velocity, c.velocity) << what << ": no integration while kinematic";
        runtime.Destroy(body.object());
    }
}

TEST_F(MyRigidbodyTest, AForceActsForOneStepOnly) {
    MyRigidbody& body = Integrator();
    body.useGravity = false;
    body.drag = 0.0f;
    body.AddForce({10, 0, 0});
    body.AddTorque({0, 10, 0});
    Steps(1);
    // 10 × 0.02 = 0.2 at the default mass. The second step leaves it at 0.2, because the
    // accumulator was emptied and drag and gravity are off.
    EXPECT_NEAR(body.velocity.x, 10.0f * kStep, 1e-6f);
    const float turning = body.angularVelocity.y;
    EXPECT_NEAR(turning, 10.0f * kStep, 1e-6f);
    Steps(1);
    EXPECT_NEAR(body.velocity.x, 10.0f * kStep, 1e-6f);
    // The first step had no rotation to slow, so the torque counted in full; the second multiplies
    // 0.2 by 1 - 0.05 × 0.02 = 0.999, giving 0.1998.
    EXPECT_NEAR(body.angularVelocity.y, turning * (1.0f - 0.05f * kStep), 1e-6f) << "only the drag acts";
}

TEST_F(MyRigidbodyTest, DragOfAWholeStepStopsTheBodyBeforeForcesAct) {
    MyRigidbody& body = Integrator();
    body.velocity = {5, 0, 0};
    // (50 + 10) × 0.02 = 1.2. Unless the factor 1 - 1.2 is held at zero, the velocity of 5 would
    // turn into -1 instead of stopping.
    body.drag = 1.0f / kStep + 10.0f;  // drag × dt above 1
    Steps(1);
    EXPECT_NEAR(body.velocity.x, 0.0f, 1e-6f);
    // Gravity is added after the drag, so its -0.1962 comes through undiminished.
    EXPECT_NEAR(body.velocity.y, -9.81f * kStep, 1e-6f);
}

TEST_F(MyRigidbodyTest, FrozenAxesKeepTheirPositionAndAngle) {
    MyRigidbody& body = Integrator({1, 5, 1});
    body.freezePositionY = true;
    body.velocity = {1, 0, 0};
    body.angularVelocity = {0, 1, 0};
    body.freezeRotationY = true;
    Steps(10);
    EXPECT_NEAR(body.object().position().y, 5.0f, 1e-6f);
    // Freezing holds the position only. Ten steps of gravity bring the velocity to about -1.96,
    // which would take effect once the axis is released.
    EXPECT_LT(body.velocity.y, -1.0f) << "the velocity still grows";
    EXPECT_GT(body.object().position().x, 1.1f);
    EXPECT_NEAR(glm::angle(body.object().rotation()), 0.0f, 1e-4f);

    body.freezeRotationY = false;
    Steps(10);
    // 10 × 0.02 × 1 = 0.2 rad, about 11.5 degrees; the tolerance leaves room for the angular drag.
    EXPECT_NEAR(body.object().eulerAngles().y, glm::degrees(10 * kStep * 1.0f), 0.5f)
        << "turns about world Y";
}

TEST_F(MyRigidbodyTest, ContactsBounceAndPushTheOtherBody) {
    SceneObject& ball = Box("Ball", {5, 0, 0}, Vec3(1.0f), 1.0f);
    PhysicsBody& other = *ball.Get<PhysicsBody>();
    other.useGravity = false;
    const Vec3 n{1, 0, 0};
    Contact contact;
    // The name goes into the log line and is needed even when there is no other body.
    contact.otherName = "Ball";
    contact.otherBody = other;
    // The body's current velocity minus this value gives the approach along n: 1 - (-1) = 2. The
    // value stays the same for all points of one call, while the body's velocity changes from
    // point to point.
    contact.relativeVelocity = {-1, 0, 0};  // with velocity (1, 0, 0): rel · n = 2

    struct Case {
        int points;
        float velocity;       // x after the call
        float otherVelocity;  // x of the other body
    } cases[] = {
        // j = 1.5 × 2 / 2 = 1.5, then friction: rel × 0.5 × 0.02
        {1, 1.0f - 1.5f - 2.0f * 0.01f, 1.5f},
        // the second point starts from -0.52: rel = 0.48, j = 0.36
        {2, -0.52f - 0.36f - 0.48f * 0.01f, 1.5f + 0.36f},
    };
    for (const Case& c : cases) {
        MyRigidbody& body = Integrator();
        body.velocity = {1, 0, 0};
        // The ball is shared by both cases while the integrator is made anew, so its speed from
        // the first case must be cleared.
        other.SetVelocity(Vec3(0.0f));
        // The same point repeated, so the two-point case shows that points are resolved one after
        // another: the second starts from 1 - 1.5 - 0.02 = -0.52.
        contact.points.assign(c.points, ContactPoint{{0.5f, 0, 0}, n, 0.0f});
        Log::Clear();
        body.OnContact(contact);
        EXPECT_NEAR(body.velocity.x, c.velocity, 1e-5f) << c.points << " points";
        EXPECT_NEAR(other.velocity().x, c.otherVelocity, 1e-5f) << c.points << " points";
        EXPECT_TRUE(Log::Contains("Collision detected with: Ball", LogLevel::Info));
        runtime.Destroy(body.object());
    }

    MyRigidbody& body = Integrator();
    body.velocity = {1, 0, 0};
    contact.otherBody.Reset();
    body.OnContact(contact);
    EXPECT_EQ(body.velocity, Vec3(1, 0, 0)) << "without the other's body only the line is written";
}

TEST_F(MyRigidbodyTest, ThePhysicsWorldReportsItsContactsOnce) {
    SceneObject& crate = Box("Crate", {0, 0, 0}, Vec3(1.0f), 1.0f);
    crate.Get<PhysicsBody>()->useGravity = false;
    MyRigidbody& body = Integrator({0, 1.0f, 0});
    body.useGravity = false;
    // With gravity off it falls at a steady 2 units per second from one unit above the crate's
    // centre, so one second is ample for them to meet.
    body.velocity = {0, -2, 0};
    RunFor(1.0f);
    int lines = 0;
    // Adds 1 for each line whose whole text matches, so a contact reported again in later steps
    // would raise the count above 1.
    for (const LogLine& line : Log::Captured()) lines += line.text == "Collision detected with: Crate";
    EXPECT_EQ(lines, 1);
    EXPECT_GT(body.velocity.y, 0.0f) << "bounced";
    EXPECT_LT(crate.Get<PhysicsBody>()->velocity().y, -1.0f) << "pushed away";
}

}  // namespace
}  // namespace rt::testing
