#pragma once
// Runs another program to its end, as a shell would, and keeps what it printed.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace blackbox {

struct ProgramResult {
    int exitCode = -1;  // -1 when it could not be started or did not exit normally
    std::string out;
    std::string err;
};

struct ProgramRun {
    std::vector<std::string> arguments;  // the program first
    // Changes to this process's environment: a value sets the variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> environment;
    std::filesystem::path workingFolder;  // where its stdout/stderr are kept too; must exist

    ProgramResult Run() const;
};

}  // namespace blackbox
