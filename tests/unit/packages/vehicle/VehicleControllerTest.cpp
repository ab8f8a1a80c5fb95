/*
 * Drives cars on a large flat ground, one hill and into walls, and checks speed limits, fuel,
 * nitro, sounds, gears, steering and brakes. Each test builds its cars with Car(), which also
 * starts the engine, then holds the pedals through the car's input while physics steps run. A step
 * advances the whole scene, so two cars side by side can be compared over the same time. Limits
 * that must hold at every moment are sampled by a callback after each frame, not just read at the
 * end.
 */
#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "tests/unit/packages/vehicle/VehicleScene.h"

namespace {

using engine::Vector3;
using safar::testing::VehicleScene;
using vehicle::VehicleController;
using vehicle::VehicleDefinition;
using vehicle::VehicleSound;

class VehicleControllerTest : public ::testing::Test, public VehicleScene {
protected:
    void SetUp() override { Ground(2000.0f); }

    static VehicleDefinition WithTopSpeed(float kmh) {
        VehicleDefinition d;
        d.topSpeed = kmh;
        return d;
    }
};

TEST_F(VehicleControllerTest, FullThrottleReachesTopSpeedAndNeverPassesIt) {
    VehicleController& car = Car(WithTopSpeed(100.0f));
    float fastest = 0.0f;
    // Keeping the highest speed of the whole run catches a short overshoot that the final speed
    // would hide.
    DriveSeconds(car, 16.0f, 1.0f, [&] { fastest = std::max(fastest, car.Speed()); });
    EXPECT_NEAR(car.Speed(), 100.0f, 3.0f);
    EXPECT_LE(fastest, 100.0f);
    EXPECT_GT(car.ForwardSpeed(), 97.0f);
}

struct TopSpeedCase {
    float designed;  // km/h the car was built for
    float set;       // km/h the game gives it
    float seconds;   // of full throttle
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. It makes a failing case readable in the report.
void PrintTo(const TopSpeedCase& c, std::ostream* os) {
    *os << "built for " << c.designed << ", set to " << c.set;
}

class TopSpeedTest : public ::testing::TestWithParam<TopSpeedCase>, public VehicleScene {};

TEST_P(TopSpeedTest, TopSpeedSetByTheGameIsReachedAndNeverPassed) {
    const TopSpeedCase c = GetParam();
    Ground(3000.0f);
    VehicleDefinition d;
    d.topSpeed = c.designed;
    VehicleController& car = Car(d);
    // The car is built for one speed and limited afterwards, so the case covers the setter and not
    // only the definition.
    car.SetTopSpeed(c.set);
    float fastest = 0.0f;
    DriveSeconds(car, c.seconds, 1.0f, [&] { fastest = std::max(fastest, car.Speed()); });
    // The tolerance is 3 percent of the limit, 2.4 km/h at 80 and 3.9 at 130, but only downwards:
    // the next check allows nothing above it.
    EXPECT_NEAR(car.Speed(), c.set, c.set * 0.03f);
    EXPECT_LE(fastest, c.set);
}

// Lowered, the car keeps its gearing and the limit holds it; raised past its gearing, the gearing
// grows so the new top speed is still reached.
INSTANTIATE_TEST_SUITE_P(Limits, TopSpeedTest,
                         ::testing::Values(TopSpeedCase{200.0f, 80.0f, 12.0f},
                                           TopSpeedCase{100.0f, 130.0f, 32.0f}));

TEST_F(VehicleControllerTest, TopSpeedHoldsRollingDownASteepHill) {
    engine::Entity& hill = Make("Hill");
    hill.AddComponent<engine::BoxCollider>(Vector3(100.0f, 2.0f, 1000.0f));
    // Steep enough for gravity to beat the engine's braking in any gear.
    hill.GetTransform().SetPositionAndRotation({200.0f, -1.0f, 0.0f},
                                               engine::Euler(20.0f, 0.0f, 0.0f));  // nose down
    // Starts near the upper end of the slope, a little under 2 m above its surface and pitched to
    // match it.
    VehicleController& car = Car(WithTopSpeed(60.0f), {200.0f, 155.5f, -422.5f});
    car.GetTransform().SetRotation(engine::Euler(20.0f, 0.0f, 0.0f));
    // Half a second to land and settle before the speed is recorded.
    Steps(25);
    float fastest = 0.0f;
    // No throttle is given, so gravity alone drives the car. Twenty seconds at 60 km/h cover at
    // most about 333 m, which keeps it on the 1000 m slope.
    Steps(20 * kStepsPerSecond, [&] { fastest = std::max(fastest, car.Speed()); });
    EXPECT_GT(car.GetTransform().Position().z, -200.0f);  // it did roll down
    EXPECT_NEAR(fastest, 60.0f, 1.0f);
    EXPECT_LE(fastest, 60.0f);
}

TEST_F(VehicleControllerTest, HigherTopSpeedIsFaster) {
    VehicleController& slow = Car(WithTopSpeed(100.0f), {-10.0f, 0.0f, 0.0f}, "Slow");
    VehicleController& fast = Car(WithTopSpeed(160.0f), {10.0f, 0.0f, 0.0f}, "Fast");
    // DriveSeconds holds the throttle of the one car it is given but steps both, so the other
    // car's pedal is set by hand.
    fast.Input().throttle = 1.0f;
    DriveSeconds(slow, 18.0f);
    EXPECT_NEAR(slow.Speed(), 100.0f, 3.0f);
    EXPECT_GT(fast.Speed(), slow.Speed() + 15.0f);
    EXPECT_GT(fast.GetTransform().Position().z, slow.GetTransform().Position().z);
}

TEST_F(VehicleControllerTest, FuelBurnsWhileDrivingAndAnEmptyTankGivesNoDrive) {
    VehicleController& car = Car();
    EXPECT_FLOAT_EQ(car.Fuel(), 65.0f);
    DriveSeconds(car, 5.0f);
    const float afterDriving = car.Fuel();
    EXPECT_LT(afterDriving, 65.0f);
    EXPECT_GT(afterDriving, 60.0f);

    VehicleController& empty = Car({}, {20.0f, 0.0f, 0.0f}, "Empty");
    empty.SetFuel(0.0f);
    DriveSeconds(empty, 3.0f);
    EXPECT_LT(empty.Speed(), 1.0f);
    EXPECT_FLOAT_EQ(empty.Fuel(), 0.0f);

    // A refill brings the drive back.
    empty.SetFuel(500.0f);
    DriveSeconds(empty, 3.0f);
    // The engine is not started again after the refill, so fuel alone must restore the drive.
    EXPECT_GT(empty.Speed(), 20.0f);
}

TEST_F(VehicleControllerTest, StandingWithTheEngineRunningBurnsNothing) {
    VehicleController& car = Car();
    // Three seconds with the engine on and no throttle. The comparison with the full 65 litres
    // leaves no room for idle consumption.
    Steps(150);
    EXPECT_FLOAT_EQ(car.Fuel(), 65.0f);
}

struct FuelCase {
    float capacity;
    float burnFirst;  // litres driven off before the change
    float set;
    float expected;
};

void PrintTo(const FuelCase& c, std::ostream* os) {
    *os << "tank " << c.capacity << " less " << c.burnFirst << ", set " << c.set;
}

class FuelValueTest : public ::testing::TestWithParam<FuelCase>, public VehicleScene {};

TEST_P(FuelValueTest, FuelStaysBetweenEmptyAndTheCapacity) {
    const FuelCase c = GetParam();
    VehicleController& car = Car();
    car.SetFuelCapacity(c.capacity);
    // The used fuel is set directly instead of driven off, which keeps the starting level exact:
    // 65 - 30 leaves 35 litres.
    car.SetFuel(car.FuelCapacity() - c.burnFirst);
    car.SetFuel(c.set);
    EXPECT_FLOAT_EQ(car.Fuel(), c.expected);
}

// 500 is cut to the capacity of 65 or 145, -5 is raised to 0, and 20 and 85 lie within range and
// are taken as they are.
INSTANTIATE_TEST_SUITE_P(Values, FuelValueTest,
                         ::testing::Values(FuelCase{65.0f, 30.0f, 500.0f, 65.0f},
                                           FuelCase{145.0f, 100.0f, 500.0f, 145.0f},
                                           FuelCase{65.0f, 0.0f, 20.0f, 20.0f},
                                           FuelCase{65.0f, 0.0f, -5.0f, 0.0f},
                                           FuelCase{85.0f, 10.0f, 85.0f, 85.0f}));

TEST_F(VehicleControllerTest, NewCapacityKeepsAFullTankFullAndCutsAnOverfullOne) {
    VehicleController& car = Car();
    // The car starts with 65 of 65 litres, so it counts as full and follows the capacity to 85. At
    // 40 of 85 it is not full, so growing the tank adds nothing, and shrinking it to 30 cuts the
    // fuel to 30.
    car.SetFuelCapacity(85.0f);
    EXPECT_FLOAT_EQ(car.Fuel(), 85.0f);
    car.SetFuel(40.0f);
    car.SetFuelCapacity(105.0f);
    EXPECT_FLOAT_EQ(car.Fuel(), 40.0f);
    car.SetFuelCapacity(30.0f);
    EXPECT_FLOAT_EQ(car.Fuel(), 30.0f);
}

TEST_F(VehicleControllerTest, NitroSpeedsTheCarUpWhileItLasts) {
    VehicleController& plain = Car({}, {-10.0f, 0.0f, 0.0f}, "Plain");
    VehicleController& boosted = Car({}, {10.0f, 0.0f, 0.0f}, "Boosted");
    // Two seconds from 40 means 20 a second: about half is left at the first check, and the tank
    // has been empty for about a second at the next one.
    boosted.SetNitro(40.0f);  // two seconds of boost
    boosted.Input().throttle = 1.0f;
    boosted.Input().nitro = true;
    DriveSeconds(plain, 1.0f);
    EXPECT_TRUE(boosted.IsBoosting());
    EXPECT_LT(boosted.Nitro(), 40.0f);
    DriveSeconds(plain, 2.0f);
    EXPECT_FALSE(boosted.IsBoosting());
    EXPECT_FLOAT_EQ(boosted.Nitro(), 0.0f);
    // The lead is kept as a number so the last check can show that it no longer grows much once
    // the boost is spent.
    const float lead = boosted.Speed() - plain.Speed();
    EXPECT_GT(lead, 10.0f);
    // Spent: both cars now gain speed alike.
    DriveSeconds(plain, 2.0f);
    EXPECT_FLOAT_EQ(boosted.Nitro(), 0.0f);
    EXPECT_NEAR(boosted.Speed() - plain.Speed(), lead, 6.0f);
}

TEST_F(VehicleControllerTest, EngineSoundsAreHeldAtZeroWhileSoundIsOff) {
    VehicleController& car = Car();
    int sounds = 0;
    car.onSound = [&](VehicleSound) { ++sounds; };
    car.SetSoundOn(false);
    // The volumes are checked after each frame, so a single audible frame during a gear shift
    // would fail the test.
    DriveSeconds(car, 4.0f, 1.0f, [&] {
        EXPECT_EQ(car.IdleVolume(), 0.0f);
        EXPECT_EQ(car.RunningVolume(), 0.0f);
    });
    EXPECT_GT(car.Gear(), 1);  // it shifted, silently
    EXPECT_EQ(sounds, 0);

    car.SetSoundOn(true);
    // Volumes are worked out in the step, so one has to run after sound is switched on before
    // there is anything to hear.
    Steps(1);
    EXPECT_GT(car.IdleVolume() + car.RunningVolume(), 0.1f);
    // Muting takes effect at once, without a step, but lasts only until the next step.
    car.MuteEngineSounds();
    EXPECT_EQ(car.IdleVolume(), 0.0f);
    EXPECT_EQ(car.RunningVolume(), 0.0f);
    Steps(1);
    EXPECT_GT(car.RunningVolume(), 0.0f);  // its own sound logic sets them again
}

TEST_F(VehicleControllerTest, HittingAWallIsHeardOnlyWithSoundOn) {
    for (const bool soundOn : {true, false}) {
        // The first car and wall stay in the scene during the second round, so the two lanes are
        // kept 40 m apart.
        const float x = soundOn ? -20.0f : 20.0f;
        engine::Entity& wall = Make("Wall");
        wall.AddComponent<engine::BoxCollider>(Vector3(6.0f, 3.0f, 1.0f));
        wall.GetTransform().SetPosition({x, 1.5f, 25.0f});
        VehicleController& car = Car({}, {x, 0.0f, 0.0f}, soundOn ? "Heard" : "Silent");
        car.SetSoundOn(soundOn);
        int knocks = 0;
        int others = 0;
        // The conditional picks which counter to raise, so every sound lands in exactly one of the
        // two.
        car.onSound = [&](VehicleSound s) { (s == VehicleSound::Collision ? knocks : others) += 1; };
        DriveSeconds(car, 2.0f);
        EXPECT_EQ(knocks, 0) << "no knock before the wall";
        DriveSeconds(car, 4.0f);
        EXPECT_LT(car.GetTransform().Position().z, 25.0f);  // the wall held it
        // A car pressed against the wall may knock more than once, so only whether it was heard is
        // compared.
        EXPECT_EQ(knocks > 0, soundOn);
        if (!soundOn) {
            EXPECT_EQ(others, 0);
        }
    }
}

TEST_F(VehicleControllerTest, StoppedEngineIsSilentAndGivesNoDrive) {
    VehicleController& car = Car();
    car.StopEngine();
    DriveSeconds(car, 2.0f);
    EXPECT_LT(car.Speed(), 1.0f);
    EXPECT_EQ(car.IdleVolume(), 0.0f);
    int starts = 0;
    // Set after Car() has already started the engine once, so that start is not counted. Of the
    // two calls below only the first finds a stopped engine, and only it may sound.
    car.onSound = [&](VehicleSound s) { starts += s == VehicleSound::EngineStart ? 1 : 0; };
    car.StartEngine();
    car.StartEngine();
    EXPECT_EQ(starts, 1);
}

TEST_F(VehicleControllerTest, SemiAutomaticGearsShiftOnlyOnInput) {
    VehicleController& manual = Car({}, {-10.0f, 0.0f, 0.0f}, "Manual");
    VehicleController& automatic = Car({}, {10.0f, 0.0f, 0.0f}, "Automatic");
    // Both cars get full throttle over the same steps; the shift mode is the only difference
    // besides their lanes.
    manual.SetSemiAutomatic(true);
    manual.Input().throttle = 1.0f;
    DriveSeconds(automatic, 5.0f);
    EXPECT_GT(automatic.Gear(), 1);
    EXPECT_EQ(manual.Gear(), 1);  // on the rev limiter, still in first
    EXPECT_LT(manual.Speed(), automatic.Speed());

    manual.Input().PressGearUp();
    Steps(1);
    EXPECT_EQ(manual.Gear(), 2);
    Steps(50);
    EXPECT_EQ(manual.Gear(), 2);  // one press, one gear, however many steps see it
    manual.Input().PressGearUp();
    // Presses are counted, not kept as a flag: two before the same step must shift two gears, from
    // 2 to 4.
    manual.Input().PressGearUp();
    Steps(1);
    EXPECT_EQ(manual.Gear(), 4);
    manual.Input().PressGearDown();
    Steps(1);
    EXPECT_EQ(manual.Gear(), 3);
}

TEST_F(VehicleControllerTest, BrakeHeldAtAStandstillReversesInAutomatic) {
    VehicleController& car = Car();
    car.Input().brake = 1.0f;
    // Four seconds of brake from rest. The pedal first has nothing to stop, so the gearbox goes to
    // reverse and the same pedal then drives the car backwards.
    Steps(200);
    EXPECT_EQ(car.Gear(), vehicle::Gearbox::kReverse);
    EXPECT_LT(car.ForwardSpeed(), -10.0f);
    // Backwards speed is negative, so the limit is a lower bound, with 1 km/h of tolerance.
    EXPECT_GE(car.ForwardSpeed(), -car.Definition().gearbox.reverseTopSpeed - 1.0f);
    // Throttle brakes it, then takes it back into first.
    car.Input().brake = 0.0f;
    car.Input().throttle = 1.0f;
    Steps(150);
    EXPECT_GE(car.Gear(), 1);
    EXPECT_GT(car.ForwardSpeed(), 5.0f);
}

TEST_F(VehicleControllerTest, SteeringRightTurnsRightAndHardCorneringKeepsItUpright) {
    VehicleController& car = Car();
    // Gathers speed in a straight line first; the next check makes sure that the turn really
    // starts above 40 km/h.
    DriveSeconds(car, 5.0f, 0.6f);
    ASSERT_GT(car.Speed(), 40.0f);
    const Vector3 before = car.GetTransform().Position();
    car.Input().steer = 1.0f;
    // The y of the up vector is the cosine of the car's tilt, so staying above 0.9 means it never
    // leans more than about 26 degrees.
    float lowestUp = 1.0f;
    DriveSeconds(car, 4.0f, 0.6f, [&] { lowestUp = std::min(lowestUp, car.GetTransform().Up().y); });
    const Vector3 after = car.GetTransform().Position();
    EXPECT_GT(after.x - before.x, 5.0f);  // +x is to the right of a car heading +z
    EXPECT_GT(lowestUp, 0.9f);
    EXPECT_EQ(car.WheelsOnGround(), 4);
}

TEST_F(VehicleControllerTest, SteeringLimitNarrowsWithSpeed) {
    VehicleController& car = Car(WithTopSpeed(200.0f));
    // At rest the whole steering angle is available. At speed it must have narrowed below 60
    // percent of that, but not past the definition's high-speed angle.
    EXPECT_FLOAT_EQ(car.MaxSteerAngle(), car.Definition().maxSteerAngle);
    DriveSeconds(car, 10.0f);
    EXPECT_LT(car.MaxSteerAngle(), car.Definition().maxSteerAngle * 0.6f);
    EXPECT_GE(car.MaxSteerAngle(), car.Definition().highSpeedSteerAngle);
}

TEST_F(VehicleControllerTest, BrakesStopTheCar) {
    VehicleController& car = Car();
    DriveSeconds(car, 6.0f);
    const float from = car.Speed();
    ASSERT_GT(from, 60.0f);
    car.Input().throttle = 0.0f;
    car.Input().brake = 1.0f;
    int steps = 0;
    // The step count ends the loop after ten seconds if the car does not stop. From 72 km/h, which
    // is 20 m/s, 7 m/s² allows 20 / 7 = 2.86 s, so at most 142 steps pass the check.
    while (car.ForwardSpeed() > 1.0f && steps < 500) {
        Steps(1);
        ++steps;
    }
    // At least 7 m/s² on average.
    EXPECT_LT(steps / float(kStepsPerSecond), from / 3.6f / 7.0f);
    // The loop ends as the car slows to 1 km/h, while it is still in a forward gear; a brake held
    // on at a standstill would select reverse.
    EXPECT_EQ(car.Gear(), 1);
}

}  // namespace
