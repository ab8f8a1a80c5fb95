// Closing a map with many trigger volumes: N triggers, each holding a static box (a toll lane and its
// booth), one step so that every pair is tracked, then the whole scene goes. Goal: the time per
// trigger stays the same whatever N (a map of 2,000 toll plazas once took minutes to close).

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Vector3;

void BM_CloseSceneWithTriggers(benchmark::State& state) {
    const int count = int(state.range(0));
    std::size_t pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        engine::Scene& scene = engine->GetScene();
        engine::PhysicsWorld& world = scene.System<engine::PhysicsWorld>();
        for (int i = 0; i < count; ++i) {
            const Vector3 at{float(i % 50) * 20.0f, 0.0f, float(i / 50) * 20.0f};
            engine::Entity& lane = scene.CreateEntity("lane");
            lane.GetTransform().SetPosition(at);
            lane.AddComponent<engine::BoxCollider>(Vector3(6.0f, 4.0f, 10.0f)).SetTrigger(true);
            engine::Entity& booth = scene.CreateEntity("booth");
            booth.GetTransform().SetPosition(at);
            booth.AddComponent<engine::BoxCollider>(Vector3(2.0f, 3.0f, 2.0f));
        }
        engine->Frame();
        world.FixedStep(0.02f);
        pairs = world.TriggerPairCount();
        state.ResumeTiming();
        engine.reset();
    }
    state.counters["trigger pairs"] = double(pairs);
    state.counters["per trigger"] = benchmark::Counter(double(count) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_CloseSceneWithTriggers)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
