// The finish trigger with a real car in it: the unlock, the reward, the drop and the delayed win or
// laser-show panel, once, and only once the car has nearly stopped.

#include "game/driving/MissionManager.h"

#include <cstdint>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Vectors.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/unit/game/driving/MissionTriggerScene.h"

namespace {

using game::DataManager;
using game::MissionManager;
using game::StaticVar;

// The prices rise with no two alike, so an expected sum also shows which entry was read: index 5
// must give 6000 and nothing else in the table can.
const std::vector<std::int32_t> kWinPrice = {1500, 2000, 3000, 4000, 5000, 6000, 7500, 9000, 12000, 15000};

// Starts a test at the end of a ride: the passenger is already seated, the car stands still and
// the balance is 100. The finish trigger is left to each test, so the static mission numbers and
// the balance can be set before the first step in which the trigger meets the car.
class MissionManagerFixture {
protected:
    MissionManagerFixture() {
        // Placed right on the seat, the passenger sits down within the WalkToward call instead of
        // walking. The 0.2 seconds then cover the tenth of a second it takes to settle, after
        // which StaticVar::passengerSit is true.
        ctx.passenger->GetTransform().SetPosition(ctx.Seat().Position());
        ctx.passenger->WalkToward(ctx.Seat(), true, true);
        ctx.Seconds(0.2);
        drop = &ctx.Make("DropPoint");
        drop->GetTransform().SetPosition(ctx.CarPosition() + engine::Vector3(3.0f, 0.0f, 2.0f));
        // A balance other than zero shows that the reward is added to it and does not replace it.
        DataManager::SetRupees(100);
    }
    // The trigger is centred on the car, so the car is inside from the first step. The fields are
    // filled after the component is added, which works because no frame runs before this returns.
    MissionManager& MakeFinish(std::int32_t missionNo) {
        MissionManager& finish = ctx.MakeTrigger<MissionManager>("Finish", ctx.CarPosition());
        finish.missionNo = missionNo;
        finish.winPrice = kWinPrice;
        finish.PassengerPos = drop;
        return finish;
    }
    bool Shown(const engine::Ref<engine::Entity>& panel) { return panel->ActiveSelf(); }

    safar::testing::MissionTriggerScene ctx;
    engine::Entity* drop = nullptr;
};

struct FinishCase {
    const char* name;
    std::int32_t missionNo;
    const char* unlockedBefore;  // appended to the default "0"; empty for none
    const char* levelAfter;
    bool nextUsable;
    bool laserShow;
};

// GoogleTest finds this overload through the namespace of FinishCase and prints the name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.name;
}

class MissionManagerFinishTest : public MissionManagerFixture, public ::testing::TestWithParam<FinishCase> {};

// Follows one finish through its stages. Payment, unlock and drop come within three frames because
// the car already stands; the panel waits two seconds. For mission 5 the balance goes from 100 to
// 6100 and the list gains 6.
TEST_P(MissionManagerFinishTest, PaysUnlocksDropsAndShowsThePanelTwoSecondsLater) {
    const FinishCase& c = GetParam();
    // SetLevel appends to the list, so an empty string is skipped and the default "0" stays as it
    // is.
    if (*c.unlockedBefore) DataManager::SetLevel(c.unlockedBefore);
    StaticVar::missionNo = c.missionNo;
    StaticVar::constantMissionNo = c.missionNo;
    MissionManager& finish = MakeFinish(c.missionNo);
    const std::int32_t win = kWinPrice[std::size_t(c.missionNo)];

    ctx.Frames(3);
    EXPECT_TRUE(finish.oneTime);
    EXPECT_EQ(DataManager::GetLevel(), c.levelAfter);
    EXPECT_EQ(DataManager::GetRupees(), 100 + win);
    EXPECT_EQ(StaticVar::doubleWinAmount, win);
    EXPECT_FALSE(StaticVar::passengerSit);
    EXPECT_EQ(ctx.passenger->GetEntity().Parent(), nullptr);
    EXPECT_LT(engine::Distance(ctx.passenger->GetTransform().Position(), drop->GetTransform().Position()),
              1e-4f);

    // These 1.8 seconds end just short of the two second delay, even with the three frames before
    // them, and the next 0.3 carry the clock past it.
    ctx.Seconds(1.8);
    EXPECT_FALSE(Shown(ctx.hud->winPanel));
    EXPECT_FALSE(Shown(ctx.hud->laserShowPanel));
    ctx.Seconds(0.3);
    EXPECT_EQ(Shown(ctx.hud->laserShowPanel), c.laserShow);
    EXPECT_EQ(Shown(ctx.hud->winPanel), !c.laserShow);
    if (!c.laserShow) {
        EXPECT_EQ(ctx.hud->winAmountText->text, std::to_string(win));
        EXPECT_EQ(ctx.hud->nextButton->IsInteractable(), c.nextUsable);
    }

    // The car stays inside: nothing more is paid or appended.
    ctx.Seconds(1.0);
    EXPECT_EQ(DataManager::GetRupees(), 100 + win);
    EXPECT_EQ(DataManager::GetLevel(), c.levelAfter);
}

