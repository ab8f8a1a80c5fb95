/*
 * Carries the profile to and from its cloud record and reports kilometres to the games services.
 * On the way out, DataManager's values become a record and then text; on the way in, a text is
 * parsed and stored by ApplyRecord in one transaction. LoadGamedata chooses between fetching and
 * writing after a sign-in. The record and kilometre functions are static and need no live manager.
 */
#include "game/flow/GeneralManager.h"

#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/flow/CloudSaveRecord.h"
#include "game/flow/CloudSaveSync.h"
#include "game/flow/SurvivingInstance.h"
#include "game/flow/MainmenuManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/ProfileTransaction.h"
#include "game/profile/StaticVar.h"
#include "game/services/Playgameservices.h"

namespace game {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The id list without its leading "0,"; a new player's list ("0") has nothing after it.
std::string AfterLeadingZero(const std::string& list) {
    // "0,4,7" gives "4,7": the two characters dropped are the zero and its comma.
    return list.size() > 2 ? list.substr(2) : "";
}

}  // namespace

void GeneralManager::OnCreate() {
    // An instance that fails to claim the place is marked here, and OnStart then skips its report
    // so that the kilometres are not sent twice.
    duplicate = !ClaimSurvivingInstance(Instance, *this);
}

void GeneralManager::OnStart() {
    if (duplicate) return;
    ReportKilometres();
}

