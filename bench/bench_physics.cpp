// Cost of the physics layer next to bare Bullet on the same scene: a store floor with 1,000 static
// colliders (the floor and 999 boxes on a grid), ray casts of length 3 among them, and physics steps with
// 20 dynamic boxes.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "runtime/core/Runtime.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsWorld.h"

namespace {

// Times ray casts and steps twice over one set of positions, once through rt::PhysicsWorld and
// once through a plain btDiscreteDynamicsWorld, so that the difference is the cost of the layer.
// OurScene and BareScene both fill themselves from TheLayout(), and each benchmark builds a scene
// of its own before its timed loop. The falling benchmarks call Drop() with the clock paused,
// while the at-rest ones let the boxes settle first. A change to sizes, positions or step length
// has to reach both scenes or the figures stop being comparable.
constexpr int kStaticBoxes = 999;  // with the floor: 1,000 static colliders
constexpr int kDynamicBoxes = 20;
constexpr float kBoxSize = 0.5f;
constexpr float kStep = 0.02f;
constexpr int kStepsPerDrop = 100;  // dynamic boxes are dropped again every 2 s so they keep moving
constexpr float kRayLength = 3.0f;

// Shared, read-only input of both scenes. rayOrigins[i] and rayDirections[i] belong together, and
// drops[i] is the start of dynamic box i.
struct Layout {
    std::vector<rt::Vec3> boxes;  // static, on a 40 × 25 grid at four heights
    std::vector<rt::Vec3> drops;  // where the dynamic boxes start
    std::vector<rt::Vec3> rayOrigins;
    std::vector<rt::Vec3> rayDirections;
};

// The static is built on the first call, which happens while a scene is being set up and so
// outside the timed loops. The fixed seed and the single instance give both scenes the same boxes
// and rays.
const Layout& TheLayout() {
    static const Layout layout = [] {
        Layout made;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (int i = 0; i < kStaticBoxes; ++i) {
            // The column gives x, the row gives z, and the row modulo 4 gives the height. For i =
            // 85 that is column 5 of row 2: (-15, 1.45, -10.5). At the lowest height the 0.5 m box
            // stands exactly on the floor, whose top is at y = 0.
            made.boxes.push_back({-20.0f + (i % 40), 0.25f + 0.6f * (i / 40 % 4), -12.5f + (i / 40)});
        }
        // The drops are 2 m apart, from x = -19.5 to 18.5, so boxes half a metre wide fall clear
        // of each other. The last grid row ends at z = 11.75, short of their near side at 13.75.
        for (int i = 0; i < kDynamicBoxes; ++i)
            made.drops.push_back({-19.5f + 2.0f * i, 4.0f, 14.0f});  // on the open floor
        for (int i = 0; i < 1024; ++i) {
            made.rayOrigins.push_back({20.0f * unit(random), 1.0f + unit(random), 12.0f * unit(random)});
            // Unit length matters because the bare scene multiplies the direction by kRayLength to
            // find the end point. Scaling y by 0.3 keeps most rays flat enough to travel among the
            // boxes.
            made.rayDirections.push_back(
                glm::normalize(rt::Vec3(unit(random), 0.3f * unit(random), unit(random))));
        }
        return made;
    }();
    return layout;
}

// ---- our layer ------------------------------------------------------------------------------------------

struct OurScene {
    rt::Runtime runtime;
    // Filled in the order of Layout::drops, since Drop() pairs the two by index; it stays empty
    // without dynamic boxes, and Drop() then does nothing.
    std::vector<rt::SceneObject*> dynamic;

    explicit OurScene(bool withDynamic) {
        const Layout& layout = TheLayout();
        rt::SceneObject& floor = runtime.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.Add<rt::BoxCollider>().size = {60, 1, 60};
        for (const rt::Vec3& at : layout.boxes) {
            rt::SceneObject& box = runtime.CreateObject("Box");
            box.SetPosition(at);
            box.Add<rt::BoxCollider>().size = rt::Vec3(kBoxSize);
        }
        if (withDynamic) {
            for (const rt::Vec3& at : layout.drops) {
                rt::SceneObject& box = runtime.CreateObject("Crate");
                box.SetPosition(at);
                box.Add<rt::BoxCollider>().size = rt::Vec3(kBoxSize);
                box.Add<rt::PhysicsBody>();
                dynamic.push_back(&box);
            }
        }
        // Done during setup so that the first sync after creating the objects is not charged to a
        // timed loop.
        world().SyncPoses();
    }

