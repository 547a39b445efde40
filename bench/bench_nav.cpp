// Navigation costs in a store-sized scene (a 40 x 40 m floor with 30 shelves): building the mesh, and one
// crowd step at 1/60 s with agents walking between random points.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/nav/NavAgent.h"
#include "runtime/nav/NavigationWorld.h"
#include "runtime/physics/Collider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void AddBox(rt::Runtime& runtime, const rt::Vec3& center, const rt::Vec3& size, rt::NavRole role) {
    rt::SceneObject& object = runtime.CreateObject(role == rt::NavRole::Walkable ? "Floor" : "Shelf");
    object.SetPosition(center);
    auto& box = object.Add<rt::BoxCollider>();
    box.size = size;
    box.navRole = role;
}

// Five rows of six 4 x 1 m shelves, 2 m tall, with 2 m gaps along a row and 5 m aisles between rows.
void BuildStore(rt::Runtime& runtime) {
    AddBox(runtime, {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, rt::NavRole::Walkable);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 6; ++column) {
            const rt::Vec3 center{-15.0f + 6.0f * column, 1.0f, -12.0f + 6.0f * row};
            AddBox(runtime, center, {4.0f, 2.0f, 1.0f}, rt::NavRole::Obstacle);
        }
    }
}

void BM_BuildStoreMesh(benchmark::State& state) {
    rt::Log::SetEchoToStderr(false);
    rt::Runtime runtime;
    BuildStore(runtime);
    auto& world = rt::NavigationWorld::Of(runtime);
    for (auto _ : state) {
        if (!world.Rebuild().ok()) state.SkipWithError("build failed");
        rt::Log::Clear();
    }
    state.counters["polygons"] = world.polygonCount();
}
BENCHMARK(BM_BuildStoreMesh)->Unit(benchmark::kMillisecond);

class Walkers {
public:
    Walkers(rt::Runtime& runtime, int count) : world_(rt::NavigationWorld::Of(runtime)) {
        for (int i = 0; i < count; ++i) {
            rt::SceneObject& object = runtime.CreateObject("Walker");
            object.SetPosition(RandomPoint());
            agents_.push_back(&object.Add<rt::NavAgent>());
        }
        for (rt::NavAgent* agent : agents_) agent->SetDestination(RandomPoint());
    }
    // Sends agents that arrived somewhere new.
    void Retarget() {
        for (rt::NavAgent* agent : agents_) {
            if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance) {
                agent->SetDestination(RandomPoint());
                ++arrivals_;
            }
        }
    }
    int arrivals() const { return arrivals_; }

private:
    rt::Vec3 RandomPoint() {
        std::uniform_real_distribution<float> across(-19.0f, 19.0f);
        for (;;) {
            const auto point = world_.NearestPoint({across(random_), 0.0f, across(random_)});
            if (point) return point.value();
        }
    }

    rt::NavigationWorld& world_;
    std::vector<rt::NavAgent*> agents_;
    std::mt19937 random_{7};
    int arrivals_ = 0;
};

void BM_CrowdStep(benchmark::State& state) {
    rt::Log::SetEchoToStderr(false);
    rt::Runtime runtime;
    BuildStore(runtime);
    auto& world = rt::NavigationWorld::Of(runtime);
    if (!world.Build().ok()) state.SkipWithError("build failed");
    Walkers walkers(runtime, static_cast<int>(state.range(0)));
    // Past the first path requests, into steady walking.
    for (int i = 0; i < 60; ++i) world.OnNavigationAndAnimation(kFrame);
    for (auto _ : state) {
        world.OnNavigationAndAnimation(kFrame);
        walkers.Retarget();
    }
    // Shows that the agents keep walking: arrivals per agent per minute of walking.
    const double minutes = static_cast<double>(state.iterations()) * kFrame / 60.0;
    state.counters["arrivals/agent/min"] = walkers.arrivals() / minutes / static_cast<double>(state.range(0));
}
BENCHMARK(BM_CrowdStep)->Arg(8)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
