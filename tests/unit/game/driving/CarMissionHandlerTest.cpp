// The car's mission handler: the odometer and the passenger already aboard on the second map.

#include "game/driving/CarMissionHandler.h"

#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "game/driving/PassengerController.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/support/GameTestContext.h"
#include "tests/unit/game/driving/DriveSceneContext.h"

namespace {

using game::CarMissionHandler;
using game::DataManager;
using game::PassengerController;
using game::StaticVar;

// ---- Odometer ----

class CarMissionHandlerOdometerTest : public ::testing::Test {
protected:
    // AttachTo has already run in the member initialisers when this body moves the car. Had the
    // handler taken the origin as its starting point, the first frame would count about 14 units
    // and the odometer would read 7.14 instead of 7.
    CarMissionHandlerOdometerTest() { car.GetTransform().SetPosition({10.0f, 0.0f, 10.0f}); }
    // Moves the car step metres along x every frame, frames times.
    void Drive(float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            car.GetTransform().Translate({step, 0.0f, 0.0f});
            ctx.Frames(1);
        }
    }

    safar::testing::GameTestContext ctx;
    // The order of these members matters: the car needs the context's scene, and the handler needs
    // the car.
    engine::Entity& car = ctx.Make("Car");
    CarMissionHandler& handler = CarMissionHandler::AttachTo(car);
};

TEST_F(CarMissionHandlerOdometerTest, TwoHundredFiftyUnitsAddTwoAndAHalf) {
    DataManager::SetKMS(7.0f);
    ctx.Frames(1);  // the first frame only takes the starting point
    EXPECT_FLOAT_EQ(DataManager::GetKMS(), 7.0f);
    // 100 frames of 2.5 units make 250 units, and 100 units count as 1 on the odometer, so 7
    // becomes 9.5.
    Drive(2.5f, 100);
    EXPECT_NEAR(DataManager::GetKMS(), 9.5f, 1e-4f);
    EXPECT_EQ(StaticVar::carPosition, car.GetTransform().Position());
    EXPECT_EQ(handler.oldPos, car.GetTransform().Position());
}

TEST_F(CarMissionHandlerOdometerTest, ALongCareerStillCountsTheMetresOfEachFrame) {
    // At 50000 a float's step is 0.004: a frame's 0.0025 added to the stored float would be lost or
    // doubled every time.
    DataManager::SetKMS(50000.0f);
    ctx.Frames(1);
    // 1000 frames of 0.25 units make 250 units, or 2.5 on the odometer. The tolerance of 0.005 is
    // just over one float step at this size; rounding every frame up to a full step would give
    // about 3.9 instead.
    Drive(0.25f, 1000);
    EXPECT_NEAR(DataManager::GetKMS(), 50002.5f, 0.005f);
}

TEST_F(CarMissionHandlerOdometerTest, AValueWrittenByAnotherHandIsCountedOnFrom) {
    ctx.Frames(1);
    Drive(1.0f, 10);
    DataManager::SetKMS(300.0f);  // a cloud record read in the middle of the drive
    // Ten more units add 0.1 to the 300 just written. A handler that kept only its own running
    // total would overwrite the new value with a small number, so it has to notice that the stored
    // value is no longer the one it wrote.
    Drive(1.0f, 10);
    EXPECT_NEAR(DataManager::GetKMS(), 300.1f, 1e-4f);
}

// ---- The passenger aboard on the second map ----

struct SeatCase {
    const char* name;
    std::int32_t missionNo;
    std::int32_t constantMissionNo;
    int seated;  // index into characters, -1 for none
};

// Found by GoogleTest through the argument's namespace; a failing case then shows its name rather
// than a dump of the struct's bytes.
void PrintTo(const SeatCase& c, std::ostream* os) {
    *os << c.name;
}

