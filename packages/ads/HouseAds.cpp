/*
 * Keeps one process-wide list that Set replaces whole and Pick reads in turn: with three ads
 * stored, Pick(4) gives index 4 % 3 = 1.
 */
#include "packages/ads/HouseAds.h"

#include <utility>

namespace ads {
namespace {

std::vector<HouseAd>& Stored() {
    static std::vector<HouseAd> ads;
    return ads;
}

}  // namespace

void HouseAds::Set(std::vector<HouseAd> ads) {
    Stored() = std::move(ads);
}

const std::vector<HouseAd>& HouseAds::All() {
    return Stored();
}

HouseAd HouseAds::Pick(std::size_t n) {
    const std::vector<HouseAd>& ads = Stored();
    return ads.empty() ? HouseAd{} : ads[n % ads.size()];
}

}  // namespace ads
