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

    // "<UTC time> written" or "<UTC time> failed: <why>", the outcome of the last cloud write.
    static constexpr std::string_view kLastWriteKey = "CloudWrite";

    // True once the outcome and the read are stored: uploads may begin. False when the backup or the
    // store refused: then nothing changed, and the next save point reads again.
    static bool TakeFetched(std::string_view text);

    // Keeps and logs the outcome of a cloud write as it really was. A failure is logged as a platform
    // error (the log's off switch does not silence it) and stays stored until a write succeeds.
    static void NoteWrite(bool written, std::string_view why = "");
    // Whether the last cloud write failed, so that the local profile is newer than the cloud copy and
    // the next chance to write (the next sign-in, or save point) should take it.
    static bool LastWriteFailed();
};

}  // namespace game
