// Building the two driving maps from their layout files, as a scene load does: Prepare (the ground's
// heights, road and ground meshes, routes) and Build (the entities) measured apart and together.
// Goal: a whole map in well under a second in a release build. Also one idle frame of a built map,
// and the end of a map crowded with toll plazas (its closing time must grow with the count, not with
// its square: 2,000 plazas once took minutes).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/scenes/world/MapBuilder.h"
#include "game/scenes/world/MapGeometry.h"
#include "game/scenes/world/MapLayout.h"

namespace {

game::MapLayout Layout(const std::string& name) {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    const std::string path = std::string(root ? root : SAFAR_SOURCE_ROOT) + "/content/maps/" + name + ".json";
    std::string error;
    auto layout = game::LoadMapLayout(path, error);
    if (!layout) {
        engine::Log::Error(error);
        std::abort();
    }
    return *layout;
}

void Prepare(benchmark::State& state, const std::string& name) {
    const game::MapLayout layout = Layout(name);
    for (auto _ : state) benchmark::DoNotOptimize(game::MapBuilder::Prepare(layout));
}

// The entities only, into a fresh engine each time (the engine's making and ending is not timed).
void Build(benchmark::State& state, const std::string& name) {
    const auto geometry = game::MapBuilder::Prepare(Layout(name));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::FixedClock>(1.0 / 60.0));
        state.ResumeTiming();
        benchmark::DoNotOptimize(game::MapBuilder::Build(engine->GetScene(), *geometry, {}));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

// A whole load: prepare, build, and the first frame (every component's creation and first start).
void Load(benchmark::State& state, const std::string& name) {
    const game::MapLayout layout = Layout(name);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::FixedClock>(1.0 / 60.0));
        state.ResumeTiming();
        game::MapBuilder::Build(engine->GetScene(), layout, {});
        engine->Frame();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

// One frame of a built map with nobody in it: its trains running, its triggers and colliders waiting.
void Frame(benchmark::State& state, const std::string& name) {
    const auto geometry = game::MapBuilder::Prepare(Layout(name));
    auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::FixedClock>(1.0 / 60.0));
    game::MapBuilder::Build(engine->GetScene(), *geometry, {});
    engine->Frame();
    for (auto _ : state) engine->Frame();
}

// The first map with `count` toll plazas spread over its roads, built and run for one frame; the
// scene's end is timed. The layout is made here, past the count a layout file may hold.
void CloseWithTolls(benchmark::State& state) {
    game::MapLayout layout = Layout("plains");
    const int count = int(state.range(0));
    layout.tollPlazas.clear();
    for (int i = 0; i < count; ++i) {
        const game::MapRoad& road = layout.roads[std::size_t(i) % layout.roads.size()];
        const float at =
            0.05f + 0.9f * float(i / int(layout.roads.size())) / float(count / int(layout.roads.size()) + 1);
        layout.tollPlazas.push_back({road.id, at, game::MapSide::Left});
    }
    const auto geometry = game::MapBuilder::Prepare(layout);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::FixedClock>(1.0 / 60.0));
        game::MapBuilder::Build(engine->GetScene(), *geometry, {});
        engine->Frame();
        state.ResumeTiming();
        engine.reset();
    }
    state.counters["per plaza"] =
        benchmark::Counter(double(count) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(Prepare, Plains, std::string("plains"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Prepare, Coast, std::string("coast"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, Plains, std::string("plains"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, Coast, std::string("coast"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, Plains, std::string("plains"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, Coast, std::string("coast"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, Plains, std::string("plains"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Coast, std::string("coast"))->Unit(benchmark::kMicrosecond);
BENCHMARK(CloseWithTolls)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
