// Each of the garage's 18 cars driven on the test road, as sold and with all four top-speed steps
// bought: it coasts down and brakes like a car, runs straight with the wheel let go, and stands
// still on its handbrake, up and down hill.

#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/garage/UpgradeKindProfile.h"
#include "game/profile/DataManager.h"
#include "packages/vehicle/CarCatalogue.h"
#include "tests/support/handling/HandlingTrial.h"

namespace {

using game::DataManager;
using safar::testing::HandlingTrial;

struct HandlingCase {
    int car = 0;
    int speedSteps = 0;  // top-speed upgrade steps bought, 0 or 4
};

void PrintTo(const HandlingCase& c, std::ostream* out) {
    *out << "car " << c.car << " with " << c.speedSteps << " speed steps";
}

const vehicle::CarCatalogue& Catalogue() {
    static const vehicle::CarCatalogue catalogue = [] {
        const char* root = std::getenv("SAFAR_SOURCE_DIR");
        std::string error;
        auto loaded =
            vehicle::CarCatalogue::Load(std::string(root ? root : ".") + "/content/cars.json", error);
        if (!loaded) ADD_FAILURE() << error;
        return loaded ? *loaded : vehicle::CarCatalogue{};
    }();
    return catalogue;
}

class CarHandlingTest : public ::testing::TestWithParam<HandlingCase> {
protected:
    HandlingTrial Trial() const {
        const HandlingCase c = GetParam();
        const int step = game::UpgradeKindProfile::Of(game::UpgradeKind::Speed).step;
        const float topSpeed = float(DataManager::kDefaultSpeed[std::size_t(c.car)] + c.speedSteps * step);
        return HandlingTrial(Catalogue().Cars().at(std::size_t(c.car)), topSpeed);
    }
};

TEST_P(CarHandlingTest, CoastsFrom80To40InEightToFourteenSecondsOnTheEngineAndTheRoad) {
    const float seconds = Trial().CoastingSeconds(80.0f, 40.0f);
    EXPECT_GE(seconds, 8.0f);
    EXPECT_LE(seconds, 14.0f);
}

TEST_P(CarHandlingTest, BrakesFrom80ToAStandstillIn25To40Metres) {
    const float metres = Trial().BrakingDistance(80.0f);
    EXPECT_GE(metres, 25.0f);
    EXPECT_LE(metres, 40.0f);
}

TEST_P(CarHandlingTest, RunsStraightWithTheWheelLetGo) {
    EXPECT_LT(Trial().SidewaysAfter(200.0f), 0.5f);
}

TEST_P(CarHandlingTest, HandbrakeHoldsItStillOnTheLevelAndOnTheMapsSlopes) {
    // The maps' roads climb 6 % at the steepest; the hills beside them up to about 20 %.
    for (const float slope : {0.0f, 6.0f, 20.0f, -6.0f, -20.0f}) {  // negative: facing down the hill
        EXPECT_LT(Trial().HandbrakeCreep(slope), 0.01f) << "on a slope of " << slope << " %";
    }
}

TEST_P(CarHandlingTest, GrazingALampPostOrABuildingsCornerTurnsItAsideInsteadOfWedgingIt) {
    // The city's lamp posts are 0.2 m square; a building's corner is as good as a wall's end.
    for (const float side : {0.2f, 20.0f}) {
        for (const float overlap : {0.2f, 0.4f}) {
            const HandlingTrial::Graze graze = Trial().GrazeBlock(side, overlap, 30.0f);
            EXPECT_TRUE(graze.gotPast) << side << " m wide, " << overlap << " m in its way";
            EXPECT_LT(graze.headingChange, 30.0f) << side << " m wide, " << overlap << " m in its way";
        }
    }
}

std::vector<HandlingCase> AllCars() {
    std::vector<HandlingCase> cases;
    for (int car = 0; car < vehicle::CarCatalogue::kCarCount; ++car) {
        cases.push_back({car, 0});
        cases.push_back({car, 4});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Garage, CarHandlingTest, ::testing::ValuesIn(AllCars()),
                         [](const ::testing::TestParamInfo<HandlingCase>& info) {
                             return "Car" + std::to_string(info.param.car) + "Steps" +
                                    std::to_string(info.param.speedSteps);
                         });

}  // namespace
