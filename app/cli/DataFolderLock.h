#pragma once
// One writer per data folder: the game and every command that writes hold an exclusive lock (flock)
// on the folder's lock file for as long as they run, so that two programs never write the profile
// over each other (a game window writing its stale copy over an import, two imports mixing). Commands
// that only read take none. The lock goes with the process, however it ends.

#include <filesystem>
#include <memory>
#include <string>

namespace game {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "safar.lock";

    // The lock on `folder`, or empty with the reason in `error` when another program holds it (or the
    // lock file cannot be made). With `wait`, waits for the other program to let go instead.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, bool wait, std::string& error);

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd(fd) {}
    int fd;
};

}  // namespace game
