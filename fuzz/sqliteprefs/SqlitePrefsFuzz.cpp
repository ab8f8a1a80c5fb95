// The stored settings file lives in the player's data folder, where a crash, a full disk or another
// program can leave anything. Whatever the file holds, opening it must not crash: it gives a store
// (the file as it was, or a fresh one after moving the damaged file aside) or nothing when no store
// can be kept there at all. A store it gives keeps its promise on writes: a write that returns true
// reads back, now and after opening the file again; one that returns false leaves the old value.
//
// Each input opens a real SQLite file, so this target is slow; its corpus stays small.

#include "engine/prefs/SqlitePrefStore.h"
#include "fuzz/common/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::string_view kProbeKey = "FuzzProbe";

// True when the probe value was kept, so the caller can look for it in the file.
bool CheckWrite(engine::PrefStore& store) {
    const std::string before = store.GetString(kProbeKey, "none");
    if (store.SetString(kProbeKey, "written")) {
        FUZZ_CHECK(store.GetString(kProbeKey) == "written", "a write that returned true does not read back");
        return true;
    }
    FUZZ_CHECK(store.GetString(kProbeKey, "none") == before, "a refused write changed the value");
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::TempFolder& folder = fuzz::TempFolder::Get();
    folder.Clear();
    const auto path = folder.Write(engine::SqlitePrefStore::kFileName, data, size);
    auto store = engine::SqlitePrefStore::Open(path);
    if (store && CheckWrite(*store)) {
        // A value a setter kept must be there at the next start, not lost to a file moved aside.
        store.reset();
        store = engine::SqlitePrefStore::Open(path);
        FUZZ_CHECK(store != nullptr, "a file the store just wrote cannot be opened again");
        FUZZ_CHECK(store->GetString(kProbeKey) == "written", "a kept value is gone at the next open");
    }
    store.reset();
    folder.Clear();
    return 0;
}
