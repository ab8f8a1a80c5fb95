#pragma once
// Carried by a car model: the car id under which its bought values are stored.

#include <cstdint>

namespace game {

struct CarUpgradeValues {
    std::int32_t carID = 0;
};

}  // namespace game
