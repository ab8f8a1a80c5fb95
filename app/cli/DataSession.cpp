#include "app/cli/DataSession.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/flow/ProfileBackups.h"

namespace game {

DataSession::DataSession(std::filesystem::path folder, std::unique_ptr<engine::SqlitePrefStore> store)
    : folder(std::move(folder)), store(std::move(store)) {
    engine::PrefStore::SetCurrent(this->store.get());
    ProfileBackups::SetFolder(this->folder / ProfileBackups::kFolderName);
}

DataSession::~DataSession() {
    ProfileBackups::SetFolder({});
    engine::PrefStore::SetCurrent(nullptr);
    engine::Log::OpenFile("");
}

std::unique_ptr<DataSession> DataSession::Open(const std::filesystem::path& folder, std::string& error) {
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
    return std::unique_ptr<DataSession>(new DataSession(folder, std::move(store)));
}

}  // namespace game