    rt::PhysicsWorld& world() { return rt::PhysicsWorld::Of(runtime); }

    // Puts each box back at its own start with no linear velocity; called between steps, never
    // during one.
    void Drop() {
        for (std::size_t i = 0; i < dynamic.size(); ++i) {
            dynamic[i]->SetPositionAndRotation(TheLayout().drops[i], rt::IdentityQuat());
            dynamic[i]->Get<rt::PhysicsBody>()->SetVelocity(rt::Vec3(0.0f));
        }
    }
};

void BM_RaycastOurLayer(benchmark::State& state) {
    OurScene scene(false);
    rt::PhysicsWorld& world = scene.world();
    const Layout& layout = TheLayout();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto hit = world.Raycast(layout.rayOrigins[i], layout.rayDirections[i], kRayLength);
        // Counting hits gives the share reported below. A share close to that of the bare Bullet
        // benchmark shows that both cast comparable rays at comparable scenes.
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % layout.rayOrigins.size();
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastOurLayer);

// A step of the world with everything our layer does around Bullet: pose checks of the 1,000 static
// colliders, the step, the write-back of the 20 dynamic boxes, contact tracking.
void BM_StepOurLayer(benchmark::State& state) {
    OurScene scene(true);
    rt::PhysicsWorld& world = scene.world();
    int steps = 0;
    for (auto _ : state) {
        // The counter goes up before the test, so the first drop comes just ahead of the 100th
        // step. Pausing the clock keeps the repositioning out of the step time.
        if (++steps % kStepsPerDrop == 0) {
            state.PauseTiming();
            scene.Drop();
            state.ResumeTiming();
        }
        world.OnPhysicsStep(kStep);
    }
}
BENCHMARK(BM_StepOurLayer)->Unit(benchmark::kMicrosecond);

// The same with the dynamic boxes asleep on the floor, as in a quiet store.
void BM_StepOurLayerAtRest(benchmark::State& state) {
    OurScene scene(true);
    rt::PhysicsWorld& world = scene.world();
    // 300 steps are 6 s of simulated time. The fall of 3.75 m takes about 0.9 s, and the rest is
    // for the boxes to settle.
    for (int i = 0; i < 300; ++i) world.OnPhysicsStep(kStep);
    for (auto _ : state) world.OnPhysicsStep(kStep);
}
BENCHMARK(BM_StepOurLayerAtRest)->Unit(benchmark::kMicrosecond);

// Our share of a step alone: checking 1,000 static colliders for moves that did not happen.
void BM_SyncPosesUnmoved(benchmark::State& state) {
    OurScene scene(false);
    rt::PhysicsWorld& world = scene.world();
    for (auto _ : state) world.SyncPoses();
}
BENCHMARK(BM_SyncPosesUnmoved)->Unit(benchmark::kMicrosecond);

// ---- bare Bullet ----------------------------------------------------------------------------------------

struct BareScene {
    // Declaration order matters here: the world keeps pointers to the four members above it, so
    // they must be constructed before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // btBoxShape takes half extents, so (30, 0.5, 30) is the same 60 x 1 x 60 floor that OurScene
    // gives as full size.
    btBoxShape floorShape{btVector3(30, 0.5f, 30)};
    btBoxShape boxShape{btVector3(kBoxSize, kBoxSize, kBoxSize) * 0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> dynamic;
    bool likeOurLayer;

    // `likeOurLayer`: static objects asleep and only active objects' bounds updated each step, as our
    // layer sets Bullet up; otherwise Bullet's defaults.
    BareScene(bool withDynamic, bool likeOurLayer) : likeOurLayer(likeOurLayer) {
        // Set before the bodies are added, because addRigidBody hands the world's gravity to each
        // body. Bullet's own default is -10.
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(!likeOurLayer);
        AddStatic(floorShape, {0, -0.5f, 0});
        for (const rt::Vec3& at : TheLayout().boxes) AddStatic(boxShape, at);
        if (!withDynamic) return;
        btVector3 inertia;
        // One inertia serves all the boxes, as they share shape and mass: 1/12 * (0.25 + 0.25),
        // about 0.042 on each axis.
        boxShape.calculateLocalInertia(1.0f, inertia);
        for (const rt::Vec3& at : TheLayout().drops) {
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &boxShape, inertia));
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            // The world stores only the raw pointer, and ownership stays with the vector. Moving
            // the unique_ptr does not move the body, so the pointer stays valid.
            world.addRigidBody(body.get());
            dynamic.push_back(std::move(body));
        }
    }

