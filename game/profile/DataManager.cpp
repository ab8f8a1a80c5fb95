/*
 * Reads and writes the player's settings through the current PrefStore. A plain getter asks the
 * store and supplies its own default, while a setter with an in-memory field updates that field
 * first and then writes the store, returning the store's answer. The six per-car arrays take a
 * longer path: GetPerCarArray reads and tests the stored array, RepairPerCarArray rebuilds a
 * failing one entry by entry, and SetPerCarArray puts the result in both field and store. The
 * fields therefore matter as a source for repairs, not as a cache, and StartOfRun supplies both
 * their first values and the defaults.
 */
#include "game/profile/DataManager.h"

#include "game/profile/PerCarArrayRemains.h"
#include "game/profile/PlayerPrefX.h"

#include "engine/core/Log.h"

#include "engine/prefs/PrefStore.h"

#include <algorithm>
#include <charconv>

namespace game {
namespace {

// Looked up anew on each call, so no reference to a former store is kept when the current one
// changes.
engine::PrefStore& Store() {
    return engine::PrefStore::Current();
}

// An array that can serve every car and whose entry for car 0 was really written by play: counters
// stop at 1 and the other values only grow, so a 0 there means the array was never (properly) kept.
bool IsUsable(const DataManager::PerCarArray& array) {
    // Entries after car 0 are not examined here; they are judged one by one only once a repair
    // runs.
    return array.size() >= static_cast<std::size_t>(DataManager::kCarCount) && array[0] != 0;
}

// A text entry holding "True" or "False", letter case ignored; any other text reads as the default.
bool GetBoolText(std::string_view key, bool defaultValue) {
    // The default goes in as text, so a missing entry passes through the same comparison as a
    // stored one.
    const std::string text = Store().GetString(key, defaultValue ? "True" : "False");
    const auto equalsIgnoringCase = [&text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            // Only the letters A to Z are folded, whatever the locale, so the word compared with
            // must be given in lower case. Lengths were compared first, so "true " with a trailing
            // space matches neither word.
            const char c =
                text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return defaultValue;
}

bool SetBoolText(std::string_view key, bool value) {
    return Store().SetString(key, value ? "True" : "False");
}

}  // namespace

// The two arrays of one upgrade kind: the values, and the counters of the steps still open.
struct DataManager::UpgradeArrays {
    std::string_view values;
    std::string_view counters;
    std::int32_t step;
    // Bound to the arrays of StartOfRun, not to the live fields, so setters cannot shift the
    // defaults a repair reckons with.
    const PerCarArray& valueDefaults;
};

// Finds the upgrade kind by either of its two keys, so a repair of one array can reach the other.
const DataManager::UpgradeArrays& DataManager::UpgradeArraysOf(std::string_view key) {
    static const UpgradeArrays kinds[] = {
        {kSpeedKey, kSpeedCounterKey, kSpeedStep, StartOfRun().speed},
        {kFuelKey, kFuelCounterKey, kFuelStep, StartOfRun().fuel},
        {kNitroKey, kNitroCounterKey, kNitroStep, StartOfRun().nitro},
    };
    for (const UpgradeArrays& kind : kinds) {
        if (key == kind.values || key == kind.counters) return kind;
    }
    // A key outside the six would be treated as speed; the getters below pass only those six.
    return kinds[0];
}

// A usable stored array is returned without touching the field, so the field may differ from what
// is returned.
DataManager::PerCarArray DataManager::GetPerCarArray(std::string_view key, PerCarArray& source,
                                                     const PerCarArray& defaults) {
    PerCarArray stored = PlayerPrefX::GetIntArray(key, 0, kCarCount);
    if (IsUsable(stored)) return stored;
    // Must come before the write: the repair still needs the damaged entry's remains, the old
    // source and the answer to whether the key existed, and SetPerCarArray replaces all three.
    const PerCarArray repaired = RepairPerCarArray(key, source, defaults);
    SetPerCarArray(key, source, repaired);
    // Read back as stored; when the store refused the write, the repair still serves this read.
    stored = PlayerPrefX::GetIntArray(key, 0, kCarCount);
    return IsUsable(stored) ? stored : repaired;
}

// Builds a full array of 18 entries without storing it. A source equal to the defaults counts as
// not set, so the other array of the kind is then consulted before the defaults.
DataManager::PerCarArray DataManager::RepairPerCarArray(std::string_view key, const PerCarArray& source,
                                                        const PerCarArray& defaults) {
    const UpgradeArrays& kind = UpgradeArraysOf(key);
    const bool counters = key == kind.counters;
    const auto usable = [](bool counter, std::int32_t value, std::int32_t defaultValue) {
        // For a counter the default is ignored and the range is 1 to 5. For a value only the lower
        // bound counts: with a default of 100, 115 is kept and 90 is healed.
        return counter ? value >= 1 && value <= kDefaultCounter : value >= defaultValue;
    };
    const PerCarArray kept = DecodableEntries(key);
    const PerCarArray other = DecodableEntries(counters ? kind.values : kind.counters);
    // What this run set is trusted as it is; at the start of a run the source holds the defaults.
    const bool sourceSet = IsUsable(source) && source != defaults;

    PerCarArray repaired(kCarCount);
    std::string healedCars;
    int healed = 0;
    for (std::size_t car = 0; car < std::size_t(kCarCount); ++car) {
        // The remains may hold fewer entries than there are cars, hence the size test before the
        // index.
        if (car < kept.size() && usable(counters, kept[car], defaults[car])) {
            repaired[car] = kept[car];
            continue;
        }
        healedCars += (healedCars.empty() ? "" : ", ") + std::to_string(car);
        ++healed;
        const std::int32_t otherDefault = counters ? kind.valueDefaults[car] : kDefaultCounter;
        // The index is within range here because sourceSet includes the length test of IsUsable.
        if (sourceSet) {
            repaired[car] = source[car];
        } else if (car < other.size() && usable(!counters, other[car], otherDefault)) {
            // The value a car has after the steps its counter says were bought, and back.
            const std::int32_t steps = counters
                                           ? std::clamp((other[car] - otherDefault) / kind.step, 0, 4)
                                           : kDefaultCounter - other[car];
            // Car 2 has a default speed of 130 and a step of 15. A counter of 3 means 5 - 3 = 2
            // steps, giving 130 + 30 = 160; back again, (160 - 130) / 15 = 2 steps gives counter
            // 3. A speed of 250 would be 8 steps, but the clamp to 4 keeps the counter at 1 or
            // above.
            repaired[car] = counters ? kDefaultCounter - steps : defaults[car] + steps * kind.step;
        } else {
            repaired[car] = defaults[car];
        }
    }
    // A fresh profile has no entry under the key, so its seeding is not reported as damage.
    if (engine::PrefStore::Current().HasKey(key)) {
        engine::Log::PlatformError("Stored \"" + std::string(key) + "\" was damaged: kept " +
                                   std::to_string(kCarCount - healed) + " of 18 entries and healed car(s) " +
                                   healedCars);
    }
    return repaired;
}

// The field takes the value even when the store refuses it, so a later repair in this run can
// still draw on it.
bool DataManager::SetPerCarArray(std::string_view key, PerCarArray& field, const PerCarArray& value) {
    field = value;
    return PlayerPrefX::SetIntArray(key, field);
}

// Key, field and defaults must belong together in each of these getters: the repair finds the kind
// by the key but takes source and defaults as passed.
DataManager::PerCarArray DataManager::GetSpeed() {
    return GetPerCarArray(kSpeedKey, speed, StartOfRun().speed);
}
bool DataManager::SetSpeed(const PerCarArray& value) {
    return SetPerCarArray(kSpeedKey, speed, value);
}
DataManager::PerCarArray DataManager::GetNitro() {
    return GetPerCarArray(kNitroKey, nitro, StartOfRun().nitro);
}
bool DataManager::SetNitro(const PerCarArray& value) {
    return SetPerCarArray(kNitroKey, nitro, value);
}
DataManager::PerCarArray DataManager::GetFuel() {
    return GetPerCarArray(kFuelKey, fuel, StartOfRun().fuel);
}
bool DataManager::SetFuel(const PerCarArray& value) {
    return SetPerCarArray(kFuelKey, fuel, value);
}

// The defaults of a counter array are 5 for every car; the value defaults needed to derive a
// counter come from UpgradeArraysOf.
DataManager::PerCarArray DataManager::GetSpeedCounter() {
    return GetPerCarArray(kSpeedCounterKey, speedCount, StartOfRun().speedCount);
}
bool DataManager::SetSpeedCounter(const PerCarArray& value) {
    return SetPerCarArray(kSpeedCounterKey, speedCount, value);
}
DataManager::PerCarArray DataManager::GetNitroCounter() {
    return GetPerCarArray(kNitroCounterKey, nitroCount, StartOfRun().nitroCount);
}
bool DataManager::SetNitroCounter(const PerCarArray& value) {
    return SetPerCarArray(kNitroCounterKey, nitroCount, value);
}
DataManager::PerCarArray DataManager::GetFuelCounter() {
    return GetPerCarArray(kFuelCounterKey, fuelCount, StartOfRun().fuelCount);
}
bool DataManager::SetFuelCounter(const PerCarArray& value) {
    return SetPerCarArray(kFuelCounterKey, fuelCount, value);
}

// Starts from the stored list, not the field: "0,3" with ids "5,7" becomes "0,3,5,7", and a fresh
// profile gives "0,5,7". Ids already listed are added again, which does not change what IsInIdList
// answers. The ids must not be a view into the field itself, which is overwritten before they are
// appended.
bool DataManager::AppendToIdList(std::string_view key, std::string& field, std::string_view ids) {
    field = Store().GetString(key, "0");
    field += ',';
    field += ids;
    return Store().SetString(key, field);
}

std::string DataManager::GetCar() {
    return Store().GetString(kCarKey, "0");
}
bool DataManager::SetCar(std::string_view ids) {
    return AppendToIdList(kCarKey, car, ids);
}
std::string DataManager::GetLevel() {
    return Store().GetString(kLevelKey, "0");
}
bool DataManager::SetLevel(std::string_view ids) {
    return AppendToIdList(kLevelKey, level, ids);
}

// Compares whole entries as numbers, so id 1 is not found in "0,12".
bool DataManager::IsInIdList(std::string_view list, std::int32_t id) {
    while (true) {
        const std::size_t comma = list.find(',');
        // Without a further comma this takes the rest of the list, so the last entry is tested
        // before the loop gives up.
        const std::string_view entry = list.substr(0, comma);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // The entry must be a number to its last character: "3x", " 3", an empty entry or one too
        // large for 32 bits matches no id and is passed over.
        if (error == std::errc() && end == entry.data() + entry.size() && value == id) return true;
        if (comma == std::string_view::npos) return false;
        list.remove_prefix(comma + 1);
    }
}

// Reading does not store the 5000 or copy it to the field, which stays 0 until SetRupees runs; the
// balance has to be read through this getter.
std::int32_t DataManager::GetRupees() {
    return Store().GetInt(kRupeesKey, 5000);
}
bool DataManager::SetRupees(std::int32_t value) {
    rupees = value;
    return Store().SetInt(kRupeesKey, rupees);
}

std::int32_t DataManager::GetGold() {
    return Store().GetInt(kGoldKey, 0);
}
bool DataManager::SetGold(std::int32_t value) {
    gold = value;
    return Store().SetInt(kGoldKey, gold);
}

float DataManager::GetKMS() {
    return Store().GetFloat(kKMSKey, 0.0f);
}
// Replaces the stored total; a caller adding a distance has to read the old total first.
bool DataManager::SetKMS(float value) {
    kms = value;
    return Store().SetFloat(kKMSKey, kms);
}

std::int32_t DataManager::GetControlType() {
    return Store().GetInt(kControlTypeKey, 2);
}
bool DataManager::SetControlType(std::int32_t value) {
    controlType = value;
    return Store().SetInt(kControlTypeKey, controlType);
}

// A missing or unreadable entry leaves the sound on, whereas GetIsDataLoaded falls back to false.
bool DataManager::GetSound() {
    return GetBoolText(kSoundKey, true);
}
bool DataManager::SetSound(bool value) {
    sound = value;
    return SetBoolText(kSoundKey, sound);
}

bool DataManager::GetIsDataLoaded() {
    return GetBoolText(kIsDataLoadedKey, false);
}
bool DataManager::SetIsDataLoaded(bool value) {
    isDataLoaded = value;
    return SetBoolText(kIsDataLoadedKey, isDataLoaded);
}

// Only the store's default tells an unmade choice, here and in GetShadow: the in-memory fields
// start at 0, which is itself a valid setting.
std::int32_t DataManager::GetQualityLevel() {
    return Store().GetInt(kQualityLevelKey, -1);
}
bool DataManager::SetQualityLevel(std::int32_t value) {
    qualityLevel = value;
    return Store().SetInt(kQualityLevelKey, qualityLevel);
}

std::int32_t DataManager::GetShadow() {
    return Store().GetInt(kShadowKey, -1);
}
bool DataManager::SetShadow(std::int32_t value) {
    shadow = value;
    return Store().SetInt(kShadowKey, shadow);
}

// The settings below have no in-memory field and go straight to the store.
float DataManager::GetGyroSensitivity() {
    return Store().GetFloat(kGyroSensitivityKey, 2.0f);
}
bool DataManager::SetGyroSensitivity(float value) {
    return Store().SetFloat(kGyroSensitivityKey, value);
}
float DataManager::GetButtonSensitivity() {
    return Store().GetFloat(kButtonSensitivityKey, 3.0f);
}
bool DataManager::SetButtonSensitivity(float value) {
    return Store().SetFloat(kButtonSensitivityKey, value);
}
std::int32_t DataManager::GetCameraDistance() {
    return Store().GetInt(kCameraDistanceKey, 300);
}
bool DataManager::SetCameraDistance(std::int32_t value) {
    return Store().SetInt(kCameraDistanceKey, value);
}
std::int32_t DataManager::GetGear() {
    return Store().GetInt(kGearKey, 0);
}
bool DataManager::SetGear(std::int32_t value) {
    return Store().SetInt(kGearKey, value);
}
std::int32_t DataManager::GetMirror() {
    return Store().GetInt(kMirrorKey, 0);
}
bool DataManager::SetMirror(std::int32_t value) {
    return Store().SetInt(kMirrorKey, value);
}
std::int32_t DataManager::GetAutoFocus() {
    return Store().GetInt(kAutoFocusKey, 1);
}
bool DataManager::SetAutoFocus(std::int32_t value) {
    return Store().SetInt(kAutoFocusKey, value);
}

std::int32_t DataManager::GetNormalDriver() {
    return Store().GetInt(kNormalDriverKey, 0);
}
bool DataManager::SetNormalDriver(std::int32_t value) {
    return Store().SetInt(kNormalDriverKey, value);
}
std::int32_t DataManager::GetGoodDriver() {
    return Store().GetInt(kGoodDriverKey, 0);
}
bool DataManager::SetGoodDriver(std::int32_t value) {
    return Store().SetInt(kGoodDriverKey, value);
}
std::int32_t DataManager::GetProfessionalDriver() {
    return Store().GetInt(kProfessionalDriverKey, 0);
}
bool DataManager::SetProfessionalDriver(std::int32_t value) {
    return Store().SetInt(kProfessionalDriverKey, value);
}
std::int32_t DataManager::GetExcellentDriver() {
    return Store().GetInt(kExcellentDriverKey, 0);
}
bool DataManager::SetExcellentDriver(std::int32_t value) {
    return Store().SetInt(kExcellentDriverKey, value);
}

// Built on the first call and const from then on, so the references held by UpgradeArraysOf stay
// valid.
const DataManager::Fields& DataManager::StartOfRun() {
    static const Fields start;
    return start;
}

// Leaves the store alone. Afterwards each array equals its defaults, so repairs no longer treat it
// as set in this run.
void DataManager::ResetForNewRun() {
    // Assigns into the existing object, so the public references to its members remain bound.
    fields = StartOfRun();
}

}  // namespace game
