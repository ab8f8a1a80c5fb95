#pragma once
// Stores a fresh profile in a data folder, so that a window test can then change a setting in it with
// the sqlite3 tool before the game starts. The reports only read, so the fresh record is exported and
// imported back.

#include "tests/blackbox/ProgramRun.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace blackbox {

inline ProgramResult StoreFreshProfile(const std::filesystem::path& program, const std::filesystem::path& data,
                                       const std::filesystem::path& scratch) {
    const ProgramResult exported =
        ProgramRun{{program.string(), "--data-dir", data.string(), "profile", "export"}, {}, scratch}.Run();
    if (exported.exitCode != 0) return exported;
    const std::filesystem::path record = scratch / "fresh-record";
    std::ofstream(record) << exported.out;
    return ProgramRun{{program.string(), "--data-dir", data.string(), "profile", "import", record.string()},
                      {},
                      scratch}
        .Run();
}

}  // namespace blackbox
