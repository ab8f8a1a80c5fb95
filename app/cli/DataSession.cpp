/*
 * Opens the player's data for a run and makes its store the current one for the whole program
 * until the session is destroyed. A writing session takes the folder's lock first, then opens the
 * log and the store; a reading one takes no lock and opens no log. Both end in the same
 * constructor, whose `writes` flag decides whether profile backups get a folder.
 */
#include "app/cli/DataSession.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "game/flow/ProfileBackups.h"

namespace game {

DataSession::DataSession(std::filesystem::path folder, std::unique_ptr<engine::PrefStore> store, bool writes)
    : folder(std::move(folder)), store(std::move(store)) {
    // Through `this->`, since the parameters of the same names have already been moved from.
    engine::PrefStore::SetCurrent(this->store.get());
    if (writes) ProfileBackups::SetFolder(this->folder / ProfileBackups::kFolderName);
}

DataSession::~DataSession() {
    // The body runs before the members are destroyed, so the current store is unset while the
    // store object still exists.
    ProfileBackups::SetFolder({});
    engine::PrefStore::SetCurrent(nullptr);
    engine::Log::OpenFile("");
}

std::unique_ptr<DataSession> DataSession::Open(const std::filesystem::path& folder, std::string& error,
                                               bool wait) {
    // Taken before the log and the store are touched, so a second writer is turned away without
    // opening either. Until the session owns it, any early return releases it.
    std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(folder, wait, error);
    if (!lock) return nullptr;
    const std::filesystem::path logPath = folder / "safar.log";
    // Without its log file the game still runs; the lines stay in memory and on a terminal.
    if (!engine::Log::OpenFile(logPath.string())) {
        engine::Log::PlatformError("Cannot open the log file " + logPath.string());
    }
    std::unique_ptr<engine::SqlitePrefStore> store =
        engine::SqlitePrefStore::Open(folder / engine::SqlitePrefStore::kFileName);
    if (!store) {
        error = "cannot keep settings in " + (folder / engine::SqlitePrefStore::kFileName).string();
        engine::Log::OpenFile("");
        return nullptr;
    }
    // Read now, because the store is moved into the session below.
    std::filesystem::path aside = store->MovedAsideTo();
    std::string because = store->MovedAsideBecause();
    std::unique_ptr<DataSession> session(new DataSession(folder, std::move(store), true));
    session->lock = std::move(lock);
    session->movedAsideTo = std::move(aside);
    session->movedAsideBecause = std::move(because);
    return session;
}

std::unique_ptr<DataSession> DataSession::OpenForReading(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / engine::SqlitePrefStore::kFileName;
    std::unique_ptr<engine::PrefStore> store;
    std::error_code code;
    // A folder that does not exist passes this test and is treated below as one without saved
    // settings.
    if (std::filesystem::exists(folder, code) && !std::filesystem::is_directory(folder, code)) {
        error = folder.string() + " is not a folder";
        return nullptr;
    }
    if (!std::filesystem::exists(file, code)) {
        auto fresh = std::make_unique<engine::MemoryPrefStore>();
        // Reading where nothing was saved yet sees an empty store and creates no file; writes are
        // refused because they would be lost with the memory.
        fresh->SetRefusesWrites(true);
        store = std::move(fresh);
    } else {
        store = engine::SqlitePrefStore::OpenForReading(file, error);
        if (!store) return nullptr;
    }
    return std::unique_ptr<DataSession>(new DataSession(folder, std::move(store), false));
}

}  // namespace game
