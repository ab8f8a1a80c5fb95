// One physics step of a busy driving scene: 50 boxes resting on the ground, 30 trigger volumes
// reaching into the ground (some holding boxes, some crossed by the moving bodies) and 10 kinematic bodies
// going round. Goal: at most 150 microseconds a step on one core.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using engine::Vector3;

engine::BoxCollider& AddBox(engine::Scene& scene, const Vector3& at, const Vector3& size) {
    engine::Entity& e = scene.CreateEntity("box");
    e.GetTransform().SetPosition(at);
    return e.AddComponent<engine::BoxCollider>(size);
}

void BM_PhysicsStep(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::PhysicsWorld& world = scene.System<engine::PhysicsWorld>();
    constexpr float kStep = 0.02f;

    AddBox(scene, {0.0f, -0.5f, 0.0f}, {1000.0f, 1.0f, 1000.0f});
    for (int i = 0; i < 50; ++i) {
        const Vector3 at{float(i % 10) * 4.0f - 18.0f, 0.5f, float(i / 10) * 4.0f - 8.0f};
        AddBox(scene, at, engine::kVectorOne).GetEntity().AddComponent<engine::RigidBody>();
    }
    for (int i = 0; i < 30; ++i) {
        const Vector3 at{float(i % 10) * 6.0f - 27.0f, 1.5f, float(i / 10) * 10.0f - 10.0f};
        AddBox(scene, at, {3.0f, 4.0f, 3.0f}).SetTrigger(true);
    }
    std::vector<engine::RigidBody*> movers;
    for (int i = 0; i < 10; ++i) {
        auto& body = AddBox(scene, {0.0f, 1.0f, 0.0f}, {1.8f, 1.4f, 4.2f})
                         .GetEntity()
                         .AddComponent<engine::RigidBody>();
        body.SetKinematic(true);
        movers.push_back(&body);
    }
    // Round a 30 m circle at about 10 m/s, above the resting boxes so they stay asleep.
    int step = 0;
    auto move = [&] {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float angle = 0.33f * kStep * float(step) + 0.628f * float(i);
            movers[i]->MovePosition({30.0f * std::cos(angle), 3.0f, 30.0f * std::sin(angle)});
        }
        ++step;
    };
    for (int i = 0; i < 300; ++i) {
        move();
        world.FixedStep(kStep);
    }
    for (auto _ : state) {
        move();
        world.FixedStep(kStep);
    }
    int sleeping = 0;
    for (auto* body : scene.FindObjectsOfType<engine::RigidBody>()) sleeping += body->IsSleeping() ? 1 : 0;
    state.counters["trigger_pairs"] = double(world.TriggerPairCount());
    state.counters["sleeping"] = double(sleeping);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
