/*
 * Spawns cars from a list of templates and checks where they appear, which way they face and which
 * car counts as the player's. The player vehicle is shared static state, cleared by the scene's
 * constructor, so the first spawn in a test uses the spawn point. A later spawn takes over the
 * pose of the existing player vehicle, or that of an active vehicle camera when the old car stands
 * at the origin. In each case the rotation is reduced to its heading, and the last tests check
 * that reduction on plain quaternions.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "packages/vehicle/PlayerDriver.h"
#include "packages/vehicle/VehicleCamera.h"
#include "tests/unit/packages/vehicle/VehicleScene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using safar::testing::VehicleScene;
using vehicle::VehicleController;
using vehicle::VehicleSpawner;

class VehicleSpawnerTest : public ::testing::Test, public VehicleScene {
protected:
    // The scene base is constructed before this member, so Make can already be used in the
    // initialiser, where a reference member has to be bound.
    VehicleSpawnerTest() : spawner(Make("Spawner").AddComponent<VehicleSpawner>()) {
        Ground(400.0f);
        // Two plain cars told apart by their mass.
        for (float mass : {1000.0f, 1500.0f}) {
            // The mass is captured by value because the template runs later, in Spawn, when the
            // loop variable no longer exists.
            spawner.vehicles.push_back([mass](engine::Scene& scene) -> engine::Entity& {
                vehicle::VehicleDefinition d;
                d.mass = mass;
                return vehicle::CarBuilder::BuildChassis(scene, "Car" + std::to_string(int(mass)), d);
            });
        }
        point = &Make("SpawnPoint");
        // Pitch and roll are given on purpose, so that a car which copied the whole rotation would
        // fail the heading check.
        point->GetTransform().SetPositionAndRotation({20.0f, 0.0f, -30.0f},
                                                     engine::Euler(8.0f, 120.0f, -5.0f));
    }

    static void ExpectHeadingOnly(const Quaternion& q, float yaw) {
        EXPECT_FLOAT_EQ(q.x, 0.0f);
        EXPECT_FLOAT_EQ(q.z, 0.0f);
        // With x and z at zero, w and y alone must make up a unit quaternion, which fails if the
        // remainder was not rescaled.
        EXPECT_NEAR(q.w * q.w + q.y * q.y, 1.0f, 1e-5f);
        // Dropping x and z is close to, not exactly, keeping the yaw of a tipped rotation.
        EXPECT_NEAR(engine::EulerAngles(q).y, yaw, 1.5f);
    }

    VehicleSpawner& spawner;
    engine::Entity* point = nullptr;
};

TEST_F(VehicleSpawnerTest, SpawnsTheSelectedCarAtTheSpawnPointAsTheControllablePlayerVehicle) {
    // Index 1 is the 1500 kg template, which the mass check below tells apart from the 1000 kg
    // one.
    spawner.selectedIndex = 1;
    engine::Entity* car = spawner.Spawn(point->GetTransform());
    ASSERT_NE(car, nullptr);
    auto player = VehicleSpawner::PlayerVehicle();
    ASSERT_TRUE(player);
    EXPECT_EQ(&player->GetEntity(), car);
    EXPECT_FLOAT_EQ(player->Definition().mass, 1500.0f);
    EXPECT_TRUE(player->IsControllable());
    EXPECT_TRUE(player->IsEngineRunning());
    EXPECT_NE(car->GetComponent<vehicle::PlayerDriver>(), nullptr);
    EXPECT_EQ(car->GetTransform().Position(), Vector3(20.0f, 0.0f, -30.0f));
    ExpectHeadingOnly(car->GetTransform().Rotation(), 120.0f);
}

TEST_F(VehicleSpawnerTest, TakesThePlaceOfTheExistingPlayerVehicleAndDestroysIt) {
    engine::Entity* first = spawner.Spawn(point->GetTransform());
    ASSERT_NE(first, nullptr);
    // A Ref notices when its entity is destroyed, which the raw pointer cannot show, so it is the
    // one tested after the respawn.
    engine::Ref<engine::Entity> old = first;
    // The old car has moved on and tipped a little on a slope.
    first->GetTransform().SetPositionAndRotation({-50.0f, 3.0f, 75.0f}, engine::Euler(-6.0f, 250.0f, 12.0f));
    spawner.selectedIndex = 1;
    engine::Entity* second = spawner.Spawn(point->GetTransform());
    ASSERT_NE(second, nullptr);
    // The spawn point passed in is at (20, 0, -30); an existing player vehicle away from the
    // origin takes precedence over it.
    EXPECT_EQ(second->GetTransform().Position(), Vector3(-50.0f, 3.0f, 75.0f));
    ExpectHeadingOnly(second->GetTransform().Rotation(), 250.0f);
    EXPECT_EQ(&VehicleSpawner::PlayerVehicle()->GetEntity(), second);
    // The old car's removal is checked after a frame has run, once the destruction has taken
    // effect.
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(Scene().FindObjectsOfType<VehicleController>().size(), 1u);
}

TEST_F(VehicleSpawnerTest, OldVehicleAtTheOriginGivesWayToTheActiveVehicleCamera) {
    engine::Entity& camera = Make("Camera");
    camera.AddComponent<vehicle::VehicleCamera>(500.0f);
    engine::Entity* first = spawner.Spawn(point->GetTransform());
    first->GetTransform().SetPositionAndRotation(engine::kVectorZero, engine::kQuaternionIdentity);
    // A camera that the vehicle camera moves every frame: place it after the last frame.
    camera.GetComponent<vehicle::VehicleCamera>()->SetEnabled(false);
    Frames(1);
    camera.GetComponent<vehicle::VehicleCamera>()->SetEnabled(true);
    // No frame may run between this line and the spawn, or the enabled camera would move itself
    // away from the pose the test expects. Of its rotation, the 40 degrees of yaw are kept and the
    // 15 of pitch dropped.
    camera.GetTransform().SetPositionAndRotation({5.0f, 2.0f, -7.0f}, engine::Euler(15.0f, 40.0f, 0.0f));
    engine::Entity* second = spawner.Spawn(point->GetTransform());
    EXPECT_EQ(second->GetTransform().Position(), Vector3(5.0f, 2.0f, -7.0f));
    ExpectHeadingOnly(second->GetTransform().Rotation(), 40.0f);
}

TEST_F(VehicleSpawnerTest, OldVehicleAtTheOriginStaysThereWithoutAnActiveCamera) {
    engine::Entity& camera = Make("Camera");
    camera.AddComponent<vehicle::VehicleCamera>(500.0f);
    // The camera component still exists, but its entity is inactive, so its pose must not be used.
    camera.SetActive(false);
    engine::Entity* first = spawner.Spawn(point->GetTransform());
    // The heading of 30 degrees shows that the new car takes its rotation from the old one and not
    // from the spawn point, which faces 120.
    first->GetTransform().SetPositionAndRotation(engine::kVectorZero, engine::Euler(0.0f, 30.0f, 0.0f));
    engine::Entity* second = spawner.Spawn(point->GetTransform());
    EXPECT_EQ(second->GetTransform().Position(), engine::kVectorZero);
    ExpectHeadingOnly(second->GetTransform().Rotation(), 30.0f);
}

TEST_F(VehicleSpawnerTest, IndexWithoutATemplateSpawnsNothingAndKeepsThePlayerVehicle) {
    engine::Entity* first = spawner.Spawn(point->GetTransform());
    // There are two templates, so 2 is the first index past the end, and -1 covers the other side.
    for (int index : {-1, 2, 17}) {
        spawner.selectedIndex = index;
        EXPECT_EQ(spawner.Spawn(point->GetTransform()), nullptr) << index;
    }
    // Lets a destruction take effect, should the failed spawns have asked for one, before the
    // player vehicle is checked.
    Frames(1);
    ASSERT_TRUE(VehicleSpawner::PlayerVehicle());
    EXPECT_EQ(&VehicleSpawner::PlayerVehicle()->GetEntity(), first);
    EXPECT_TRUE(engine::Log::Contains("VehicleSpawner: no car template at index 17"));
}

TEST_F(VehicleSpawnerTest, ControllerSchemeTakesZeroToThreeOnly) {
    EXPECT_EQ(spawner.ControllerScheme(), VehicleSpawner::kSchemeWheel);
    // The valid values end on 2, so the two rejected calls below must leave exactly that in place.
    for (int scheme : {0, 1, 3, 2}) {
        spawner.SetControllerScheme(scheme);
        EXPECT_EQ(spawner.ControllerScheme(), scheme);
    }
    spawner.SetControllerScheme(4);
    spawner.SetControllerScheme(-1);
    EXPECT_EQ(spawner.ControllerScheme(), 2);
}

struct HeadingCase {
    Quaternion rotation;
    Quaternion expected;
};

void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << "(" << c.rotation.w << ", " << c.rotation.x << ", " << c.rotation.y << ", " << c.rotation.z << ")";
}

class HeadingOnlyTest : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingOnlyTest, ZeroesXAndZAndNormalises) {
    const Quaternion q = VehicleSpawner::HeadingOnly(GetParam().rotation);
    EXPECT_NEAR(q.w, GetParam().expected.w, 1e-6f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_NEAR(q.y, GetParam().expected.y, 1e-6f);
    EXPECT_EQ(q.z, 0.0f);
}

// The result is (w, y) divided by its length. In the last case the length is sqrt(0.09 + 0.04) =
// 0.3606, giving -0.3 / 0.3606 = -0.832 and 0.2 / 0.3606 = 0.555, with the sign of w kept. In the
// third case the length is zero, and the identity is expected.
INSTANTIATE_TEST_SUITE_P(
    Rotations, HeadingOnlyTest,
    ::testing::Values(
        HeadingCase{Quaternion(0.5f, 0.5f, 0.5f, 0.5f), Quaternion(0.70710678f, 0.0f, 0.70710678f, 0.0f)},
        HeadingCase{Quaternion(0.6f, 0.0f, 0.8f, 0.0f), Quaternion(0.6f, 0.0f, 0.8f, 0.0f)},
        // Nothing but pitch and roll: no heading is left, so none is turned.
        HeadingCase{Quaternion(0.0f, 0.6f, 0.0f, 0.8f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)},
        HeadingCase{Quaternion(-0.3f, 0.1f, 0.2f, 0.9f), Quaternion(-0.83205029f, 0.0f, 0.55470020f, 0.0f)}));

}  // namespace
