/*
 * Builds the ad list in two passes: first the cars worth advertising, then those interleaved with
 * the tips.
 */
#include "game/services/HouseAdsContent.h"

#include <algorithm>

#include "engine/core/NumberText.h"

namespace game {

std::vector<ads::HouseAd> MakeHouseAds(const std::vector<HouseAdCar>& cars, const std::vector<std::string>& tips) {
    std::vector<ads::HouseAd> forSale;
    for (const HouseAdCar& car : cars) {
        if (car.rupees <= 0 || car.name.empty()) continue;
        forSale.push_back({car.name + ": Rs " + engine::GroupDigits(car.rupees) + " in the garage",
                           "or " + engine::GroupDigits(car.gold) + " gold. Upgrade its top speed, tank and nitro too."});
    }
    std::vector<ads::HouseAd> ads;
    // The longer list sets the number of turns and runs on alone: three cars and one tip give car,
    // tip, car, car.
    const std::size_t turns = std::max(forSale.size(), tips.size());
    for (std::size_t i = 0; i < turns; ++i) {
        if (i < forSale.size()) ads.push_back(forSale[i]);
        // An empty tip gives up its turn.
        if (i < tips.size() && !tips[i].empty()) ads.push_back({"Driving tip", tips[i]});
    }
    return ads;
}

}  // namespace game
