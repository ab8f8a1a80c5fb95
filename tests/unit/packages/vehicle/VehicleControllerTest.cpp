#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "tests/unit/packages/vehicle/VehicleScene.h"

namespace {

using safar::testing::VehicleScene;
using vehicle::VehicleController;
using vehicle::VehicleDefinition;

class VehicleControllerTest : public ::testing::Test, public VehicleScene {};

TEST_F(VehicleControllerTest, FullThrottleReachesTopSpeedAndNeverPassesIt) {
    Ground(2000.0f);
    VehicleDefinition d;
    d.topSpeed = 100.0f;
    VehicleController& car = Car(d);
    float fastest = 0.0f;
    DriveSeconds(car, 20.0f, 1.0f, [&] { fastest = std::max(fastest, car.Speed()); });
    EXPECT_NEAR(car.Speed(), 100.0f, 3.0f);
    EXPECT_LE(fastest, 100.0f);
    EXPECT_GT(car.ForwardSpeed(), 0.0f);
}

}  // namespace