    // The vectors are declared after the world and are therefore destroyed before it. Without
    // these removals the world's destructor would walk over freed objects.
    ~BareScene() {
        for (auto& body : dynamic) world.removeRigidBody(body.get());
        for (auto& object : statics) world.removeCollisionObject(object.get());
    }

    // A plain btCollisionObject is static by default and needs no mass. The shape is shared and
    // must outlive the object.
    void AddStatic(btCollisionShape& shape, const rt::Vec3& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        if (likeOurLayer) object->setActivationState(ISLAND_SLEEPING);
        // The mask is every group but the static one, so statics form no pairs with each other,
        // not even the lowest boxes that touch the floor. Dynamic boxes and rays still meet them.
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(object));
    }

    void Drop() {
        for (std::size_t i = 0; i < dynamic.size(); ++i) {
            const rt::Vec3& at = TheLayout().drops[i];
            dynamic[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            dynamic[i]->setLinearVelocity(btVector3(0, 0, 0));
            dynamic[i]->setAngularVelocity(btVector3(0, 0, 0));
            // Setting a pose or velocity does not wake a sleeping Bullet body, so without this
            // call a box that had fallen asleep would hang at its start.
            dynamic[i]->activate(true);
        }
    }
};

void BM_RaycastBareBullet(benchmark::State& state) {
    // Both settings behind the second argument affect stepping only, and no step runs here, so one
    // variant is enough.
    BareScene scene(false, false);
    const Layout& layout = TheLayout();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        // Bullet wants two end points where the layer takes a direction and a length. The
        // conversion is inside the timed loop.
        const rt::Vec3 to = layout.rayOrigins[i] + layout.rayDirections[i] * kRayLength;
        const btVector3 from(layout.rayOrigins[i].x, layout.rayOrigins[i].y, layout.rayOrigins[i].z);
        btCollisionWorld::ClosestRayResultCallback result(from, btVector3(to.x, to.y, to.z));
        scene.world.rayTest(result.m_rayFromWorld, result.m_rayToWorld, result);
        hits += result.hasHit();
        benchmark::DoNotOptimize(result.m_hitPointWorld);
        i = (i + 1) % layout.rayOrigins.size();
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastBareBullet);

void BM_StepBareBullet(benchmark::State& state) {
    BareScene scene(true, state.range(0) != 0);
    int steps = 0;
    for (auto _ : state) {
        if (++steps % kStepsPerDrop == 0) {
            state.PauseTiming();
            scene.Drop();
            state.ResumeTiming();
        }
        // With 0 as the maximum of substeps Bullet makes exactly one step of the given length. Its
        // default would advance in fixed steps of 1/60 s, and 0.02 s would no longer mean one
        // equal step.
        scene.world.stepSimulation(kStep, 0);
    }
}
BENCHMARK(BM_StepBareBullet)->ArgName("likeOurLayer")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StepBareBulletAtRest(benchmark::State& state) {
    BareScene scene(true, state.range(0) != 0);
    // Bullet by default lets a body sleep only after 2 s of near stillness, so 6 s cover the fall,
    // the settling and that wait.
    for (int i = 0; i < 300; ++i) scene.world.stepSimulation(kStep, 0);
    for (auto _ : state) scene.world.stepSimulation(kStep, 0);
}
BENCHMARK(BM_StepBareBulletAtRest)->ArgName("likeOurLayer")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
