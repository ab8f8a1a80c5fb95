// The cost of one stored integer on the store the game uses: a write is one committed transaction in
// the log (goal: 40 us at most), a read is a lookup in the in-memory copy (goal: 0.5 us at most).
// Opening a full profile runs the full integrity check (goal: 5 ms at most, it is paid once a start),
// and a record applied is one transaction of 13 writes (goal: 100 us at most).

#include "engine/prefs/SqlitePrefStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, with the profile's few dozen keys in it, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "safar-bench-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        folder = pattern;
        store = engine::SqlitePrefStore::Open(folder / engine::SqlitePrefStore::kFileName);
        for (int i = 0; store && i < 40; ++i) store->SetInt("profile key " + std::to_string(i), i);
    }
    ~BenchStore() {
        store.reset();
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
    engine::SqlitePrefStore* Get() const { return store.get(); }

private:
    fs::path folder;
    std::unique_ptr<engine::SqlitePrefStore> store;
};

void BM_SqlitePrefStoreSetInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Get()) return state.SkipWithError("the store could not be opened");
    std::int32_t value = 0;
    for (auto _ : state) {
        if (!bench.Get()->SetInt("KMS", ++value)) return state.SkipWithError("a write was refused");
    }
}
BENCHMARK(BM_SqlitePrefStoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_SqlitePrefStoreGetInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Get() || !bench.Get()->SetInt("KMS", 1234)) return state.SkipWithError("the store failed");
    for (auto _ : state) benchmark::DoNotOptimize(bench.Get()->GetInt("KMS"));
}
BENCHMARK(BM_SqlitePrefStoreGetInt)->Unit(benchmark::kNanosecond);

// A full profile as the game keeps it: six per-car arrays (Base64 texts of 73 bytes) and twenty more
// values, reopened again and again.
void BM_SqlitePrefStoreOpenFullProfile(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Get()) return state.SkipWithError("the store could not be opened");
    for (const char* array : {"Speed", "Nitro", "Fuel", "SpeedCounter", "NitroCounter", "FuelCounter"})
        bench.Get()->SetString(array, std::string(100, 'A'));
    const fs::path file = bench.Get()->Path();
    for (auto _ : state) {
        auto reopened = engine::SqlitePrefStore::Open(file);
        if (!reopened) return state.SkipWithError("the store could not be reopened");
        benchmark::DoNotOptimize(reopened->EntryCount());
    }
}
BENCHMARK(BM_SqlitePrefStoreOpenFullProfile)->Unit(benchmark::kMicrosecond);

void BM_SqlitePrefStoreTransactionOf13Writes(benchmark::State& state) {
    BenchStore bench;
    if (!bench.Get()) return state.SkipWithError("the store could not be opened");
    std::int32_t value = 0;
    for (auto _ : state) {
        engine::PrefTransaction apply(*bench.Get());
        for (int i = 0; i < 13; ++i) bench.Get()->SetInt("profile key " + std::to_string(i), ++value);
        if (!apply.Commit()) return state.SkipWithError("the transaction was refused");
    }
}
BENCHMARK(BM_SqlitePrefStoreTransactionOf13Writes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
