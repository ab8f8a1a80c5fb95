/*
 * Runs the open, read and commit cycle of saved games. A successful open stores the loaded data,
 * version, played time and conflict strategy in the core's openGames under a new handle, and the
 * caller gets metadata carrying that handle. Reads answer from this stored copy without going to
 * the cloud; a commit takes the entry out and sends its version along, so the database can tell
 * whether another device wrote in between. Requests that fail the checks answer through Soon, the
 * others through the worker, so completions always arrive later.
 */
#include "packages/gameservices/SavedGameClient.h"

#include "packages/gameservices/ClientCore.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>

namespace gameservices {
namespace {

using Status = SavedGameRequestStatus;

// What the worker hands back to the completion. The status starts as InternalError, so a result
// nobody filled in does not pass for a success.
struct GameResult {
    Status status = Status::InternalError;
    StoredGame game;
};

struct DataResult {
    Status status = Status::InternalError;
    std::vector<std::uint8_t> data;
};

// A handle of 0 means the game is not open, so the same function describes both a fresh open and
// the row left after a commit.
SavedGameMetadata MetadataOf(const StoredGame& game, std::uint64_t handle) {
    return SavedGameMetadata{game.name,       game.description, std::chrono::milliseconds(game.playedMs),
                             game.modifiedMs, handle != 0,      handle};
}

const char* StatusName(Status status) {
    switch (status) {
        case Status::Success:
            return "Success";
        case Status::TimeoutError:
            return "TimeoutError";
        case Status::InternalError:
            return "InternalError";
        case Status::AuthenticationError:
            return "AuthenticationError";
        case Status::BadInputError:
            return "BadInputError";
    }
    return "Unknown";
}

// Why a request is refused before it reaches the service, if it is.
std::optional<Status> Refusal(const ClientCore& core) {
    // Being signed out is reported ahead of the other reasons: a signed-out caller with an invalid
    // name or a stale handle gets AuthenticationError. After that, a configuration without saved
    // games counts as bad input.
    if (!core.authenticated) return Status::AuthenticationError;
    if (!core.configuration.enableSavedGames) return Status::BadInputError;
    return std::nullopt;
}

SavedGameMetadata Named(const std::string& name) {
    SavedGameMetadata metadata;
    // For failed opens: only the name is filled in, so the completion can still tell which request
    // it belongs to.
    metadata.filename = name;
    return metadata;
}

// The same game as opened, for completions that carry no stored row.
SavedGameMetadata ClosedCopy(SavedGameMetadata game) {
    // Works on its own copy; the caller's metadata keeps its handle.
    game.isOpen = false;
    game.handle = 0;
    return game;
}

}  // namespace

// Letters and digits are compared as plain ASCII ranges, so the result does not depend on the
// locale and bytes of accented characters fail. A name of 100 characters passes; an empty one or
// one of 101 does not.
bool SavedGameClient::IsValidName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxNameLength &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
           });
}

void SavedGameClient::OpenWithAutomaticConflictResolution(const std::string& name, DataSource /*source*/,
                                                          ConflictResolutionStrategy strategy,
                                                          OpenCompletion completion, std::size_t readLimit) {
    // The client holds the core weakly; the locked pointer keeps it alive until this call returns.
    auto c = core.lock();
    assert(c && "SavedGameClient used after its GamesClient");
    auto refused = Refusal(*c);
    if (!refused && !IsValidName(name)) refused = Status::BadInputError;
    if (refused) {
        c->Soon([completion, status = *refused, name](ClientCore& cc) {
            cc.Debug(std::string("open ") + name + ": " + StatusName(status));
            if (completion) completion(status, Named(name));
        });
        return;
    }
    // The job gets copies of the policy flag, player and name, because it runs on another thread
    // while the session may change.
    c->Call<GameResult>(
        [timeOut = c->policy.timeOut, player = c->playerId, name, readLimit](CloudDatabase* cloud) {
            if (timeOut) return GameResult{Status::TimeoutError, {}};
            if (!cloud) return GameResult{Status::InternalError, {}};
            // This may write as well as read, since a missing name is created here. A timeout
            // returns before it, so a timed-out open leaves the cloud as it was.
            auto game = cloud->OpenSavedGame(player, name, readLimit);
            return game ? GameResult{Status::Success, std::move(*game)}
                        : GameResult{Status::InternalError, {}};
        },
        [completion, strategy, name](ClientCore& cc, GameResult result) {
            cc.Debug(std::string("open ") + name + ": " + StatusName(result.status));
            if (result.status != Status::Success) {
                if (completion) completion(result.status, Named(name));
                return;
            }
            // Handles are given out only on success and count upward, so opening the same name
            // twice yields two independent entries, each with its own version and data.
            const std::uint64_t handle = cc.nextHandle++;
            const SavedGameMetadata metadata = MetadataOf(result.game, handle);
            cc.openGames[handle] = OpenSavedGame{result.game.name, std::move(result.game.data),
                                                 result.game.version, result.game.playedMs, strategy};
            // The entry is already in openGames by now, so the completion may read or commit with
            // this metadata straight away.
            if (completion) completion(Status::Success, metadata);
        });
}

