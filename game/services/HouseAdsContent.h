#pragma once
// The game's house ads for the emulated ad network, made from its own content: each car of the
// garage that is for sale with its price in rupees and gold, and the driving tips of
// content/config/services.json ("houseAds": {"tips": [...]}), taken in turns (car, tip, car, ...).

#include <cstdint>
#include <string>
#include <vector>

#include "packages/ads/HouseAds.h"

namespace game {

struct HouseAdCar {
    std::string name;
    std::int32_t rupees = 0;
    std::int32_t gold = 0;
};

// Cars priced 0 (the one the player starts with) are not advertised.
std::vector<ads::HouseAd> MakeHouseAds(const std::vector<HouseAdCar>& cars, const std::vector<std::string>& tips);

}  // namespace game
