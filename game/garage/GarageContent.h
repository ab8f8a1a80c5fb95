#pragma once
// The garage's prices (content/garage.json): each car's price in rupees and in gold, and the rupee
// prices of its four upgrade steps in speed, fuel and nitro. The garage scene hands them to the
// catalogue and the upgrade shop.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/garage/CarUpgradePrice.h"

namespace game {

struct GarageContent {
    // All three by car id, one entry for each of the 18 cars.
    std::vector<std::int32_t> carPriceInRupees;
    std::vector<std::int32_t> carPriceInGold;
    std::vector<CarUpgradePrice> CP;
};

// Reads the file: one entry for every car id. Refused (nullopt, with the file, the car and the field
// in error) when it cannot be read (a folder, a pipe, too large), is not JSON, or any car lacks an entry or holds anything but whole numbers from 0 up.
std::optional<GarageContent> LoadGarageContent(const std::string& path, std::string& error);

}  // namespace game
