#pragma once
// What the fuzz targets share: a check that holds in every build type, the input as text, a fresh
// memory store for each input, and a private temporary folder for decoders that read files.

#include "engine/prefs/MemoryPrefStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// Reports the broken property and aborts, which the fuzzer and the replay driver both count as a
// failure. assert() is not used: it vanishes in the optimised builds that fuzz fastest.
[[noreturn]] void Fail(const char* condition, const char* why, const char* file, int line);

#define FUZZ_CHECK(condition, why) \
    ((condition) ? static_cast<void>(0) : ::fuzz::Fail(#condition, why, __FILE__, __LINE__))

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Keeps the log from echoing every line of a run of millions of inputs, and forgets the lines each
// earlier input left, so that memory stays flat.
void QuietLog();

// A memory store installed as the current store for the life of the object, so that each input
// starts from an empty profile.
class ScopedMemoryStore {
public:
    ScopedMemoryStore();
    ~ScopedMemoryStore();
    ScopedMemoryStore(const ScopedMemoryStore&) = delete;
    ScopedMemoryStore& operator=(const ScopedMemoryStore&) = delete;

    engine::MemoryPrefStore& Store() { return store; }

private:
    engine::MemoryPrefStore store;
};

// A folder of this process's own under the system's temporary folder, removed at exit.
class TempFolder {
public:
    static TempFolder& Get();
    const std::filesystem::path& Path() const { return path; }
    // Removes everything inside, so that each input meets the folder as the first did.
    void Clear();
    // Writes the bytes to a file of that name in the folder and gives its path.
    std::filesystem::path Write(std::string_view name, const std::uint8_t* data, std::size_t size);

private:
    TempFolder();
    ~TempFolder();
    std::filesystem::path path;
};

}  // namespace fuzz