std::int32_t GeneralManager::WholeKilometres() {
    const float kms = DataManager::GetKMS();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // float(kMax) rounds up to 2147483648, one past the range, so the test must be a strict "<":
    // the largest float that passes is 2147483520, which fits. Converting a float outside the
    // range would be undefined behaviour. The negated form also catches NaN, which fails every
    // comparison.
    if (!(kms < float(kMax))) return kms > 0.0f ? kMax : 0;  // NaN reads 0
    if (kms <= float(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(kms);
}

void GeneralManager::ReportKilometres() {
    Playgameservices* services = Playgameservices::Instance.Get();
    if (!services) return;  // no games-service object in this run: nothing to report to
    const std::int32_t kilometres = WholeKilometres();
    services->postscoretoleaderboard(kilometres);
    services->achievementcompleted(kilometres);
}

void GeneralManager::LoadGamedata() {
    engine::Log::Info(std::string("VALUE OF ISDATELOADED : ") + TrueFalse(DataManager::GetIsDataLoaded()));
    if (DataManager::GetIsDataLoaded()) {
        // Uploads are allowed here because this device has already taken in the cloud copy.
        StaticVar::canUpload = true;
        // The last write failed (the game quit, say, while offline): this is its next chance.
        if (CloudSaveSync::LastWriteFailed()) {
            if (Playgameservices* services = Playgameservices::Instance.Get()) services->opensavetocloud(true);
        }
    } else if (Playgameservices* services = Playgameservices::Instance.Get()) {
        // A device that has not yet read the cloud fetches first and leaves canUpload alone, so
        // that its profile does not overwrite progress made elsewhere.
        services->opensavetocloud(false);
    }
    ReportKilometres();
}

CloudSaveRecord GeneralManager::ProfileRecord() {
    CloudSaveRecord record;
    record.cars = AfterLeadingZero(DataManager::GetCar());
    record.rupees = DataManager::GetRupees();
    record.gold = DataManager::GetGold();
    record.levels = AfterLeadingZero(DataManager::GetLevel());
    record.kms = DataManager::GetKMS();
    // The text may hold fewer digits than the float. Reading it back below keeps an unchanged
    // profile from seeming ahead of its own cloud copy by a rounding difference; if the record
    // does not parse, the float stays as it is.
    record.kmsText = StaticVar::GeneralFormat(record.kms);
    // At the precision the record keeps, so that it compares with a fetched one as written.
    if (const auto written = ParseCloudSaveRecord(FormatCloudSaveRecord(record))) record.kms = written->kms;
    // The order is that of fields 5 to 10; ApplyRecord and the merge pick the lists by these
    // positions.
    record.perCar = {DataManager::GetSpeed(),        DataManager::GetFuel(),        DataManager::GetNitro(),
                     DataManager::GetSpeedCounter(), DataManager::GetFuelCounter(), DataManager::GetNitroCounter()};
    return record;
}

std::string GeneralManager::StoreFinalData() {
    return FormatCloudSaveRecord(ProfileRecord());
}

bool GeneralManager::ApplyRecord(const CloudSaveRecord& record) {
    // One transaction: a refused write or a kill leaves the profile as it was, never half of each.
    ProfileTransaction apply;
    // Both lists start again from "0"; an empty field (a new player's) leaves them there.
    engine::PrefStore::Current().DeleteKey(DataManager::kCarKey);
    engine::PrefStore::Current().DeleteKey(DataManager::kLevelKey);
    // Must follow the two deletions, which would otherwise wipe the ids just stored.
    if (!record.cars.empty()) DataManager::SetCar(record.cars);
    DataManager::SetRupees(record.rupees);
    DataManager::SetGold(record.gold);
    if (!record.levels.empty()) DataManager::SetLevel(record.levels);
    // Just the number is stored; ProfileRecord makes kmsText anew from it.
    DataManager::SetKMS(record.kms);
    DataManager::SetSpeed(record.perCar[0]);
    DataManager::SetFuel(record.perCar[1]);
    DataManager::SetNitro(record.perCar[2]);
    DataManager::SetSpeedCounter(record.perCar[3]);
    DataManager::SetFuelCounter(record.perCar[4]);
    DataManager::SetNitroCounter(record.perCar[5]);
    if (!apply.Commit()) {
        engine::Log::PlatformError("Cloud save record not applied: the stored settings refused the write; "
                                   "the profile is left as it was");
        return false;
    }
    // Refreshed after the commit, and only when a main menu exists to show the balances.
    if (MainmenuManager* menu = MainmenuManager::Instance.Get()) menu->ShowBalances();
    return true;
}

bool GeneralManager::ReadFinalData(std::string_view megaData) {
    engine::Log::Info("Megadata is : " + std::string(megaData));
    // Parsed in full before anything is stored, so a bad text is refused with the profile
    // untouched.
    const auto parsed = ParseCloudSaveRecord(megaData);
    if (!parsed) {
        engine::Log::Error("Cloud save record is not well formed; the profile is left as it was");
        return false;
    }
    const CloudSaveRecord& record = *parsed;
    engine::Log::Info("CARS : " + record.cars);
    engine::Log::Info("RUPEES : " + std::to_string(record.rupees));
    engine::Log::Info("GOLD : " + std::to_string(record.gold));
    engine::Log::Info("LEVEL : " + record.levels);
    engine::Log::Info("KMS : " + record.kmsText);
    static constexpr const char* kLabels[] = {
        "SPEED : ", "FUEL : ", "NITRO : ", "SPEED COUNTER : ", "FUEL COUNTER : ", "NITRO COUNTER : "};
    // Logs six lines per car. The parser guarantees 18 entries in each list, so kCarCount must not
    // exceed that.
    for (std::size_t car = 0; car < std::size_t(DataManager::kCarCount); ++car) {
        for (std::size_t kind = 0; kind < record.perCar.size(); ++kind)
            engine::Log::Info(kLabels[kind] + std::to_string(record.perCar[kind][car]));
    }
    return ApplyRecord(record);
}

void GeneralManager::ExitFromGame() {
    engine::Log::Info("Exit is CALLED");
    if (StaticVar::isLoging) {
        ReportKilometres();
        // The save is asked for before Quit, and only for a signed-in player.
        if (Playgameservices* services = Playgameservices::Instance.Get()) services->opensavetocloud(true);
    }
    engine::Application::Quit();
}

void GeneralManager::Exit() {
    if (GeneralManager* manager = Instance.Get()) {
        manager->ExitFromGame();
        // Returns because ExitFromGame has already quit; the lines below are the way out without a
        // manager, with no report or save.
        return;
    }
    engine::Log::Info("Exit is CALLED");
    engine::Application::Quit();
}

void GeneralManager::DestroySelf() {
    engine::Destroy(GetEntity());
}

}  // namespace game