void SavedGameClient::ReadBinaryData(const SavedGameMetadata& game, ReadCompletion completion) {
    auto c = core.lock();
    assert(c && "SavedGameClient used after its GamesClient");
    auto refused = Refusal(*c);
    // Only the handle identifies the open game; the filename in the metadata is used for logging.
    // The iterator is not used until the check below has ruled out end().
    const auto open = c->openGames.find(game.handle);
    if (!refused && open == c->openGames.end()) refused = Status::BadInputError;
    if (refused) {
        c->Soon([completion, status = *refused](ClientCore&) {
            if (completion) completion(status, {});
        });
        return;
    }
    // The data is copied into the job, so a commit made right after this call can erase the entry
    // without affecting the read. At most the readLimit bytes of the open are there: with a limit
    // of 1001, a game of 5000 bytes reads as 1001.
    c->Call<DataResult>(
        [timeOut = c->policy.timeOut, fails = c->policy.readFails, data = open->second.data](CloudDatabase*) {
            // A timeout wins over readFails when the policy sets both. The data stays empty in
            // either case.
            if (timeOut) return DataResult{Status::TimeoutError, {}};
            if (fails) return DataResult{Status::InternalError, {}};
            return DataResult{Status::Success, data};
        },
        [completion, name = game.filename](ClientCore& cc, DataResult result) {
            cc.Debug("read " + name + ": " + StatusName(result.status) + ", " +
                     std::to_string(result.data.size()) + " bytes");
            if (completion) completion(result.status, result.data);
        });
}

void SavedGameClient::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                   const std::vector<std::uint8_t>& data, CommitCompletion completion) {
    auto c = core.lock();
    assert(c && "SavedGameClient used after its GamesClient");
    auto refused = Refusal(*c);
    const auto open = c->openGames.find(game.handle);
    // Exactly 3 MiB, 3145728 bytes, is still accepted; one byte more is refused before anything is
    // sent.
    if (!refused && (open == c->openGames.end() || data.size() > kMaxDataBytes))
        refused = Status::BadInputError;
    if (refused) {
        c->Soon([completion, status = *refused, game](ClientCore& cc) {
            cc.Debug("commit " + game.filename + ": " + StatusName(status));
            if (completion) completion(status, ClosedCopy(game));
        });
        return;
    }
    // Copied out of the entry before it is erased below. Name, version, played time and strategy
    // come from the open, not from the caller's metadata. Example: two devices open version 4 and
    // the first commit makes it 5; the second still sends 4, so the database sees the conflict and
    // applies the strategy chosen at open. The last field, the time, is filled in on the worker.
    SavedGameCommit commit{c->playerId,
                           open->second.name,
                           open->second.version,
                           open->second.playedMs,
                           open->second.strategy,
                           data,
                           update,
                           0};
    // A commit ends this open whatever its outcome: retrying means opening again.
    c->openGames.erase(open);
    c->Call<GameResult>(
        [timeOut = c->policy.timeOut, fails = c->policy.commitFails, commit](CloudDatabase* cloud) {
            if (timeOut) return GameResult{Status::TimeoutError, {}};
            // A failure set by the policy returns before the database is touched, so the stored
            // game stays as it was.
            if (fails || !cloud) return GameResult{Status::InternalError, {}};
            // The captured commit is const inside the lambda, so the time goes into a copy. It is
            // taken here so that it reflects the write, after any latency.
            SavedGameCommit stamped = commit;
            stamped.nowMs = ClientCore::NowMs();
            auto stored = cloud->CommitSavedGame(stamped);
            return stored ? GameResult{Status::Success, std::move(*stored)}
                          : GameResult{Status::InternalError, {}};
        },
        [completion, game](ClientCore& cc, GameResult result) {
            cc.Debug("commit " + game.filename + ": " + StatusName(result.status));
            if (!completion) return;
            // Success describes what the cloud now holds, which after a conflict may be the other
            // device's version instead of the data just sent. On failure there is no stored row,
            // so the caller's own metadata comes back marked closed. Both have handle 0, and
            // writing again needs a new open.
            completion(result.status,
                       result.status == Status::Success ? MetadataOf(result.game, 0) : ClosedCopy(game));
        });
}

}  // namespace gameservices
