// Which of two profiles a fetched saved game leaves on the device: kept, replaced or merged, decided
// on the progress a player cannot lose by playing (kilometres, cars, missions, bought upgrade steps).

#include <gtest/gtest.h>

#include <string>

#include "game/flow/CloudSaveMerge.h"
#include "game/flow/CloudSaveRecord.h"

namespace {

using game::CloudSaveDecision;
using game::CloudSaveRecord;

// A record with what a case varies; every other value at a new player's.
struct Progress {
    std::string cars;
    std::string levels;
    float kms = 0.0f;
    // The cases fill this struct by position: cars, levels, kilometres, steps, rupees, gold.
    // Trailing values left out keep the defaults, so {"3", "", 0.0f, 1} still holds 5000 rupees
    // and no gold. A new member put in the middle would shift the meaning of the existing cases.
    int speedStepsOfCar4 = 0;
    std::int32_t rupees = 5000;
    std::int32_t gold = 0;

    CloudSaveRecord Record() const {
        CloudSaveRecord r;
        r.cars = cars;
        r.levels = levels;
        r.kms = kms;
        r.rupees = rupees;
        r.gold = gold;
        r.perCar = {CloudSaveRecord::PerCar{100, 120, 130, 140, 150, 160, 170, 180, 190,
                                            200, 200, 200, 200, 200, 200, 200, 200, 200},
                    CloudSaveRecord::PerCar(18, 65),
                    CloudSaveRecord::PerCar(18, 100),
                    CloudSaveRecord::PerCar(18, 5),
                    CloudSaveRecord::PerCar(18, 5),
                    CloudSaveRecord::PerCar(18, 5)};
        // One step raises the speed of car 4 by 15 and takes one from its remaining steps, so the
        // two lists must move together. With 3 steps the speed is 150 + 45 = 195 and the counter 5
        // - 3 = 2. More than 5 steps would make the counter negative.
        r.perCar[0][4] += 15 * speedStepsOfCar4;
        r.perCar[3][4] -= speedStepsOfCar4;
        return r;
    }
};

// Both profiles go in as Progress and are expanded by Record(), as is the expected result, so a
// case states just the values that matter to it.
struct MergeCase {
    const char* name;
    Progress local;
    Progress fetched;
    CloudSaveDecision decision;
    Progress after;  // what the profile holds afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MergeCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

class CloudSaveMergeTest : public ::testing::TestWithParam<MergeCase> {};

// The decision and the resulting profile are checked separately, because a right decision can
// still come with wrong contents. The parts are compared one by one so that a failure names the
// part that differs.
TEST_P(CloudSaveMergeTest, NeverTakesBackProgress) {
    const MergeCase& c = GetParam();
    const auto outcome = game::DecideCloudSave(c.local.Record(), c.fetched.Record());
    EXPECT_EQ(outcome.decision, c.decision) << outcome.reason;
    const CloudSaveRecord expected = c.after.Record();
    // The lists are compared as text, so their order counts here even though it does not count for
    // the decision: local "12,3" against fetched "3,12" is a Keep and must leave "12,3" as it
    // stands.
    EXPECT_EQ(outcome.profile.cars, expected.cars);
    EXPECT_EQ(outcome.profile.levels, expected.levels);
    EXPECT_EQ(outcome.profile.kms, expected.kms);
    EXPECT_EQ(outcome.profile.rupees, expected.rupees);
    EXPECT_EQ(outcome.profile.gold, expected.gold);
    EXPECT_EQ(outcome.profile.perCar, expected.perCar);
}

// Blank still means 5000 rupees, so a decision based on the balance would not see this profile as
// empty.
const Progress kBlank{};
// Device B of the report: 2 cars, missions 1-3, 987,654 rupees, 42 gold, 77.5 km.
const Progress kPlayed{"3,12", "1,2,3", 77.5f, 0, 987654, 42};

// Replace takes the fetched balances along, while Keep and Merge leave the local ones. In the last
// case the copy leads 2 km to 1 and the device 4 steps to 1: the merge holds 2 km, a speed of 150
// + 60 = 210 with counter 1, and the local 10 rupees.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CloudSaveMergeTest,
    ::testing::Values(
        MergeCase{"a blank copy keeps the played profile", kPlayed, kBlank, CloudSaveDecision::Keep, kPlayed},
        MergeCase{"a played copy replaces a blank profile", kBlank, kPlayed, CloudSaveDecision::Replace,
                  kPlayed},
        MergeCase{"equal progress keeps the local balances", {"3", "1", 5.0f, 0, 100, 1},
                  {"3", "1", 5.0f, 0, 999999, 99}, CloudSaveDecision::Keep, {"3", "1", 5.0f, 0, 100, 1}},
        MergeCase{"a copy ahead only in kilometres replaces, balances included", {"3", "1", 5.0f, 0, 100, 1},
                  {"3", "1", 6.0f, 0, 50, 0}, CloudSaveDecision::Replace, {"3", "1", 6.0f, 0, 50, 0}},
        MergeCase{"a copy behind on everything is kept away", kPlayed, {"3", "1", 10.0f, 0, 1, 1},
                  CloudSaveDecision::Keep, kPlayed},
        MergeCase{"a copy ahead on steps only replaces", {"3", "", 0.0f, 1}, {"3", "", 0.0f, 3},
                  CloudSaveDecision::Replace, {"3", "", 0.0f, 3}},
        MergeCase{"each ahead on something: union, larger kilometres, local balances",
                  {"3", "1", 20.0f, 0, 700, 7}, {"5", "1,2", 10.0f, 2, 90000, 70}, CloudSaveDecision::Merge,
                  {"3,5", "1,2", 20.0f, 2, 700, 7}},
        MergeCase{"the same cars in another order count as equal", {"12,3", "", 1.0f}, {"3,12", "", 1.0f},
                  CloudSaveDecision::Keep, {"12,3", "", 1.0f}},
        MergeCase{"local steps stay when the copy has more kilometres but fewer steps",
                  {"3", "", 1.0f, 4, 10, 0}, {"3", "", 2.0f, 1, 20, 0}, CloudSaveDecision::Merge,
                  {"3", "", 2.0f, 4, 10, 0}}));

}  // namespace
