#pragma once
// The three things a car can be upgraded in, and where each keeps its bought values and step counters
// in the profile. One step adds the same amount whatever the car and whichever step it is.

#include <cstdint>

#include "game/profile/DataManager.h"

namespace game {

enum class UpgradeKind { Speed, Fuel, Nitro };

struct UpgradeKindProfile {
    DataManager::PerCarArray (*getValues)();
    bool (*setValues)(const DataManager::PerCarArray&);
    // Steps still open plus one: 5 with none bought, 1 with all four bought.
    DataManager::PerCarArray (*getCounters)();
    bool (*setCounters)(const DataManager::PerCarArray&);
    std::int32_t step;  // km/h of top speed, litres of tank, units of nitro

    static const UpgradeKindProfile& Of(UpgradeKind kind);
};

}  // namespace game
