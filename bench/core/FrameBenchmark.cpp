// One engine frame with 1,000 behaviours that update and 100 routines waiting on game time.
// Goal: at most 60 microseconds a frame.

#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0.0f;
    void OnUpdate() override { angle += 90.0f * engine::Time::DeltaTime(); }
};

struct Waiter : engine::Behaviour {
    int laps = 0;
    engine::Routine Loop() {
        for (;;) {
            co_await engine::Wait(1.0f);
            ++laps;
        }
    }
};

void BM_Frame(benchmark::State& state) {
    engine::Engine engine;
    auto& scene = engine.GetScene();
    for (int i = 0; i < 1000; ++i) scene.CreateEntity("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 100; ++i) {
        auto& waiter = scene.CreateEntity("waiter").AddComponent<Waiter>();
        waiter.StartRoutine(waiter.Loop());
    }
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
