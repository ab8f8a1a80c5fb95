#pragma once
// The emulated ad network's fill: house ads, the publisher's own adverts that a network shows when it
// has no paid one. The game gives them (a car of its garage with the price, a driving tip); banners
// and full-screen ads show them in turn. With none given, an ad says only that it is an ad.

#include <cstddef>
#include <string>
#include <vector>

namespace ads {

struct HouseAd {
    std::string headline;  // "Tez: Rs 15,000 in the garage"
    std::string line;      // the smaller text under it
};

class HouseAds {
public:
    static void Set(std::vector<HouseAd> ads);
    static const std::vector<HouseAd>& All();
    // The n-th in turn (n wraps round); an ad of empty texts when none was given.
    static HouseAd Pick(std::size_t n);
};

}  // namespace ads
