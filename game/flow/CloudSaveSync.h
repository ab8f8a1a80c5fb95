#pragma once
// What this device does with the saved game it fetched from the cloud: it decides between keeping
// the local profile, replacing it and merging the two (CloudSaveMerge.h), backs the profile up before
// it changes, and marks the device as having read the cloud, all or nothing. The decision is logged
// (also while the log is switched off) and kept in the stored settings, for `safar cloud show`.

#include <string_view>

namespace game {

class CloudSaveSync {
public:
    // "<UTC time> <kept|replaced|merged|nothing to apply>: <why>"
    static constexpr std::string_view kLastDecisionKey = "CloudSync";

    // True once the outcome and the read are stored: uploads may begin. False when the backup or the
    // store refused: then nothing changed, and the next save point reads again.
    static bool TakeFetched(std::string_view text);
};

}  // namespace game
