// The drive control: what its first frame activates and where the car comes, the view distance of the
// second map, the sensitivities, and how its buttons move the mission counters into the next scene.

#include "game/driving/MissionActivator.h"

#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"
#include "game/services/Playgameservices.h"
#include "packages/gameservices/CloudDatabase.h"
#include "tests/unit/game/driving/DriveSceneContext.h"

namespace {

using game::DataManager;
using game::MissionActivator;
using game::StaticVar;
using safar::testing::DriveSceneContext;

// Gives the first entry of the cloud's score list. Unreadable contents and an empty list both give
// -1, so a post that never arrived cannot be taken for a score of 0.
std::int64_t BestScore(const std::string& cloud) {
    auto contents = gameservices::CloudDatabase::ReadContents(cloud);
    if (!contents || contents->scores.empty()) return -1;
    return contents->scores.front().score;
}

// The car stands where it was spawned, facing the same way.
void ExpectCarAtSpawn(int spawn) {
    vehicle::VehicleController* car = DriveSceneContext::PlayerCar();
    // A fatal assertion leaves only this helper, before the null car is used below; the calling
    // test itself goes on.
    ASSERT_NE(car, nullptr);
    EXPECT_LT(engine::Distance(car->GetTransform().Position(), DriveSceneContext::SpawnPosition(spawn)),
              0.3f);
    EXPECT_LT(engine::Angle(car->GetTransform().Rotation(), DriveSceneContext::SpawnRotation(spawn)), 1.0f);
}

// ---- The buttons and the counters ----

enum class Button { Next, Restart, BackToHome };

// One press of a button: the statics and the scene before it, then what they must be after it. The
// two scenes differ where a mission ends on another map, as from 4 back to 3.
struct MoveCase {
    const char* name;
    Button button;
    bool freeMode;
    int fromScene;
    std::int32_t missionNo;
    // The career rows that begin in scene 3 hold the same number here as in missionNo. In scene 4
    // missionNo counts from 0 again while this one runs on: 0 goes with 8, and 1 with 9.
    std::int32_t constantMissionNo;
    bool restart;
    // After:
    int scene;
    std::int32_t missionNoAfter;
    std::int32_t constantMissionNoAfter;
    bool restartAfter;
    int activeMission;  // in the scene loaded; -1 for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class MissionActivatorMoveTest : public ::testing::TestWithParam<MoveCase> {
protected:
    DriveSceneContext ctx;
};

// The counters are compared straight after the press, before the next scene is awaited, so the
// button itself must have moved them. The scene is then loaded to show that the new numbers lead
// to the right mission and spawn point.
TEST_P(MissionActivatorMoveTest, MovesTheCountersAndOpensTheNextDrive) {
    const MoveCase& c = GetParam();
    StaticVar::freeMode = c.freeMode;
    // Matches the scene the free-ride rows start in and return to. No career row ends in scene 5,
    // so a career button that used this number would fail its row.
    StaticVar::freeRideSceneNo = 5;
    StaticVar::missionNo = c.missionNo;
    StaticVar::constantMissionNo = c.constantMissionNo;
    StaticVar::restart = c.restart;
    ctx.Open(c.fromScene);
    // Both flags are raised only after the drive has opened, so a false value below is the work of
    // the button and not of the first frame.
    StaticVar::activateMissionPath = true;
    StaticVar::passengerSit = true;

    MissionActivator& activator = *MissionActivator::Instance.Get();
    switch (c.button) {
        case Button::Next:
            activator.Next();
            break;
        case Button::Restart:
            activator.Restart();
            break;
        case Button::BackToHome:
            activator.BackToHome();
            break;
    }
    EXPECT_EQ(StaticVar::missionNo, c.missionNoAfter);
    EXPECT_EQ(StaticVar::constantMissionNo, c.constantMissionNoAfter);
    EXPECT_EQ(StaticVar::restart, c.restartAfter);
    // Only the free-ride restart leaves the drive's flags as they were.
    EXPECT_EQ(StaticVar::activateMissionPath, c.freeMode);
    // c.freeMode serves as the expected value because both flags went in as true. This holds while
    // the free-ride rows press Restart alone; a free-ride row for another button would need a
    // column of its own.
    EXPECT_EQ(StaticVar::passengerSit, c.freeMode);

    ASSERT_TRUE(ctx.WaitForScene(c.scene));
    // The menu is no drive, so the mission and car checks end here and the row's activeMission is
    // not read.
    if (c.scene == MissionActivator::kMainMenuScene) return;
    EXPECT_EQ(ctx.ActiveMission(), c.activeMission);
    // The spawn point goes by missionNo even where no mission is active: the free-ride rows expect
    // mission -1 but the car at point 2.
    ExpectCarAtSpawn(c.missionNoAfter);
}

// Restarting on the second map goes back to the first with the global number copied into the local
// one: 1 and 9 in scene 4 become 9 and 9 in scene 3. Next after 9 instead keeps 1 and 9, so the
// drive opened there is mission 1. The names become part of the test names, so they must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Counters, MissionActivatorMoveTest,
    ::testing::Values(
        MoveCase{"NextOnTheFirstMap", Button::Next, false, 3, 3, 3, false, 3, 4, 4, false, 4},
        MoveCase{"NextAfterMissionSevenStartsEight", Button::Next, false, 3, 7, 7, false, 3, 8, 8, false, 8},
        MoveCase{"NextAfterARestartClearsIt", Button::Next, false, 3, 2, 2, true, 3, 3, 3, false, 3},
        // The global number moves to 9 with the local one, so a restart of 9's first leg replays 9.
        MoveCase{"NextAfterEightOnTheSecondMap", Button::Next, false, 4, 0, 8, false, 3, 9, 9, false, 9},
        MoveCase{"NextAfterNineOnTheSecondMap", Button::Next, false, 4, 1, 9, false, 3, 1, 9, false, 1},
        MoveCase{"RestartOnTheFirstMap", Button::Restart, false, 3, 3, 3, false, 3, 3, 3, true, 3},
        MoveCase{"RestartNineOnTheSecondMap", Button::Restart, false, 4, 1, 9, false, 3, 9, 9, true, 9},
        MoveCase{"RestartEightOnTheSecondMap", Button::Restart, false, 4, 0, 8, false, 3, 8, 8, true, 8},
        // The opening leg of 9 after 8's Next replays mission 9.
        MoveCase{"RestartNineAfterEightsNext", Button::Restart, false, 3, 9, 9, false, 3, 9, 9, true, 9},
        MoveCase{"RestartInFreeRide", Button::Restart, true, 5, 2, 2, false, 5, 2, 2, false, -1},
        MoveCase{"RestartInFreeRideKeepsRestart", Button::Restart, true, 5, 2, 2, true, 5, 2, 2, true, -1},
        MoveCase{"BackToHome", Button::BackToHome, false, 3, 5, 5, true, 0, 5, 5, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissionActivatorButtonsTest, PauseAndResumeShowAndHideThePauseMenu) {
    DriveSceneContext ctx;
    ctx.Open(3);
    MissionActivator& activator = *ctx.drive.activator;
    engine::Entity& menu = ctx.Make("PauseMenu");
    // Hidden first, so that the visible menu below is the result of PauseGame.
    menu.SetActive(false);
    activator.pausmenu = menu;
    activator.PauseGame();
    EXPECT_TRUE(menu.ActiveSelf());
    ctx.Frames(3);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);  // the drive goes on underneath
    activator.Resume();
    EXPECT_FALSE(menu.ActiveSelf());
}

TEST(MissionActivatorButtonsTest, BackToHomeRemovesTheAdvertisingManager) {
    DriveSceneContext ctx;
    ctx.Open(3);
    engine::Entity& ads = ctx.Make("Ads");
    ads.SetTag(std::string(game::AdManager::kTag));
    // Without this the entity would go away with the old scene, and the test would pass even if
    // BackToHome removed nothing.
    ads.KeepAcrossScenes();
    ctx.drive.activator->BackToHome();
    ASSERT_TRUE(ctx.WaitForScene(0));
    EXPECT_EQ(ctx.Scene().FindWithTag(game::AdManager::kTag), nullptr);
}

TEST(MissionActivatorButtonsTest, ADriveWithoutItsLoadingScreenStillLeaves) {
    DriveSceneContext ctx;
    ctx.Open(3);
    // Taken away after the first frame has run, so only the leaving has to do without it.
    ctx.drive.activator->loadingScreen = nullptr;
    ctx.drive.activator->BackToHome();
    EXPECT_TRUE(ctx.WaitForScene(0));
}

// ---- The first frame ----

class MissionActivatorStartTest : public ::testing::Test {
protected:
    DriveSceneContext ctx;
};

TEST_F(MissionActivatorStartTest, CareerActivatesTheMissionAndSpawnsTheChosenCarThere) {
    StaticVar::missionNo = 6;
    StaticVar::constantMissionNo = 6;
    StaticVar::carIndex = 2;
    ctx.Open(3);
    EXPECT_EQ(ctx.ActiveMission(), 6);
    EXPECT_TRUE(ctx.drive.allMission->ActiveSelf());
    ExpectCarAtSpawn(6);
    vehicle::VehicleController* car = DriveSceneContext::PlayerCar();
    // The name tells which template was spawned; the index 2 chosen above shows in it.
    EXPECT_EQ(car->GetEntity().Name(), "Car2 Model2");
    // The spawned car keeps the odometer and knows its passenger seat.
    auto* handler = car->GetEntity().GetComponent<game::CarMissionHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(handler->PassengerPos);
    EXPECT_EQ(handler->PassengerPos->Name(), "PassengerSeat");
    // The parent shows that the seat belongs to this very car and is not a namesake elsewhere in
    // the scene.
    EXPECT_EQ(handler->PassengerPos->Parent(), &car->GetEntity());
}

TEST_F(MissionActivatorStartTest, FreeRideSwitchesTheCareerObjectsOff) {
    StaticVar::freeMode = true;
    StaticVar::missionNo = 4;
    ctx.Open(5);
    EXPECT_EQ(ctx.ActiveMission(), -1);
    EXPECT_FALSE(ctx.drive.allMission->ActiveSelf());
    EXPECT_FALSE(ctx.drive.lineRendered->ActiveSelf());
    EXPECT_FALSE(ctx.drive.map2Loader->ActiveSelf());
    ExpectCarAtSpawn(4);  // a free ride spawns at the missionNo spawn point too
}

TEST_F(MissionActivatorStartTest, FreeRideWithoutCareerObjectsSkipsThem) {
    StaticVar::freeMode = true;
    // The hook has to be set before Open, as it changes the drive before the activator's first
    // frame. It clears only the activator's pointers; the entities stay in the scene, which is why
    // they can be checked as still active below.
    ctx.addToDrive = [](engine::Scene&, DriveSceneContext::Drive& drive) {
        drive.activator->allMission = nullptr;
        drive.activator->lineRendered = nullptr;
        drive.activator->map2Loader = nullptr;
    };
    ctx.Open(5);
    EXPECT_TRUE(ctx.drive.allMission->ActiveSelf());
    EXPECT_TRUE(ctx.drive.map2Loader->ActiveSelf());
    ExpectCarAtSpawn(0);
}

TEST_F(MissionActivatorStartTest, AMissionNumberOutsideTheTablesActivatesNothingAndSpawnsAtTheFirstPoint) {
    // 10 is the first number past the last mission, -1 lies below the table, and the largest
    // 32-bit value would overflow if one were added to it.
    for (const std::int32_t missionNo : {10, -1, 2147483647}) {
        SCOPED_TRACE(missionNo);
        StaticVar::missionNo = missionNo;
        // A valid number on purpose: a lookup by constantMissionNo would activate mission 3 and
        // fail the check below.
        StaticVar::constantMissionNo = 3;
        ctx.Open(3);
        EXPECT_EQ(ctx.ActiveMission(), -1);
        // The message bears the number, so a line logged in an earlier round cannot satisfy this
        // one.
        EXPECT_TRUE(engine::Log::Contains("MissionActivator: no allMissions entry " +
                                          std::to_string(missionNo) + " in this scene"));
        ExpectCarAtSpawn(0);
    }
}

TEST_F(MissionActivatorStartTest, AMissingSpawnPointOrCarTemplateLeavesTheRestWorking) {
    StaticVar::missionNo = 2;
    StaticVar::carIndex = 7;  // more cars than this scene's spawner holds
    ctx.addToDrive = [](engine::Scene&, DriveSceneContext::Drive& drive) {
        // The same index as missionNo, so the entry this drive asks for is the empty one.
        drive.activator->carSpawnLocation[2] = nullptr;
    };
    ctx.Open(3);
    EXPECT_EQ(ctx.ActiveMission(), 2);
    EXPECT_EQ(DriveSceneContext::PlayerCar(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("MissionActivator: no carSpawnLocation entry 2 in this scene"));

    // The hook is still set, so point 2 is missing again. With a car the spawner does hold, the
    // fallback to point 0 can now be seen.
    StaticVar::carIndex = 1;
    ctx.Open(3);
    ExpectCarAtSpawn(0);
}

TEST_F(MissionActivatorStartTest, TheStoredSensitivitiesReachTheSteering) {
    // Stored before the drive opens, since its start hands them on. The two values differ, so a
    // swap of tilt and buttons would show.
    DataManager::SetGyroSensitivity(1.25f);
    DataManager::SetButtonSensitivity(4.5f);
    ctx.Open(3);
    EXPECT_FLOAT_EQ(vehicle::VehicleSettings::Current().tiltSensitivity, 1.25f);
    EXPECT_FLOAT_EQ(vehicle::VehicleSettings::Current().buttonSensitivity, 4.5f);
}

struct FarClipCase {
    const char* name;
    int scene;
    bool freeMode;
    // The stored setting, which is only compared with the limit and never becomes the far plane
    // itself: 900 stored with a plane at 300 gives 500.
    std::int32_t cameraDistance;
    float farBefore;
    float farAfter;
};

void PrintTo(const FarClipCase& c, std::ostream* os) {
    *os << c.name;
}

class MissionActivatorFarClipTest : public ::testing::TestWithParam<FarClipCase> {
protected:
    DriveSceneContext ctx;
};

TEST_P(MissionActivatorFarClipTest, TheSecondMapSeesAtLeastFiveHundredMetres) {
    const FarClipCase& c = GetParam();
    StaticVar::freeMode = c.freeMode;
    DataManager::SetCameraDistance(c.cameraDistance);
    // Must come before Open, so that the camera has this plane when the activator's first frame
    // looks at it.
    ctx.farClip = c.farBefore;
    ctx.Open(c.scene);
    EXPECT_FLOAT_EQ(ctx.drive.camera->FarClipPlane(), c.farAfter);
}

// A free ride in scene 4 or 6 ignores the stored distance and only lifts the plane to 500. A
// career drive in scene 4 also cuts a longer plane to 500 when the stored distance is below 500,
// so 499 turns 800 into 500 while 500 leaves it at 800. Scenes 3 and 5 keep even a plane at 200.
INSTANTIATE_TEST_SUITE_P(
    ViewDistance, MissionActivatorFarClipTest,
    ::testing::Values(FarClipCase{"FreeRideKeepsALongView", 4, true, 300, 800.0f, 800.0f},
                      FarClipCase{"FreeRideRaisesAShortView", 4, true, 300, 200.0f, 500.0f},
                      FarClipCase{"CoastFreeRideRaisesAShortView", 6, true, 300, 200.0f, 500.0f},
                      FarClipCase{"PlainsFreeRideKeepsItsView", 5, true, 300, 200.0f, 200.0f},
                      FarClipCase{"CareerWithAShortStoredDistance", 4, false, 300, 800.0f, 500.0f},
                      FarClipCase{"CareerAtTheLimit", 4, false, 499, 800.0f, 500.0f},
                      FarClipCase{"CareerWithALongStoredDistance", 4, false, 500, 800.0f, 800.0f},
                      FarClipCase{"CareerRaisesAShortView", 4, false, 900, 300.0f, 500.0f},
                      FarClipCase{"TheFirstMapKeepsItsView", 3, false, 300, 200.0f, 200.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The cloud copy ----

TEST(MissionActivatorSaveTest, SaveGameDataPostsTheWholeKilometresAndWritesTheCloudCopy) {
    DriveSceneContext ctx;
    ctx.Client();
    ctx.Make("Services").AddComponent<game::Playgameservices>();
    // Saving needs a signed-in player, and the sign-in takes frames to finish.
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::isLoging; }));
    ctx.Settle();
    StaticVar::canUpload = true;  // a cloud read has succeeded in this run
    ctx.Open(3);
    // The fraction tells cutting off from rounding: 42.9 must be posted as 42, not 43.
    DataManager::SetKMS(42.9f);
    DataManager::SetRupees(777);
    ctx.drive.activator->SaveGameData();
    // The upload ends some frames after the call, and this log line marks its end; reading the
    // cloud earlier could miss the score.
    ASSERT_TRUE(ctx.RunUntil([] { return engine::Log::Contains("successfully add data to cloud"); }));
    ctx.Settle();
    EXPECT_EQ(BestScore(ctx.TemporaryCloud()), 42);
    // Only the first field, the rupees between two bars, is compared; what follows it is left
    // open.
    EXPECT_EQ(StaticVar::dataForCloud.substr(0, 5), "|777|");
}

}  // namespace
