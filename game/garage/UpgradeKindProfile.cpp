/*
 * Maps an upgrade kind to a fixed record of accessor pointers and a step size, so a caller can
 * read and write values and counters through the record without branching on the kind itself.
 */
#include "game/garage/UpgradeKindProfile.h"

namespace game {

const UpgradeKindProfile& UpgradeKindProfile::Of(UpgradeKind kind) {
    // Local statics are built once, on first use, so the returned reference stays valid for the
    // rest of the run.
    static const UpgradeKindProfile speed{&DataManager::GetSpeed, &DataManager::SetSpeed,
                                          &DataManager::GetSpeedCounter, &DataManager::SetSpeedCounter, 15};
    static const UpgradeKindProfile fuel{&DataManager::GetFuel, &DataManager::SetFuel,
                                         &DataManager::GetFuelCounter, &DataManager::SetFuelCounter, 20};
    static const UpgradeKindProfile nitro{&DataManager::GetNitro, &DataManager::SetNitro,
                                          &DataManager::GetNitroCounter, &DataManager::SetNitroCounter, 25};
    switch (kind) {
        case UpgradeKind::Speed:
            return speed;
        case UpgradeKind::Fuel:
            return fuel;
        case UpgradeKind::Nitro:
            return nitro;
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return speed;
}

}  // namespace game
