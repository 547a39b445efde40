// Cost of the character motor on a store-like floor with 1,000 static colliders (the floor and 999 boxes
// on a grid): one Move across the open floor, one sliding along a wall, one stepping onto a ledge, one
// capsule sweep on its own, and a whole frame of the first-person rig walking through the scene. Apart from
// that scene: posing a crowd of jointed figures as they walk, a frame's worth for each.

#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/character/CharacterMotor.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/character/Gait.h"
#include "runtime/character/PlayerRig.h"
#include "runtime/core/Layers.h"
#include "runtime/core/Runtime.h"
#include "runtime/input/InputService.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"

namespace {

constexpr int kStaticBoxes = 999;
constexpr float kStride = 0.05f;  // 3 m/s at 60 frames a second

struct Scene {
    rt::Runtime runtime;
    rt::SceneObject* player = nullptr;

    Scene() {
        Box({0, -0.5f, 0}, {60, 1, 60});
        // The boxes fill z in [-12.5, 12.5]; the open floor beyond is where the player walks.
        for (int i = 0; i < kStaticBoxes; ++i) {
            Box({-20.0f + (i % 40), 0.25f + 0.6f * (i / 40 % 4), -12.5f + (i / 40)}, rt::Vec3(0.5f));
        }
        Box({0, 1, 19.5f}, {40, 2, 1});        // a wall, face at z = 19
        Box({0, 0.1f, 23.0f}, {40, 0.2f, 4});  // a 0.2 m ledge from z = 21 to 25
        player = &rt::MakePlayerRig(runtime, {0, 0, 16});
        player->Get<rt::FirstPersonController>()->SetEnabled(false);
        rt::PhysicsWorld::Of(runtime).SyncPoses();
    }
    void Box(const rt::Vec3& at, const rt::Vec3& size) {
        rt::SceneObject& box = runtime.CreateObject("Box");
        box.SetPosition(at);
        box.Add<rt::BoxCollider>().size = size;
    }
    rt::CharacterMotor& motor() { return *player->Get<rt::CharacterMotor>(); }
    // Places the player on the floor at `feet`, grounded.
    void Place(const rt::Vec3& feet) {
        player->SetPosition(feet);
        motor().Move({0, -0.01f, 0});
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Walks back and forth across the open floor.
void BM_MoveOnOpenFloor(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Place({0, 0, 16});
    float direction = 1.0f;
    int strides = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.motor().Move({direction * kStride, -0.003f, 0}));
        if (++strides % 100 == 0) direction = -direction;
    }
}
BENCHMARK(BM_MoveOnOpenFloor);

// Pushes diagonally into the wall, sliding along it (and back every 100 strides).
void BM_MoveSlidingAlongWall(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Place({0, 0, 18.6f});
    float direction = 1.0f;
    int strides = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.motor().Move(rt::Vec3(direction * 0.7f, -0.06f, 0.7f) * kStride));
        if (++strides % 100 == 0) direction = -direction;
    }
}
BENCHMARK(BM_MoveSlidingAlongWall);

// The stride that climbs onto the ledge: from standing at its face.
void BM_MoveSteppingUp(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Place({0, 0, 20.7f});
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene.motor().Move({0, -0.003f, kStride}));
    }
}
BENCHMARK(BM_MoveSteppingUp);

void BM_SweepCapsule(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Place({0, 0, 16});
    rt::PhysicsWorld& world = rt::PhysicsWorld::Of(scene.runtime);
    // Across the floor, a skin width above it, as a walking stride sweeps.
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.SweepCapsule({0, 0.9f, 16}, 0.28f, 1.76f, {1, 0, 0}, kStride,
                                                    rt::Layers::kEverything, scene.player));
    }
}
BENCHMARK(BM_SweepCapsule);

// A whole frame of the runtime with the rig walking in circles on the open floor: input, the controller,
// physics steps (at 60 frames a second some frames run none) and the trigger and contact bookkeeping.
void BM_FrameWithWalkingPlayer(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Place({0, 0, 16});
    auto& controller = *scene.player->Get<rt::FirstPersonController>();
    controller.SetEnabled(true);
    rt::InputService& input = rt::InputService::Of(scene.runtime);
    input.SetJoystick({0, 1});
    for (auto _ : state) {
        input.AddLook({2, 0});
        scene.runtime.RunFrame(1.0f / 60.0f);
    }
    input.SetJoystick({0, 0});
    controller.SetEnabled(false);
}
BENCHMARK(BM_FrameWithWalkingPlayer);

// A figure's joints as the game builds them: hips, legs with knees, arms with elbows, each with a part.
struct PosedFigure {
    rt::Gait gait;
    rt::FigureJoints joints;

    explicit PosedFigure(rt::Runtime& runtime) {
        rt::SceneObject& root = runtime.CreateObject("Figure");
        rt::SceneObject& body = runtime.CreateObject("Body", &root);
        rt::SceneObject& hips = runtime.CreateObject("Hips", &body);
        rt::SceneObject& torso = runtime.CreateObject("Torso", &hips);
        runtime.CreateObject("Head", &torso);
        joints.hips = hips;
        joints.hipHeight = 0.88f;
        for (int side = 0; side < 2; ++side) {
            joints.legs[side] = runtime.CreateObject("Leg", &hips);
            joints.knees[side] = runtime.CreateObject("Shin", joints.legs[side].get());
            joints.arms[side] = runtime.CreateObject("Arm", &torso);
            joints.elbows[side] = runtime.CreateObject("Forearm", joints.arms[side].get());
        }
    }
};

// Poses state.range(0) walking figures per iteration, as a frame of the store does for its customers.
void BM_PoseWalkingFigures(benchmark::State& state) {
    rt::Runtime runtime;
    std::vector<PosedFigure> figures;
    figures.reserve(static_cast<std::size_t>(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) figures.emplace_back(runtime);
    for (auto _ : state) {
        for (PosedFigure& figure : figures) {
            figure.gait.Advance(1.4f, 1.0f / 60.0f);
            figure.joints.Apply(figure.gait.Pose());
        }
        benchmark::DoNotOptimize(figures.front().joints.legs[0]->position());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoseWalkingFigures)->Arg(8)->Arg(32);

}  // namespace
