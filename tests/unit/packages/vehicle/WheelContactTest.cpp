// The two ways Bullet's stock vehicle loses the ground: a trigger under a wheel, and the inexact ray
// test against a large box.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TerrainCollider.h"
#include "packages/vehicle/VehicleRaycaster.h"
#include "tests/unit/packages/vehicle/VehicleScene.h"

namespace {

using engine::Vector3;
using safar::testing::VehicleScene;
using vehicle::VehicleController;

// Adds one shared check for a car at rest, which tests on boxes, height fields and meshes all use
// with their own ground height.
class WheelContactTest : public ::testing::Test, public VehicleScene {
protected:
    void ExpectStandingOnGround(const VehicleController& car, float groundTop) {
        EXPECT_EQ(car.WheelsOnGround(), 4);
        // The car's frame puts its origin on the road when it stands at rest.
        EXPECT_NEAR(car.GetTransform().Position().y, groundTop, 0.03f);
        // Each wheel is checked by itself, since one hanging wheel could hide behind a body height
        // that is still within tolerance. A resting wheel has its centre one radius above the
        // ground and its spring at the resting length.
        for (int i = 0; i < VehicleController::kWheelCount; ++i) {
            EXPECT_NEAR(car.SuspensionLength(i), car.RestingSuspensionLength(), 0.03f) << "wheel " << i;
            EXPECT_NEAR(car.WheelPosition(i).y, groundTop + car.Definition().wheels.radius, 0.03f)
                << "wheel " << i;
        }
    }
};

TEST_F(WheelContactTest, CarAtRestInsideALargeTriggerKeepsAllFourWheelsOnTheGround) {
    Ground(200.0f);
    engine::Entity& zone = Make("FuelStation");
    // The trigger reaches 10 m above and below its centre, so the wheel rays run inside it while
    // the real ground lies within it too.
    zone.AddComponent<engine::BoxCollider>(Vector3(60.0f, 20.0f, 60.0f)).SetTrigger(true);
    VehicleController& car = Car();
    Steps(150);
    ExpectStandingOnGround(car, 0.0f);
}

TEST_F(WheelContactTest, WheelRayPassesOverTriggersAndTheCarsOwnBody) {
    Ground(200.0f);
    engine::Entity& zone = Make("Zone");
    zone.AddComponent<engine::BoxCollider>(Vector3(10.0f, 1.0f, 10.0f)).SetTrigger(true);
    // One metre tall and centred at y = 1, the trigger fills 0.5 to 1.5 m, right across the ray
    // cast below.
    zone.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    VehicleController& car = Car({}, {0.0f, 0.0f, 0.0f});
    Steps(1);
    auto& world = Scene().System<engine::PhysicsWorld>().DynamicsWorld();
    btRigidBody* chassis = car.GetEntity().GetComponent<engine::RigidBody>()->BulletBody();
    // The raycaster is given the chassis so that it can tell the car's own body from the ground.
    vehicle::VehicleRaycaster raycaster(world, *chassis);
    btVehicleRaycaster::btVehicleRaycasterResult result;
    // From above the car, through the trigger and the car's own boxes, down to the ground.
    void* hit = raycaster.castRay(btVector3(0, 3, 0), btVector3(0, -1, 0), result);
    // A null return means that nothing was hit; the test stops then, because the result would hold
    // no hit to read.
    ASSERT_NE(hit, nullptr);
    EXPECT_NEAR(result.m_hitPointInWorld.y(), 0.0f, 1e-3f);
    EXPECT_NEAR(result.m_hitNormalInWorld.y(), 1.0f, 1e-4f);
}

TEST_F(WheelContactTest, WheelRaysMeetAThreeKilometreBoxExactlyEverywhere) {
    // The top is at 1 m, so a hit height left at zero cannot pass for a correct one.
    Ground(3000.0f, 1.0f);
    VehicleController& car = Car({}, {0.0f, 1.0f, -1400.0f});
    Steps(1);
    auto& world = Scene().System<engine::PhysicsWorld>().DynamicsWorld();
    vehicle::VehicleRaycaster raycaster(world,
                                        *car.GetEntity().GetComponent<engine::RigidBody>()->BulletBody());
    int misses = 0;
    float worst = 0.0f;
    // The uneven step and x values scatter about 3000 rays over the box instead of repeating round
    // coordinates, and all of them stay inside its 1500 m half side.
    for (float z = -1300.0f; z < 1450.0f; z += 3.7f) {
        for (float x : {-1420.0f, -0.9f, 0.77f, 613.1f}) {
            btVehicleRaycaster::btVehicleRaycasterResult result;
            // The ray is 0.62 m long and ends just 0.12 m below the surface, so a small error in
            // the ray test is enough to lose the ground.
            if (!raycaster.castRay(btVector3(x, 1.5f, z), btVector3(x, 0.88f, z), result)) {
                ++misses;
                continue;
            }
            // Keeps the largest height error of all hits, so one bad spot is not averaged away.
            worst = std::max(worst, std::fabs(float(result.m_hitPointInWorld.y()) - 1.0f));
        }
    }
    EXPECT_EQ(misses, 0);
    EXPECT_LT(worst, 1e-4f);
}

TEST_F(WheelContactTest, CarDrivingFarAcrossALargeBoxStaysOnItsWheels) {
    Ground(3000.0f);
    VehicleController& car = Car({}, {0.0f, 0.0f, -1300.0f});
    int fewest = 4;
    float lowest = 0.0f;
    DriveSeconds(car, 40.0f, 1.0f, [&] {
        // Below 30 km/h the car is settling or pulling away, and those frames are left out.
        if (car.Speed() < 30.0f) return;
        fewest = std::min(fewest, car.WheelsOnGround());
        lowest = std::min(lowest, car.GetTransform().Position().y);
    });
    // Without this distance the two checks below could pass on a car that never got going, because
    // their start values already satisfy them.
    ASSERT_GT(car.GetTransform().Position().z, 0.0f);  // well past the middle
    EXPECT_EQ(fewest, 4);
    EXPECT_GT(lowest, -0.05f);
}

TEST_F(WheelContactTest, CarStandsOnAHeightFieldAndOnATriangleMesh) {
    // A flat height field at 0.5 m, 200 m square, on the left; a two-triangle road at 1.0 m on the right.
    engine::TerrainCollider::Grid grid;
    grid.columns = 51;
    grid.rows = 51;
    grid.cellSize = 4.0f;
    grid.heights.assign(std::size_t(grid.columns * grid.rows), 0.5f);
    engine::Entity& terrain = Make("Terrain");
    terrain.AddComponent<engine::TerrainCollider>(grid);
    // The position is a corner of the grid: 50 cells of 4 m reach from x = -200 to 0 and z = -100
    // to 100, which puts the car at x = -100 in the middle.
    terrain.GetTransform().SetPosition({-200.0f, 0.0f, -100.0f});
    engine::Entity& road = Make("Road");
    // The two triangles share the diagonal from (0, -50) to (20, 50), which passes right under the
    // car at (10, 0), so the seam is tested along with the faces.
    road.AddComponent<engine::MeshCollider>(
        std::vector<Vector3>{
            {0.0f, 1.0f, -50.0f}, {0.0f, 1.0f, 50.0f}, {20.0f, 1.0f, 50.0f}, {20.0f, 1.0f, -50.0f}},
        std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    VehicleController& onTerrain = Car({}, {-100.0f, 0.5f, 0.0f}, "OnTerrain");
    VehicleController& onRoad = Car({}, {10.0f, 1.0f, 0.0f}, "OnRoad");
    Steps(150);
    ExpectStandingOnGround(onTerrain, 0.5f);
    ExpectStandingOnGround(onRoad, 1.0f);
}

struct LargeGroundCase {
    float side;    // m
    Vector3 spot;  // where the car stands on it
};

void PrintTo(const LargeGroundCase& c, std::ostream* os) {
    *os << c.side << " m box, car at (" << c.spot.x << ", " << c.spot.z << ")";
}

// WheelContactTest is already a GoogleTest fixture, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LargeGroundTest : public WheelContactTest, public ::testing::WithParamInterface<LargeGroundCase> {};

TEST_P(LargeGroundTest, CarRestsAtTheRightHeight) {
    const LargeGroundCase c = GetParam();
    Ground(c.side, 2.5f);
    // The spot is given relative to the top of the ground, so the height is added here and the car
    // starts at road level.
    VehicleController& car = Car({}, c.spot + Vector3(0.0f, 2.5f, 0.0f));
    Steps(150);
    ExpectStandingOnGround(car, 2.5f);
}

// The spots range from the centre to near a corner: (-455, 470) on the 1000 m box is 45 m and 30 m
// from its edges.
INSTANTIATE_TEST_SUITE_P(Boxes, LargeGroundTest,
                         ::testing::Values(LargeGroundCase{1000.0f, {0.0f, 0.0f, 0.0f}},
                                           LargeGroundCase{1000.0f, {230.0f, 0.0f, -310.0f}},
                                           LargeGroundCase{1000.0f, {-455.0f, 0.0f, 470.0f}},
                                           LargeGroundCase{600.0f, {140.0f, 0.0f, 250.0f}}));

}  // namespace
