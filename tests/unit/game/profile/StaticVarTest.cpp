/*
 * Checks the static run state shared through StaticVar and its shortening of large numbers for
 * display. One helper states what a new run looks like; it is applied first to the state that the
 * fixture's SetUp has reset, then again after a test has altered fields and reset them itself. The
 * number cases need no store or reset, so they run on a plain parameterised fixture.
 */
#include "game/profile/StaticVar.h"

#include "tests/unit/game/profile/ProfileTestContext.h"

#include <ostream>
#include <string>

namespace game {
namespace {

class StaticVarTest : public ProfileTestContext {};

// Lists the expected start values by hand instead of comparing with a saved copy, so a changed
// start value fails even if each reset is consistent with the last.
void ExpectNewRun() {
    // These two flags start true, unlike the ones in the loop below.
    EXPECT_TRUE(StaticVar::firstLoad);
    EXPECT_TRUE(StaticVar::autoFocus);
    for (bool flag :
         {StaticVar::activateMissionPath, StaticVar::passengerSit, StaticVar::restart, StaticVar::notInGarage,
          StaticVar::shadow, StaticVar::mirror, StaticVar::gear, StaticVar::isLoging, StaticVar::doubleReward,
          StaticVar::fuelReward, StaticVar::freeMode, StaticVar::tollReward, StaticVar::boothPanel,
          StaticVar::canUpload, StaticVar::bannerAdRequest, StaticVar::backToHome}) {
        EXPECT_FALSE(flag);
    }
    for (std::int32_t number :
         {StaticVar::missionNo, StaticVar::constantMissionNo, StaticVar::carIndex, StaticVar::speedNo,
          StaticVar::fuelNo, StaticVar::nitroNo, StaticVar::doubleWinAmount, StaticVar::freeRideSceneNo,
          StaticVar::coinReward, StaticVar::goldReward, StaticVar::showAdRewardToast}) {
        EXPECT_EQ(number, 0);
    }
    EXPECT_EQ(StaticVar::savedGameData, "");
    EXPECT_EQ(StaticVar::dataForCloud, "");
    EXPECT_EQ(StaticVar::carPosition, engine::Vector3(0.0f));
    // Compares the whole map, so an extra, missing or altered suffix fails.
    EXPECT_EQ(StaticVar::abbrevations,
              (std::map<std::int32_t, std::string>{{1000, "K"}, {1000000, "M"}, {1000000000, "B"}}));
}

TEST_F(StaticVarTest, ANewRunStartsFromTheInitialValues) {
    ExpectNewRun();
}

TEST_F(StaticVarTest, ResetUndoesEveryWrite) {
    // Each field gets a value other than its start value; writing the start value would prove
    // nothing about the reset.
    StaticVar::firstLoad = false;
    StaticVar::autoFocus = false;
    StaticVar::freeMode = true;
    StaticVar::backToHome = true;
    StaticVar::carIndex = 7;
    StaticVar::showAdRewardToast = 2;
    StaticVar::dataForCloud = "record";
    StaticVar::carPosition = engine::Vector3(1, 2, 3);
    // Changes an entry that exists already. A reset that merely inserted missing keys would leave
    // the lower-case suffix in place.
    StaticVar::abbrevations[1000] = "k";
    StaticVar::ResetForNewRun();
    ExpectNewRun();
}

struct AbbreviationCase {
    // Held as double so that the table can state amounts a float cannot hold; the test narrows
    // them.
    double number;  // callers pass whole amounts converted to float
    std::string text;
};

void PrintTo(const AbbreviationCase& c, std::ostream* os) {
    *os << c.number << " -> " << c.text;
}

class AbbreviateNumber : public ::testing::TestWithParam<AbbreviationCase> {};

TEST_P(AbbreviateNumber, ShowsSevenSignificantDigitsAndASuffix) {
    // The narrowing to float is part of what is tested: 2147483647 becomes 2147483648, which
    // divided by a thousand million and cut to seven digits reads "2.147484B".
    EXPECT_EQ(StaticVar::AbbreviateNumber(static_cast<float>(GetParam().number)), GetParam().text);
}

// The suffix follows the size of the number, whatever its sign: 999999 stays at "999.999K" and
// 1000000 turns to "1M". Negative zero must lose its sign, and trailing zeros are dropped.
INSTANTIATE_TEST_SUITE_P(
    StaticVar, AbbreviateNumber,
    ::testing::Values(AbbreviationCase{0, "0"}, AbbreviationCase{-0.0, "0"}, AbbreviationCase{999, "999"},
                      AbbreviationCase{999.5, "999.5"}, AbbreviationCase{0.25, "0.25"},
                      AbbreviationCase{-999, "-999"}, AbbreviationCase{1000, "1K"},
                      AbbreviationCase{1500, "1.5K"}, AbbreviationCase{12345, "12.345K"},
                      AbbreviationCase{999999, "999.999K"}, AbbreviationCase{1000000, "1M"},
                      AbbreviationCase{1234567, "1.234567M"},
                      AbbreviationCase{123456789, "123.4568M"},  // rounded to seven digits
                      AbbreviationCase{999999999, "1B"},         // as a float it is 1000000000
                      AbbreviationCase{2000000000, "2B"}, AbbreviationCase{2147483647, "2.147484B"},
                      AbbreviationCase{-1500, "-1.5K"}, AbbreviationCase{-2147483648.0, "-2.147484B"}));

}  // namespace
}  // namespace game
