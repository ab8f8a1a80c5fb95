/*
 * Maps each upgrade kind to the profile's accessors for its values and counters and to the size of
 * its step, so that buying code can treat the kinds alike.
 */
#include "game/garage/UpgradeKindProfile.h"

namespace game {

const UpgradeKindProfile& UpgradeKindProfile::Of(UpgradeKind kind) {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Value and counter accessors share the same types, so swapping the pairs would still compile;
    // their order must follow the struct's fields.
    static const UpgradeKindProfile speed{&DataManager::GetSpeed, &DataManager::SetSpeed,
                                          &DataManager::GetSpeedCounter, &DataManager::SetSpeedCounter,
                                          DataManager::kSpeedStep};
    static const UpgradeKindProfile fuel{&DataManager::GetFuel, &DataManager::SetFuel,
                                         &DataManager::GetFuelCounter, &DataManager::SetFuelCounter,
                                         DataManager::kFuelStep};
    static const UpgradeKindProfile nitro{&DataManager::GetNitro, &DataManager::SetNitro,
                                          &DataManager::GetNitroCounter, &DataManager::SetNitroCounter,
                                          DataManager::kNitroStep};
    switch (kind) {
        case UpgradeKind::Speed:
            return speed;
        case UpgradeKind::Fuel:
            return fuel;
        case UpgradeKind::Nitro:
            return nitro;
    }
    // Reached only by a value outside the enumerators, which is treated as Speed.
    return speed;
}

}  // namespace game
