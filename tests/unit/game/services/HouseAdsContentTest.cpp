// The house ads are the game's own: the cars for sale with their prices, taking turns with the
// driving tips; the free starting car is not advertised.

#include <gtest/gtest.h>

#include "game/services/HouseAdsContent.h"
#include "packages/ads/HouseAds.h"

namespace {

TEST(HouseAdsContent, CarsForSaleAndTipsTakeTurns) {
    const std::vector<game::HouseAdCar> cars = {{"Chhotu", 0, 0}, {"Tez", 15000, 15}, {"Sawari", 30000, 30}};
    const std::vector<ads::HouseAd> ads = game::MakeHouseAds(cars, {"Brake before the turn."});
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_EQ(ads[0].headline, "Tez: Rs 15,000 in the garage");
    EXPECT_EQ(ads[0].line.rfind("or 15 gold.", 0), 0u);
    EXPECT_EQ(ads[1].headline, "Driving tip");
    EXPECT_EQ(ads[1].line, "Brake before the turn.");
    EXPECT_EQ(ads[2].headline, "Sawari: Rs 30,000 in the garage");
}

TEST(HouseAdsContent, TheNetworkShowsThemInTurnAndNothingWithoutThem) {
    ads::HouseAds::Set({});
    EXPECT_TRUE(ads::HouseAds::Pick(3).headline.empty());
    ads::HouseAds::Set(game::MakeHouseAds({{"Tez", 15000, 15}}, {"Tip one", "Tip two"}));
    EXPECT_EQ(ads::HouseAds::Pick(0).headline, "Tez: Rs 15,000 in the garage");
    EXPECT_EQ(ads::HouseAds::Pick(1).line, "Tip one");
    EXPECT_EQ(ads::HouseAds::Pick(2).line, "Tip two");
    EXPECT_EQ(ads::HouseAds::Pick(3).headline, ads::HouseAds::Pick(0).headline);
    ads::HouseAds::Set({});
}

}  // namespace
