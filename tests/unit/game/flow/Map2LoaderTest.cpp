// The map gate: a car staying in it on mission 8 or 9 goes on to the second map, once.

#include "game/flow/Map2Loader.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/LoadingScreen.h"
#include "game/profile/StaticVar.h"
#include "tests/unit/game/flow/FlowTestContext.h"

namespace {

using game::StaticVar;

// Puts a car inside the map gate and checks the mission numbers, the restart flag and the scene
// that follows. The parameterised cases go through the physics engine, which reports the stay on
// its own steps. The last test calls OnTriggerStay directly, so it can repeat a stay without
// advancing time. Both rely on StaticVar being set before the gate sees the car.
struct GateCase {
    const char* name;
    const char* tag;
    int missionNo;
    bool loads;
    // The second map counts its missions from zero, so a mission that passes the gate is lowered
    // by 8: 8 becomes 0 and 9 becomes 1. constantMissionNo keeps the career number.
    int missionNoAfter;
    int constantMissionNoAfter;
};

void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class Map2LoaderTest : public ::testing::TestWithParam<GateCase> {
protected:
    Map2LoaderTest() {
        engine::Entity& gate = ctx.Make("Map2Gate");
        gate.AddComponent<engine::BoxCollider>(engine::Vector3{6.0f, 4.0f, 6.0f}).SetTrigger(true);
        gate.AddComponent<game::Map2Loader>().loadingscreen = loader;
    }
    // A car body standing in the gate for the whole test.
    void DriveIntoGate(const char* tag) {
        engine::Entity& car = ctx.Make("Car");
        car.SetTag(tag);
        car.AddComponent<engine::BoxCollider>(engine::Vector3{2.0f, 1.5f, 4.5f});
        // Kinematic, so gravity and contacts do not move the car out of the gate. Neither object
        // is given a position, so their boxes overlap from the start.
        car.AddComponent<engine::RigidBody>().SetKinematic(true);
    }

    safar::testing::FlowTestContext ctx;
    game::LoadingScreen& loader = ctx.Make("LoadingScreen").AddComponent<game::LoadingScreen>();
};

TEST_P(Map2LoaderTest, MovesTheLastTwoMissionsToTheSecondMap) {
    const GateCase& c = GetParam();
    StaticVar::missionNo = c.missionNo;
    StaticVar::constantMissionNo = c.missionNo;
    // Starts as true so that clearing it can be seen. It must become false when the gate loads the
    // map and stay true when the gate ignores the car or the mission.
    StaticVar::restart = true;
    DriveIntoGate(c.tag);
    ctx.Frames(10);  // several physics steps of the same stay
    EXPECT_EQ(StaticVar::missionNo, c.missionNoAfter);
    EXPECT_EQ(StaticVar::constantMissionNo, c.constantMissionNoAfter);
    EXPECT_EQ(StaticVar::restart, !c.loads);
    if (c.loads) {
        ASSERT_TRUE(ctx.WaitForScene(game::Map2Loader::kSecondCareerMap));
    } else {
        EXPECT_FALSE(ctx.Engine().Scenes().IsLoading());
        EXPECT_EQ(ctx.ActiveScene(), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Gate, Map2LoaderTest,
                         ::testing::Values(GateCase{"Mission8", "Car", 8, true, 0, 8},
                                           GateCase{"Mission9", "Car", 9, true, 1, 9},
                                           GateCase{"Mission3", "Car", 3, false, 3, 3},
                                           GateCase{"Mission8NotACar", "Untagged", 8, false, 8, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Map2LoaderStayTest, LaterCallsOfTheSameStayLoadNothingMore) {
    safar::testing::FlowTestContext ctx;
    auto& loader = ctx.Make("LoadingScreen").AddComponent<game::LoadingScreen>();
    engine::Entity& gate = ctx.Make("Map2Gate");
    auto& gateLoader = gate.AddComponent<game::Map2Loader>();
    gateLoader.loadingscreen = loader;
    engine::Entity& car = ctx.Make("Car");
    car.SetTag("Car");
    auto& carCollider = car.AddComponent<engine::BoxCollider>();
    StaticVar::missionNo = 9;
    for (int call = 0; call < 3; ++call) gateLoader.OnTriggerStay(carCollider);
    EXPECT_EQ(StaticVar::missionNo, 1);
    EXPECT_EQ(StaticVar::constantMissionNo, 9);
    // No frame has run, so a started load is still waiting on the loader and can be counted. Three
    // calls leaving one routine means that the second and third started nothing.
    EXPECT_EQ(loader.GetEntity().Routines().Count(), 1u);
}

}  // namespace
