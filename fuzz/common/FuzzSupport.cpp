/*
 * Gives fuzz targets their process-wide surroundings: the log, the current preference store and
 * one temporary folder. A ScopedMemoryStore lasts for one input, while the folder is made on the
 * first Get and shared by later inputs, so Clear is what separates them. A broken check ends in
 * Fail, which never returns.
 */
#include "fuzz/common/FuzzSupport.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fuzz {

void Fail(const char* condition, const char* why, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s (%s)\n", file, line, why, condition);
    std::fflush(stderr);
    std::abort();
}

void QuietLog() {
    engine::Log::Reset();
    engine::Log::SetEchoToStderr(false);
}

ScopedMemoryStore::ScopedMemoryStore() {
    engine::PrefStore::SetCurrent(&store);
}

ScopedMemoryStore::~ScopedMemoryStore() {
    // Leaves no current store instead of putting an earlier one back, so two scopes must not
    // overlap.
    engine::PrefStore::SetCurrent(nullptr);
}

namespace {

// TMPDIR when the user names one; else memory-backed /dev/shm where there is one, since the SQLite
// target syncs every write and a disk makes that twenty times slower; else the system's folder.
std::filesystem::path TemporaryRoot() {
    std::error_code error;
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", error) &&
        access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    // Looks at TMPDIR itself, so a folder the user named is picked up here.
    return std::filesystem::temp_directory_path();
}

}  // namespace

TempFolder& TempFolder::Get() {
    static TempFolder folder;
    return folder;
}

TempFolder::TempFolder() {
    std::string pattern = (TemporaryRoot() / "safar-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "fuzz: cannot make a temporary folder from %s\n", pattern.c_str());
        std::abort();
    }
    path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

void TempFolder::Clear() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

std::filesystem::path TempFolder::Write(std::string_view name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = path / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffered bytes, so a write that fails only then, as on a full disk,
    // still shows in the test below.
    out.close();
    if (!out) Fail("out", "the input could not be written to the temporary folder", __FILE__, __LINE__);
    return file;
}

}  // namespace fuzz
