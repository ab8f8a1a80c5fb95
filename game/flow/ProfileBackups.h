#pragma once
// The backups of the profile in the data folder's backups/: before anything replaces or merges the
// profile (a cloud copy applied or merged, `safar profile import`, `safar profile restore`), the
// profile as it was is written there as a cloud save record line, so that the player can always go
// back. The last kKept are kept. A run without a data folder (tests) keeps none.
//
// A backup is one file, backups/<UTC time>.record: its first line is the record (so that
// `safar profile import` takes the file as it is) and its second the cause.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ProfileBackups {
public:
    static constexpr std::size_t kKept = 20;
    static constexpr const char* kFolderName = "backups";

    struct Entry {
        std::filesystem::path file;
        std::string time;  // UTC, "2027-01-02 13:45:07"
        std::string cause;
        std::string record;
    };

    // The folder backups go to; empty: none are written.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

    // Writes the profile as it is now with its cause. True when written, or when no folder is set;
    // false, with the reason in `error`, when it could not be written: the change it protects must
    // then not be made.
    static bool Write(std::string_view cause, std::string& error);

    // The backups in `folder`, newest first.
    static std::vector<Entry> List(const std::filesystem::path& folder);
};

}  // namespace game
