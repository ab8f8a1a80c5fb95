#pragma once
// Saved games of the signed-in player: open by name (resolving conflicts between devices on its own),
// read the data of an opened game, commit new data. A commit closes the game: the next write needs a
// new open.

#include "packages/gameservices/SavedGameMetadata.h"
#include "packages/gameservices/ServiceTypes.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace gameservices {

struct ClientCore;

class SavedGameClient {
public:
    static constexpr std::size_t kMaxNameLength = 100;
    static constexpr std::size_t kMaxDataBytes = 3 * 1024 * 1024;
    static constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

    using OpenCompletion = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCompletion = std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    using CommitCompletion = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    explicit SavedGameClient(std::weak_ptr<ClientCore> core) : core(std::move(core)) {}

    // A name is 1 to 100 of the characters A-Z a-z 0-9 - . _ ~; a name not yet in the cloud opens an
    // empty game. The open keeps the game's data for the read that follows, at most its first
    // readLimit bytes: a caller that refuses a game longer than n bytes passes n + 1 and refuses a
    // read of more than n, so a huge game is never read whole into memory.
    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                             ConflictResolutionStrategy strategy, OpenCompletion completion,
                                             std::size_t readLimit = kWhole);
    void ReadBinaryData(const SavedGameMetadata& game, ReadCompletion completion);
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      const std::vector<std::uint8_t>& data, CommitCompletion completion);

    static bool IsValidName(const std::string& name);

private:
    std::weak_ptr<ClientCore> core;
};

}  // namespace gameservices
