#include "game/services/Playgameservices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/flow/CloudSaveRecord.h"
#include "game/flow/CloudSaveSync.h"
#include "game/flow/SurvivingInstance.h"
#include "game/flow/GeneralManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/ScreenToast.h"
#include "game/services/ServicesConfig.h"
#include "packages/gameservices/GamesClient.h"

#include <utility>

namespace game {
namespace {

using gameservices::GamesClient;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// A duplicate is only marked here; OnStart tests the mark, so the sign-in is not started a second
// time.
void Playgameservices::OnCreate() {
    duplicate = !ClaimSurvivingInstance(Instance, *this);
}

void Playgameservices::OnStart() {
    if (!duplicate) Initialize();
}

void Playgameservices::Initialize() {
    GamesClient* client = GamesClient::Instance();
    if (!client) {
        // A run without a games-service client plays offline, as after a refused sign-in.
        StaticVar::isLoging = false;
        return;
    }
    // The order matters: the client is configured, then activated, and only then asked to sign in.
    // Saved games are enabled here for opensavetocloud.
    client->InitializeInstance(
        {.enableSavedGames = true, .requestServerAuthCode = true, .forceRefresh = false});
    client->SetDebugLogEnabled(true);
    client->Activate();
    signinuserwithplaygames();
}

void Playgameservices::signinuserwithplaygames() {
    GamesClient* client = GamesClient::Instance();
    if (!client) return;
    signingIn = true;
    engine::Ref<Playgameservices> self(this);
    client->Authenticate(gameservices::SignInInteractivity::CanPromptOnce,
                         [self](gameservices::SignInStatus status) {
                             if (self) {
                                 self->SignInCompleted(status);
                             } else {
                                 StaticVar::isLoging = gameservices::IsSuccess(status);
                             }
                         });
}

void Playgameservices::SignInCompleted(gameservices::SignInStatus status) {
    // SIGN IN pressed while the sign-in before it is still under way: the client refuses the new one
    // as already in progress. That is no outcome of the sign-in under way, whose own answer is still
    // to come; a save waiting for it goes on waiting.
    if (status == gameservices::SignInStatus::AlreadyInProgress) return;
    signingIn = false;
    const bool waiting = std::exchange(requestWaiting, false);
    if (!gameservices::IsSuccess(status)) {
        StaticVar::isLoging = false;
        if (waiting) {
            engine::Log::PlatformError("Cloud save not made: the sign-in it waited for failed");
            StartRoutine(TellThePlayer(std::string(kSaveNotMade)));
        }
        return;
    }
    if (GeneralManager* manager = GeneralManager::Instance.Get()) manager->LoadGamedata();
    StaticVar::isLoging = true;
    if (waiting) opensavetocloud(waitingRequestSaves);
}

engine::Routine Playgameservices::TellThePlayer(std::string message) {
    co_await engine::WaitUntil([this] {
        const LoadingScreen* loader = GetScene().FindObjectOfType<LoadingScreen>();
        return !engine::Engine::Current().Scenes().IsLoading() && !(loader && loader->IsLeaving());
    });
    ShowScreenToast(*this, message);
}

// The result is ignored, so a post that fails is not repeated from here.
void Playgameservices::postscoretoleaderboard(std::int32_t kilometers) {
    if (GamesClient* client = GamesClient::Instance()) {
        client->ReportScore(std::int64_t(kilometers), ServicesConfig::Current().leaderboard_kilometres,
                            [](bool) {});
    }
}

// The limits are strict: exactly 5 km reports nothing. With no flag stored, 60 km reports only the
// normal driver step; once that flag is 1, the next call with 60 reports the good driver step, and
// so on up the ladder. A call at 10 km with the first flag set stops at the second limit.
void Playgameservices::achievementcompleted(std::int32_t kilometers) {
    const ServicesConfig& ids = ServicesConfig::Current();
    // One step of the ladder at most; each step needs the one before it.
    if (kilometers <= 5) return;
    if (DataManager::GetNormalDriver() != 1) {
        ReportAchievement(ids.achievement_normal_driver, kilometers, &DataManager::SetNormalDriver);
        return;
    }
    if (kilometers <= 10) return;
    if (DataManager::GetGoodDriver() != 1) {
        ReportAchievement(ids.achievement_good_driver, kilometers, &DataManager::SetGoodDriver);
        return;
    }
    if (kilometers <= 30) return;
    if (DataManager::GetProfessionalDriver() != 1) {
        ReportAchievement(ids.achievement_professional_driver, kilometers,
                          &DataManager::SetProfessionalDriver);
        return;
    }
    if (kilometers <= 50 || DataManager::GetExcellentDriver() == 1) return;
    ReportAchievement(ids.achievement_excellent_driver, kilometers, &DataManager::SetExcellentDriver);
}

// The flag is stored only once the service confirms, so the ladder cannot move on past a failed
// report. The callback holds the setter by value and looks the instance up when it completes, so
// it does not depend on this object still existing.
void Playgameservices::ReportAchievement(const std::string& id, std::int32_t kilometers,
                                         bool (*setFlag)(std::int32_t)) {
    GamesClient* client = GamesClient::Instance();
    if (!client) return;
    client->ReportProgress(id, double(kilometers), [setFlag](bool success) {
        if (!success) return;  // tried again at the next report
        setFlag(1);
        if (Playgameservices* self = Instance.Get()) self->Showacievementui();
    });
}

void Playgameservices::showleaderboard() {
    if (GamesClient* client = GamesClient::Instance()) client->ShowLeaderboardUI();
}

void Playgameservices::Showacievementui() {
    if (GamesClient* client = GamesClient::Instance()) client->ShowAchievementsUI();
}

void Playgameservices::opensavetocloud(bool saving) {
    engine::Log::Info("CAME HERE 3");
    GamesClient* client = GamesClient::Instance();
    if (client && !client->IsAuthenticated() && signingIn) {
        // Made once the sign-in under way completes, or reported as failed with it.
        waitingRequestSaves = (requestWaiting && waitingRequestSaves) || saving;
        requestWaiting = true;
        return;
    }
    if (!client || !client->IsAuthenticated()) return;
    engine::Log::Info("CAME HERE 4");
    issaving = saving;
    engine::Ref<Playgameservices> self(this);
    client->SavedGame().OpenWithAutomaticConflictResolution(
        SAVE_NAME, gameservices::DataSource::ReadCacheOrNetwork,
        gameservices::ConflictResolutionStrategy::UseLongestPlaytime,
        [self](gameservices::SavedGameRequestStatus status, const gameservices::SavedGameMetadata& game) {
            // The object outlives every scene; a destroyed one (a shut-down run) takes no more results.
            if (self) self->savedgameopen(status, game);
        },
        // One byte past the longest record: enough to tell that a longer game is none.
        CloudSaveRecord::kMaxTextBytes + 1);
}

namespace {

std::string StatusText(gameservices::SavedGameRequestStatus status) {
    return "status " + std::to_string(int(status));
}

}  // namespace

void Playgameservices::savedgameopen(gameservices::SavedGameRequestStatus status,
                                     const gameservices::SavedGameMetadata& game) {
    if (!gameservices::IsSuccess(status)) {
        // A write that could not even open the saved game failed as much as a refused commit.
        if (issaving && StaticVar::canUpload) CloudSaveSync::NoteWrite(false, "open: " + StatusText(status));
        return;
    }
    GamesClient* client = GamesClient::Instance();
    if (!client) return;
    engine::Log::Info(std::string("VALUE OF STATICVAR.CANUPLOAD: ") + TrueFalse(StaticVar::canUpload));
    engine::Ref<Playgameservices> self(this);
    if (issaving && StaticVar::canUpload) {
        const std::string record = GetDataToStoreinCloud();
        // The record is ASCII: one byte per character.
        const std::vector<std::uint8_t> bytes(record.begin(), record.end());
        client->SavedGame().CommitUpdate(
            game, {}, bytes,
            [](gameservices::SavedGameRequestStatus committed, const gameservices::SavedGameMetadata&) {
                CloudSaveSync::NoteWrite(gameservices::IsSuccess(committed),
                                         "commit: " + StatusText(committed));
            });
        return;
    }
    client->SavedGame().ReadBinaryData(
        game, [self](gameservices::SavedGameRequestStatus readStatus, const std::vector<std::uint8_t>& data) {
            if (self) self->ReadDataFromCloud(readStatus, data);
        });
}

// Also leaves the record in StaticVar::dataForCloud, replacing the previous one.
std::string Playgameservices::GetDataToStoreinCloud() {
    StaticVar::dataForCloud = GeneralManager::StoreFinalData();
    engine::Log::Info("DataForCloud : " + StaticVar::dataForCloud);
    return StaticVar::dataForCloud;
}

bool Playgameservices::IsRecordToApply(const std::string& text) {
    return ParseCloudSaveRecord(text).has_value();
}

void Playgameservices::ReadDataFromCloud(gameservices::SavedGameRequestStatus status,
                                         const std::vector<std::uint8_t>& data) {
    if (!gameservices::IsSuccess(status)) return;
    const std::string text(data.begin(), data.end());
    // The device counts as having read the cloud only once the outcome is stored; until then every
    // save point reads again, and a read can only keep, merge or take a copy that is ahead.
    if (CloudSaveSync::TakeFetched(text)) StaticVar::canUpload = true;
}

}  // namespace game