// Puts two hidden characters into each drive the context builds. The hook has to be in place
// before Open, because the load is what builds the scene.
class CarMissionHandlerSeatTest : public ::testing::TestWithParam<SeatCase> {
protected:
    CarMissionHandlerSeatTest() {
        ctx.addToDrive = [this](engine::Scene& scene, safar::testing::DriveSceneContext::Drive& drive) {
            // Each load builds a new scene, so pointers collected from an earlier one must not
            // stay in the list.
            characters.clear();
            for (int i = 0; i < 2; ++i) {
                engine::Entity& person = scene.CreateEntity("Character " + std::to_string(i));
                person.AddComponent<engine::Animator>();
                // Well away from the car and without a parent, so the seat checks can pass only if
                // the character was really moved.
                person.GetTransform().SetPosition({-30.0f, 0.0f, 5.0f * float(i)});
                person.SetActive(false);
                // Both lists are filled in the same order, so the seated index of a case means the
                // same character in each.
                drive.activator->characters.emplace_back(&person);
                characters.push_back(&person);
            }
        };
    }

    safar::testing::DriveSceneContext ctx;
    std::vector<engine::Entity*> characters;
};

TEST_P(CarMissionHandlerSeatTest, TheSecondMapLegsStartWithThePassengerAboard) {
    const SeatCase& c = GetParam();
    // Set before the load, so that the drive control and the spawned car find these values from
    // their first frame.
    StaticVar::missionNo = c.missionNo;
    StaticVar::constantMissionNo = c.constantMissionNo;
    ctx.Open(4);
    ctx.Frames(1);  // the car's first frame
    // The drive control spawned this car during Open, and its handler came with the spawner's
    // templates; both are asserted because the lines below dereference them.
    vehicle::VehicleController* car = safar::testing::DriveSceneContext::PlayerCar();
    ASSERT_NE(car, nullptr);
    auto* handler = car->GetEntity().GetComponent<CarMissionHandler>();
    ASSERT_NE(handler, nullptr);
    engine::Entity& seat = *handler->PassengerPos;

    for (int i = 0; i < int(characters.size()); ++i) {
        SCOPED_TRACE(i);
        engine::Entity& person = *characters[std::size_t(i)];
        const bool aboard = i == c.seated;
        EXPECT_EQ(person.ActiveSelf(), aboard);
        EXPECT_EQ(person.Parent(), aboard ? &seat : nullptr);
        // A character who is not aboard has to be still hidden and still without a parent; the
        // pose checks apply to the seated one only.
        if (!aboard) continue;
        EXPECT_EQ(person.GetTransform().LocalPosition(), PassengerController::kSeatedOffset);
        EXPECT_EQ(person.GetTransform().LocalScale(), engine::Vector3(PassengerController::kSeatedScale));
        EXPECT_LT(engine::Angle(person.GetTransform().Rotation(), seat.GetTransform().Rotation()), 0.1f);
        EXPECT_EQ(person.GetComponent<engine::Animator>()->GetInteger("PlayerState"),
                  PassengerController::kSeated);
    }
}

// Both numbers decide. 0 with 8 seats character 0, but 0 with 7 seats nobody; 1 with 9 seats
// character 1, but 2 with 9 seats nobody. The names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Seats, CarMissionHandlerSeatTest,
                         ::testing::Values(SeatCase{"MissionNineClosingLeg", 1, 9, 1},
                                           SeatCase{"MissionEightClosingLeg", 0, 8, 0},
                                           SeatCase{"AFirstMapMission", 0, 7, -1},
                                           SeatCase{"ALocalIndexWithoutAPassenger", 2, 9, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the numbers that seat character 1 in the table above, but the list holds only entry 0. The
// character present must not be seated as a substitute, and the log must name the entry that was
// not found.
TEST(CarMissionHandlerSeatTableTest, ACharacterListTooShortSeatsNobody) {
    safar::testing::DriveSceneContext ctx;
    StaticVar::missionNo = 1;
    StaticVar::constantMissionNo = 9;
    engine::Entity* only = nullptr;
    // Captures only by reference because the entity does not exist until Open builds the scene.
    ctx.addToDrive = [&only](engine::Scene& scene, safar::testing::DriveSceneContext::Drive& drive) {
        only = &scene.CreateEntity("Character 0");
        only->SetActive(false);
        drive.activator->characters.emplace_back(only);
    };
    ctx.Open(4);
    ctx.Frames(1);
    EXPECT_FALSE(only->ActiveSelf());
    EXPECT_TRUE(engine::Log::Contains("MissionActivator: no characters entry 1 in this scene"));
}

}  // namespace
