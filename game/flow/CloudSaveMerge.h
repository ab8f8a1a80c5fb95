#pragma once
// What a fetched saved game does to the local profile. Two devices of one player each earn progress
// of their own, and a fetched copy must never take back what this device earned: so the decision
// looks only at progress the player cannot lose by playing — kilometres driven, cars bought, missions
// unlocked and upgrade steps bought — never at the balances, which go down with every purchase.
//   - the fetched copy is ahead on something and behind on nothing: it replaces the profile, balances
//     included (it is this player's later state);
//   - it is ahead on nothing (behind, or equal on all): the local profile stays as it is;
//   - each is ahead on something: the two are merged — the union of cars, missions and bought steps,
//     the larger kilometres, and the local balances.

#include <string>

#include "game/flow/CloudSaveRecord.h"

namespace game {

enum class CloudSaveDecision { Replace, Keep, Merge };

struct CloudSaveOutcome {
    CloudSaveDecision decision = CloudSaveDecision::Keep;
    CloudSaveRecord profile;  // what the local profile becomes (the local one when kept)
    std::string reason;       // for the log and `safar cloud show`: which side was ahead on what
};

// Both records as the record writes them (the local one from the profile), so that the kilometres
// compare at the precision the record keeps.
CloudSaveOutcome DecideCloudSave(const CloudSaveRecord& local, const CloudSaveRecord& fetched);

// "replaced", "kept" or "merged".
const char* CloudSaveDecisionName(CloudSaveDecision decision);

}  // namespace game
