// The cost of one stored integer on the store the game uses: a write is one committed transaction in
// the log (goal: 40 us at most), a read is a lookup in the in-memory copy (goal: 0.5 us at most).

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

}  // namespace

BENCHMARK_MAIN();