// FirstMissionAgain starts with mission 1 already unlocked and expects the list to stay "0,1",
// with no second 1. The last mission still appends 10, although its next button is disabled.
INSTANTIATE_TEST_SUITE_P(Finishes, MissionManagerFinishTest,
                         ::testing::Values(FinishCase{"FirstMission", 0, "", "0,1", true, false},
                                           FinishCase{"FirstMissionAgain", 0, "1", "0,1", true, false},
                                           FinishCase{"SixthMission", 5, "1,2,3,4,5", "0,1,2,3,4,5,6", true,
                                                      false},
                                           FinishCase{"EighthMissionHasTheLaserShow", 8, "1,2,3,4,5,6,7,8",
                                                      "0,1,2,3,4,5,6,7,8,9", true, true},
                                           FinishCase{"LastMissionHasNoNext", 9, "1,2,3,4,5,6,7,8,9",
                                                      "0,1,2,3,4,5,6,7,8,9,10", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class MissionManagerTest : public MissionManagerFixture, public ::testing::Test {};

// Index 9 pays 15000 while the local number 1 would pay 2000, so the balance tells the two apart.
TEST_F(MissionManagerTest, TheRewardFollowsTheGlobalMissionNumber) {
    // The closing leg of mission 9 on the second map: local 1, global 9.
    StaticVar::missionNo = 1;
    StaticVar::constantMissionNo = 9;
    MakeFinish(9);
    ctx.Frames(3);
    EXPECT_EQ(DataManager::GetRupees(), 100 + kWinPrice[9]);
}

TEST_F(MissionManagerTest, ACarStillRollingAtOnePointFiveIsPaidOnlyOnceBelowOne) {
    // Held at 1.9 before each step, the car leaves the step at about 1.5.
    ctx.driver->velocity = {1.9f, 0.0f, 0.0f};
    ctx.driver->driving = true;
    // The car gets up to speed before the trigger exists. Made earlier, the trigger would meet a
    // standing car and pay at once.
    ctx.Seconds(0.5);
    MissionManager& finish = MakeFinish(3);
    StaticVar::constantMissionNo = 3;
    ctx.Seconds(1.0);
    auto* body = ctx.car->GetComponent<engine::RigidBody>();
    // A precondition of the checks below: the car must really roll between the two speeds. In this
    // second it covers about 1.5 m, well within the 6 m from the bay's centre to its edge.
    ASSERT_NEAR(glm::length(body->Velocity()), 1.5f, 0.2f);
    EXPECT_FALSE(finish.oneTime);
    EXPECT_EQ(DataManager::GetRupees(), 100);
    EXPECT_EQ(DataManager::GetLevel(), "0");

    ctx.driver->velocity = {0.8f, 0.0f, 0.0f};
    ctx.Seconds(0.2);
    ASSERT_LT(glm::length(body->Velocity()), 1.0f);
    EXPECT_TRUE(finish.oneTime);
    EXPECT_EQ(DataManager::GetRupees(), 100 + kWinPrice[3]);
}

// The trigger's own number 2 has an entry in the shortened table, but the global number 12 has
// none, so the reward is 0. The unlock uses the trigger's number, which is why 3 is appended.
TEST_F(MissionManagerTest, AMissionWithoutAWinPriceEntryPaysNothingButOffersNext) {
    StaticVar::constantMissionNo = 12;
    MissionManager& finish = MakeFinish(2);
    finish.winPrice.resize(3);
    ctx.Seconds(2.2);
    EXPECT_TRUE(finish.oneTime);
    EXPECT_EQ(DataManager::GetRupees(), 100);
    EXPECT_EQ(StaticVar::doubleWinAmount, 0);
    EXPECT_TRUE(engine::Log::Contains("MissionManager: no winPrice entry for mission 12"));
    EXPECT_TRUE(Shown(ctx.hud->winPanel));
    EXPECT_EQ(ctx.hud->winAmountText->text, "0");
    EXPECT_TRUE(ctx.hud->nextButton->IsInteractable());
    EXPECT_EQ(DataManager::GetLevel(), "0,3");
}

// The reward of 1500 would carry the balance 1400 past the largest 32-bit value, so the sum has to
// stop at that limit instead of wrapping to a negative amount.
TEST_F(MissionManagerTest, ARewardOnTopOfAHugeBalanceStaysAtTheLargestAmount) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    DataManager::SetRupees(kMax - 100);
    MakeFinish(0);
    ctx.Frames(3);
    EXPECT_EQ(DataManager::GetRupees(), kMax);
}

}  // namespace
