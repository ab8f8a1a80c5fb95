#pragma once
// The one manager that lives across every scene of a run: it reports the kilometres when the game
// starts, begins the cloud flow after a sign-in, quits in order, and writes and reads the cloud save
// record (the text copy of the profile kept as the player's saved game).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/CloudSaveRecord.h"

namespace game {

class GeneralManager final : public engine::Behaviour {
public:
    static inline engine::Ref<GeneralManager> Instance;

    // Starts the cloud flow once the player has signed in, then reports the kilometres.
    void LoadGamedata();
    // The record built from the profile; nothing is stored or logged.
    static std::string StoreFinalData();
    // The same as a record, its kilometres at the precision the record writes.
    static CloudSaveRecord ProfileRecord();
    // Puts a record into the profile. A text that is not a well-formed record changes nothing: an
    // error is logged and false returned (a half-applied record would mix two profiles).
    static bool ReadFinalData(std::string_view megaData);
    // Puts a record into the profile in one transaction; false, with the profile as it was, when the
    // store refused any of it.
    static bool ApplyRecord(const CloudSaveRecord& record);
    // A last report and cloud save when signed in, then quit (without waiting for the save).
    void ExitFromGame();
    // What every quit button does: the live game manager's ExitFromGame. The manager comes with the
    // main menu and outlives it; should it be missing, the player still gets out.
    static void Exit();
    void DestroySelf();

    // KMS as a whole number, truncated toward zero, as the services take it. Kilometres past the
    // 32-bit range (only a damaged profile holds them) read as the largest whole number.
    static std::int32_t WholeKilometres();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static void ReportKilometres();
    bool duplicate = false;
};

}  // namespace game
