// The cloud save record comes back from the games service as any text a device, or a damaged saved
// game, put there. For every text:
// - the parser accepts only the well-formed shape it names (18 entries per car field, a finite
//   distance of at least 0, id lists of decimal ids);
// - ReadFinalData applies exactly the texts the parser accepts;
// - a refused text changes nothing: the record the profile writes, the number of stored entries and
//   the raw id lists are as before;
// - an applied text leaves its values in the profile, and the record the profile then writes is
//   itself one the parser accepts, with the same values.

#include "game/flow/CloudSaveRecord.h"
#include "game/flow/GeneralManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/PlayerPrefX.h"
#include "fuzz/common/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using game::CloudSaveRecord;
using game::DataManager;

// Record order of the per-car fields.
constexpr std::string_view kPerCarKeys[] = {DataManager::kSpeedKey,       DataManager::kFuelKey,
                                            DataManager::kNitroKey,       DataManager::kSpeedCounterKey,
                                            DataManager::kFuelCounterKey, DataManager::kNitroCounterKey};

// A profile a player could have after some play, so that a half-applied record would show.
void SeedProfile() {
    DataManager::SetCar("3,12");
    DataManager::SetLevel("1,2");
    DataManager::SetRupees(4321);
    DataManager::SetGold(17);
    DataManager::SetKMS(12.5f);
    DataManager::PerCarArray speed = DataManager::GetSpeed();
    speed[4] = 165;
    DataManager::SetSpeed(speed);
    DataManager::PerCarArray counters = DataManager::GetSpeedCounter();
    counters[4] = 4;
    DataManager::SetSpeedCounter(counters);
    DataManager::GetFuel();
    DataManager::GetNitro();
    DataManager::GetFuelCounter();
    DataManager::GetNitroCounter();
}

bool IsIdList(const std::string& list) {
    if (list.empty()) return true;
    bool digitBefore = false;
    for (char c : list) {
        if (c == ',') {
            if (!digitBefore) return false;
            digitBefore = false;
        } else if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else {
            return false;
        }
    }
    return digitBefore;
}

void CheckShape(const CloudSaveRecord& record) {
    FUZZ_CHECK(std::isfinite(record.kms) && record.kms >= 0.0f, "an accepted distance is not a distance");
    FUZZ_CHECK(IsIdList(record.cars) && IsIdList(record.levels), "an accepted id list is not decimal ids");
    for (const CloudSaveRecord::PerCar& values : record.perCar) {
        FUZZ_CHECK(values.size() == CloudSaveRecord::kCarCount,
                   "an accepted per-car field is not one per car");
    }
}

std::string IdList(const std::string& afterLeadingZero) {
    return afterLeadingZero.empty() ? "0" : "0," + afterLeadingZero;
}

void CheckApplied(const CloudSaveRecord& record) {
    FUZZ_CHECK(DataManager::GetRupees() == record.rupees && DataManager::GetGold() == record.gold,
               "the balances of an applied record were not stored");
    FUZZ_CHECK(DataManager::GetKMS() == record.kms, "the distance of an applied record was not stored");
    FUZZ_CHECK(
        DataManager::GetCar() == IdList(record.cars) && DataManager::GetLevel() == IdList(record.levels),
        "the id lists of an applied record were not stored");
    for (std::size_t kind = 0; kind < record.perCar.size(); ++kind) {
        FUZZ_CHECK(game::PlayerPrefX::GetIntArray(kPerCarKeys[kind]) == record.perCar[kind],
                   "a per-car field of an applied record was not stored");
    }
}

// What the profile writes after applying a record must come back through the parser. Arrays whose
// car-0 entry is 0 are healed by the getters on the way out, so only usable ones must come back equal.
void CheckWrittenAgain(const CloudSaveRecord& record) {
    const std::string written = game::GeneralManager::StoreFinalData();
    const auto again = game::ParseCloudSaveRecord(written);
    FUZZ_CHECK(again.has_value(), "the record written after applying a record is refused by the parser");
    FUZZ_CHECK(again->cars == record.cars && again->levels == record.levels &&
                   again->rupees == record.rupees && again->gold == record.gold,
               "the record written after applying a record has other values");
    // Seven significant digits are written.
    FUZZ_CHECK(std::fabs(again->kms - record.kms) <= 1e-6f * record.kms, "the distance written back moved");
    for (std::size_t kind = 0; kind < record.perCar.size(); ++kind) {
        if (record.perCar[kind][0] == 0) continue;
        FUZZ_CHECK(again->perCar[kind] == record.perCar[kind],
                   "a per-car field written back has other values");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    fuzz::QuietLog();
    fuzz::ScopedMemoryStore scope;
    DataManager::ResetForNewRun();
    SeedProfile();

    const std::string recordBefore = game::GeneralManager::StoreFinalData();
    const std::size_t entriesBefore = scope.Store().EntryCount();
    const std::string carsBefore = scope.Store().GetString(DataManager::kCarKey);
    const std::string levelsBefore = scope.Store().GetString(DataManager::kLevelKey);

    const auto parsed = game::ParseCloudSaveRecord(text);
    if (parsed) CheckShape(*parsed);
    const bool applied = game::GeneralManager::ReadFinalData(text);
    FUZZ_CHECK(applied == parsed.has_value(), "ReadFinalData and the parser disagree on a text");
    if (applied) {
        CheckApplied(*parsed);
        CheckWrittenAgain(*parsed);
    } else {
        FUZZ_CHECK(scope.Store().EntryCount() == entriesBefore, "a refused record added or removed entries");
        FUZZ_CHECK(scope.Store().GetString(DataManager::kCarKey) == carsBefore &&
                       scope.Store().GetString(DataManager::kLevelKey) == levelsBefore,
                   "a refused record changed the id lists");
        FUZZ_CHECK(game::GeneralManager::StoreFinalData() == recordBefore,
                   "a refused record changed the profile");
    }
    DataManager::ResetForNewRun();
    return 0;
}
