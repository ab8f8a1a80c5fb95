/*
 * Settles a fetched saved game against the local profile and keeps two status texts in the stored
 * settings. TakeFetched parses the text, lets DecideCloudSave choose, backs up and applies only
 * when the profile has to change, then commits the loaded flag and the decision along with it.
 * NoteWrite and LastWriteFailed share the stored outcome of the last cloud write.
 */
#include "game/flow/CloudSaveSync.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/flow/CloudSaveMerge.h"
#include "game/flow/CloudSaveRecord.h"
#include "game/flow/GeneralManager.h"
#include "game/flow/ProfileBackups.h"
#include "game/profile/DataManager.h"
#include "game/profile/ProfileTransaction.h"

namespace game {
namespace {

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S UTC", &utc);
    return std::string(text.data(), length);
}

}  // namespace

bool CloudSaveSync::TakeFetched(std::string_view text) {
    // Opened before anything is stored, so that a failure further down returns without reaching
    // Commit.
    ProfileTransaction sync;
    std::string decided;
    const std::optional<CloudSaveRecord> fetched = ParseCloudSaveRecord(text);
    if (!fetched) {
        // An empty saved game (no device has uploaded yet), or a text that is no record.
        // A longer saved game was read only one byte past the longest record.
        const std::string size = text.size() > CloudSaveRecord::kMaxTextBytes
                                     ? "more than " + std::to_string(CloudSaveRecord::kMaxTextBytes)
                                     : std::to_string(text.size());
        decided = text.empty() ? "nothing to apply: the saved game is empty"
                               : "nothing to apply: the saved game is not a well-formed record (" + size +
                                     " bytes)";
        if (!text.empty()) engine::Log::PlatformError("Cloud copy refused: " + decided);
    } else {
        const CloudSaveOutcome outcome = DecideCloudSave(GeneralManager::ProfileRecord(), *fetched);
        decided = std::string(CloudSaveDecisionName(outcome.decision)) + ": " + outcome.reason;
        if (outcome.decision != CloudSaveDecision::Keep) {
            std::string error;
            // The backup comes before the first change to the profile. When it fails the profile
            // is not touched, since there would be no copy to go back to.
            if (!ProfileBackups::Write("before the cloud copy was " +
                                           std::string(CloudSaveDecisionName(outcome.decision)),
                                       error)) {
                engine::Log::PlatformError("Cloud copy not taken: the profile could not be backed up (" +
                                           error + ")");
                return false;
            }
            // A replace hands on the fetched text, which ReadFinalData parses again and logs field
            // by field; a merged record has no text, so it is applied directly.
            const bool applied = outcome.decision == CloudSaveDecision::Replace
                                     ? GeneralManager::ReadFinalData(text)
                                     : GeneralManager::ApplyRecord(outcome.profile);
            if (!applied) return false;
        }
    }
    // Reached also for an empty or malformed text and for a kept profile: each counts as a
    // finished read, so LoadGamedata does not ask for another fetch.
    DataManager::SetIsDataLoaded(true);
    engine::PrefStore::Current().SetString(kLastDecisionKey, UtcNow() + " " + decided);
    if (!sync.Commit()) {
        engine::Log::PlatformError("Cloud copy not taken: the stored settings refused the write");
        return false;
    }
    // Comes after the commit, so that the log does not announce a decision that was not stored.
    engine::Log::Notice("Cloud copy " + decided);
    return true;
}

void CloudSaveSync::NoteWrite(bool written, std::string_view why) {
    if (written) {
        engine::Log::Info("successfully add data to cloud");
        engine::PrefStore::Current().SetString(kLastWriteKey, UtcNow() + " written");
        return;
    }
    engine::Log::PlatformError("Cloud write failed (" + std::string(why) +
                               "); the local profile stays newer than the cloud copy and is written at the next "
                               "save point");
    engine::PrefStore::Current().SetString(kLastWriteKey, UtcNow() + " failed: " + std::string(why));
}

bool CloudSaveSync::LastWriteFailed() {
    // Looks for the words NoteWrite puts between the time and the reason, so both must change
    // together; a " written" text lacks them and gives false.
    return engine::PrefStore::Current().GetString(kLastWriteKey).find(" failed: ") != std::string::npos;
}

}  // namespace game
