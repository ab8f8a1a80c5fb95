#pragma once
// The data folder opened for one command: its safar.log receives the log, and its prefs.db is the
// current store for as long as the session lives. A damaged prefs.db is moved aside by the store
// and a fresh one started, so opening fails only when no store can be kept in the folder at all.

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

    // Empty, with the reason in `error`, when the folder's store cannot be opened.
    static std::unique_ptr<DataSession> Open(const std::filesystem::path& folder, std::string& error);

    const std::filesystem::path& Folder() const { return folder; }

private:
    DataSession(std::filesystem::path folder, std::unique_ptr<engine::SqlitePrefStore> store);

    std::filesystem::path folder;
    std::unique_ptr<engine::SqlitePrefStore> store;
};

}  // namespace game
