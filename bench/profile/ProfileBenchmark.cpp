// How long the profile's per-car arrays take through their encoding, on the memory store: every
// garage screen and every spawn reads several of them, and an upgrade writes one. Goal: one write
// plus one read of 18 integers within 2 microseconds.

#include "game/profile/PlayerPrefX.h"

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void BM_IntArrayRoundTrip(benchmark::State& state) {
    engine::MemoryPrefStore store;
    engine::PrefStore::SetCurrent(&store);
    std::vector<std::int32_t> speeds = {100, 120, 130, 140, 150, 160, 170, 180, 190,
                                        200, 200, 200, 200, 200, 200, 200, 200, 200};
    for (auto _ : state) {
        ++speeds[0];  // a new value each round, as an upgrade would store
        const bool stored = game::PlayerPrefX::SetIntArray("Speed", speeds);
        std::vector<std::int32_t> read = game::PlayerPrefX::GetIntArray("Speed", 0, 18);
        benchmark::DoNotOptimize(stored);
        benchmark::DoNotOptimize(read.data());
        if (read.size() != 18 || read[0] != speeds[0]) state.SkipWithError("round trip lost the array");
    }
    engine::PrefStore::SetCurrent(nullptr);
}
BENCHMARK(BM_IntArrayRoundTrip);

}  // namespace

BENCHMARK_MAIN();
