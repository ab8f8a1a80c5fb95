#pragma once
// The data folder opened for one command: its safar.log receives the log, and its prefs.db is the
// current store for as long as the session lives. A damaged prefs.db is moved aside by the store
// and a fresh one started, so opening fails only when no store can be kept in the folder at all.

#include "app/cli/DataFolderLock.h"
#include "engine/prefs/SqlitePrefStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game {

class DataSession {
public:
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;
    ~DataSession();

    // Takes the folder's lock (DataFolderLock; waiting for it with `wait`), then opens the store. Empty,
    // with the reason in `error`, when another program holds the folder or its store cannot be opened.
    static std::unique_ptr<DataSession> Open(const std::filesystem::path& folder, std::string& error,
                                             bool wait = false);
    // For reports that change nothing on disk: no log file, the store opened for reading only (every
    // write refused, so the profile's getters show what they would make of it without keeping it), and
    // a folder without prefs.db read as a fresh profile. Empty, with the reason in `error`, when
    // prefs.db exists but cannot be read.
    static std::unique_ptr<DataSession> OpenForReading(const std::filesystem::path& folder, std::string& error);

    const std::filesystem::path& Folder() const { return folder; }
    // Where a damaged prefs.db was moved aside at open, and why; empty when none was.
    std::filesystem::path MovedAsideTo() const { return movedAsideTo; }
    const std::string& MovedAsideBecause() const { return movedAsideBecause; }

private:
    DataSession(std::filesystem::path folder, std::unique_ptr<engine::PrefStore> store, bool writes);

    std::filesystem::path folder;
    std::unique_ptr<DataFolderLock> lock;  // empty for a session that only reads
    std::unique_ptr<engine::PrefStore> store;
    std::filesystem::path movedAsideTo;
    std::string movedAsideBecause;
};

}  // namespace game
