#pragma once
// A fresh folder under the system's temporary one for a test's runs of the program, with an empty
// "home" inside for the HOME the runs get, so no run can reach the real profile.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace blackbox {

// The folder, named "<prefix>-XXXXXX"; empty when it could not be made.
inline std::filesystem::path MakeScratchFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    const std::filesystem::path root = pattern;
    std::error_code error;
    std::filesystem::create_directory(root / "home", error);
    return error ? std::filesystem::path() : root;
}

}  // namespace blackbox
