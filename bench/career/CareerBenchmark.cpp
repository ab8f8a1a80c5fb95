// The career played headless by the bot (`safar --headless --autoplay career`) from a fresh profile
// in a new data folder: the first three missions, and all ten. The figure is game seconds per wall
// second; the goal is at least 200 times real time. A career that stops short is reported as an
// error with what it was waiting for.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/cli/CareerAutoplay.h"
#include "app/cli/DataSession.h"
#include "app/cli/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/scenes/BuildList.h"

namespace {

void PlayCareer(benchmark::State& state) {
    const int last = int(state.range(0));
    const std::filesystem::path content = std::filesystem::path(SAFAR_SOURCE_ROOT) / "content";
    double gameSeconds = 0.0, wallSeconds = 0.0;
    std::string stopped;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("safar-bench-career-" + std::to_string(last));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::string error;
        auto data = game::DataSession::Open(folder, error);
        if (!data || !game::GameSession::InstallServicesConfig(content, std::cerr)) {
            state.SkipWithError(("no data folder: " + error).c_str());
            return;
        }
        engine::Log::SetEchoToStderr(false);
        {
            game::GameSession session(std::make_unique<engine::FixedClock>(1.0 / 60.0), folder / "cloud", {},
                                      {});
            engine::Engine& engine = session.GetEngine();
            engine.Scenes().SetBuildList(game::BuildList(content));
            engine.Scenes().Load(0);
            game::CareerAutoplay career(engine, 0, last);
            state.ResumeTiming();
            const auto began = std::chrono::steady_clock::now();
            std::string failure;
            const bool won = career.Run(failure);
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            state.PauseTiming();
            gameSeconds += career.GameSeconds();
            if (!won) stopped = failure;
        }
        data.reset();
        std::filesystem::remove_all(folder);
        if (!stopped.empty()) break;
        state.ResumeTiming();
    }
    if (!stopped.empty()) {
        state.SkipWithError(("the career stopped: " + stopped).c_str());
        return;
    }
    state.counters["game s per wall s"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["game s"] = gameSeconds / double(state.iterations());
}
BENCHMARK(PlayCareer)->Arg(2)->Arg(9)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
