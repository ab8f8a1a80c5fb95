#pragma once
// The game's side of the games service: signs the player in when the game starts, posts the
// kilometres to the leaderboard, climbs the four driver achievements one step per report, opens the
// service's screens, and carries the cloud save record to and from the one saved game. Lives across
// scenes; every completion arrives on the frame thread through the dispatcher.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "packages/gameservices/SavedGameMetadata.h"
#include "packages/gameservices/ServiceTypes.h"

namespace game {

class Playgameservices final : public engine::Behaviour {
public:
    static inline engine::Ref<Playgameservices> Instance;
    static inline bool issaving = false;  // mode of the latest saved-game request: true writes
    static inline const std::string SAVE_NAME = "savegames";
    // On screen when a cloud save waited for a sign-in that then failed.
    static constexpr std::string_view kSaveNotMade = "Cloud save not made: sign-in failed";

    void Initialize();
    void signinuserwithplaygames();
    void postscoretoleaderboard(std::int32_t kilometers);
    void achievementcompleted(std::int32_t kilometers);
    void showleaderboard();
    void Showacievementui();
    void opensavetocloud(bool saving);
    std::string GetDataToStoreinCloud();

    // Whether a fetched saved-game text is applied to the profile: exactly when it is a well-formed
    // cloud save record. An empty saved game, or any other text, is not.
    static bool IsRecordToApply(const std::string& text);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void savedgameopen(gameservices::SavedGameRequestStatus status,
                       const gameservices::SavedGameMetadata& game);
    void ReadDataFromCloud(gameservices::SavedGameRequestStatus status,
                           const std::vector<std::uint8_t>& data);
    void ReportAchievement(const std::string& id, std::int32_t kilometers, bool (*setFlag)(std::int32_t));

    bool duplicate = false;
    // A sign-in (the mission menu's SIGN IN re-initialises the client, signed out until it completes)
    // is under way; a saved-game request in that time waits for it instead of being dropped.
    bool signingIn = false;
    bool requestWaiting = false;
    bool waitingRequestSaves = false;  // a write waiting wins over a read
    void SignInCompleted(gameservices::SignInStatus status);
    // The player is told on the next screen up when a scene is being loaded.
    engine::Routine TellThePlayer(std::string message);
};

}  // namespace game
