// The profile's per-car arrays, read from a stored text that may be anything. Their getters promise
// to heal what they read; so for every one of the six, whatever the text:
// - the array given serves every car (18 entries or more) and its entry for car 0 is not 0;
// - a usable stored array is given as stored and left alone;
// - any other is repaired, stored at once, and read as stored from then on: every entry that still
//   decodes and is usable is kept; each other one comes from the array set earlier in the run when
//   there is one, else it is a usable value (from the other array of its kind, or the default);
// - when the store refuses that write, the seed still serves the read and the old text stays.
//
// The first input byte chooses the case: bit 0, the store refuses writes; bit 1, an array was set
// earlier in the run. The rest is the text stored under all six keys.

#include "game/profile/DataManager.h"
#include "game/profile/PerCarArrayRemains.h"
#include "game/profile/PlayerPrefX.h"
#include "fuzz/common/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using game::DataManager;
using PerCar = DataManager::PerCarArray;

struct PerCarProperty {
    std::string_view key;
    PerCar (*get)();
    bool (*set)(const PerCar&);
    PerCar defaults;
};

const PerCarProperty kProperties[] = {
    {DataManager::kSpeedKey, &DataManager::GetSpeed, &DataManager::SetSpeed,
     PerCar(DataManager::kDefaultSpeed.begin(), DataManager::kDefaultSpeed.end())},
    {DataManager::kNitroKey, &DataManager::GetNitro, &DataManager::SetNitro,
     PerCar(DataManager::kCarCount, DataManager::kDefaultNitro)},
    {DataManager::kFuelKey, &DataManager::GetFuel, &DataManager::SetFuel,
     PerCar(DataManager::kCarCount, DataManager::kDefaultFuel)},
    {DataManager::kSpeedCounterKey, &DataManager::GetSpeedCounter, &DataManager::SetSpeedCounter,
     PerCar(DataManager::kCarCount, DataManager::kDefaultCounter)},
    {DataManager::kNitroCounterKey, &DataManager::GetNitroCounter, &DataManager::SetNitroCounter,
     PerCar(DataManager::kCarCount, DataManager::kDefaultCounter)},
    {DataManager::kFuelCounterKey, &DataManager::GetFuelCounter, &DataManager::SetFuelCounter,
     PerCar(DataManager::kCarCount, DataManager::kDefaultCounter)},
};

bool IsUsable(const PerCar& array) {
    return array.size() >= static_cast<std::size_t>(DataManager::kCarCount) && array[0] != 0;
}

// An array as an upgrade leaves it: every entry moved by one step.
PerCar Upgraded(const PerCar& array) {
    PerCar result = array;
    for (std::int32_t& value : result) value = value > 1 ? value - 1 : value + 1;
    return result;
}

void CheckHealing(const PerCarProperty& property, const PerCar& seed, bool refusing) {
    engine::PrefStore& store = engine::PrefStore::Current();
    const std::string before = store.GetString(property.key);
    const PerCar raw = game::PlayerPrefX::GetIntArray(property.key);

    const PerCar read = property.get();
    FUZZ_CHECK(IsUsable(read), "a per-car array was given that cannot serve every car");
    if (IsUsable(raw)) {
        FUZZ_CHECK(read == raw, "a usable stored array was not given as stored");
        FUZZ_CHECK(store.GetString(property.key) == before, "a usable stored array was rewritten");
    } else {
        const PerCar remains = game::DecodableEntries(property.key);
        const bool counter = property.key.ends_with("Counter");
        const auto usable = [&](std::size_t car, std::int32_t value) {
            return counter ? value >= 1 && value <= DataManager::kDefaultCounter : value >= property.defaults[car];
        };
        for (std::size_t car = 0; car < std::size_t(DataManager::kCarCount); ++car) {
            if (car < remains.size() && usable(car, remains[car])) {
                FUZZ_CHECK(read[car] == remains[car], "an entry that still decodes was not kept");
            } else if (seed != property.defaults) {
                FUZZ_CHECK(read[car] == seed[car], "an entry was not healed from the array set in this run");
            } else {
                FUZZ_CHECK(usable(car, read[car]), "a healed entry is not usable");
            }
        }
        if (refusing) {
            FUZZ_CHECK(store.GetString(property.key) == before, "a refused write changed the stored text");
        } else {
            FUZZ_CHECK(game::PlayerPrefX::GetIntArray(property.key) == read, "the healed array was not stored");
        }
    }
    FUZZ_CHECK(property.get() == read, "a second read gives another array");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool refusing = (data[0] & 1) != 0;
    const bool setEarlier = (data[0] & 2) != 0;
    const std::string text(fuzz::AsText(data + 1, size - 1));

    fuzz::QuietLog();
    fuzz::ScopedMemoryStore scope;
    DataManager::ResetForNewRun();
    for (const PerCarProperty& property : kProperties) {
        if (setEarlier)
            FUZZ_CHECK(property.set(Upgraded(property.defaults)), "a memory store refused a write");
        FUZZ_CHECK(scope.Store().SetString(property.key, text), "a memory store refused a write");
    }
    scope.Store().SetRefusesWrites(refusing);
    for (const PerCarProperty& property : kProperties) {
        CheckHealing(property, setEarlier ? Upgraded(property.defaults) : property.defaults, refusing);
    }
    DataManager::ResetForNewRun();  // the next input starts a run of its own
    return 0;
}
