/*
 * Checks a follower that finds the car by itself and copies part of its pose. Tests place a
 * follower and a car as separate entities with no link between them, run frames and read the
 * follower's transform. Car returns the tagged child, while position and rotation are set on its
 * root.
 */
#include "game/presentation/followCar.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/math/Rotation.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Vector3;
using game::followCar;

class FollowCarTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    // A car root with its "Collider" child tagged "Car", as the car builder makes it.
    engine::Entity& Car(const Vector3& position, const engine::Quaternion& rotation) {
        engine::Entity& root = Make("Car");
        engine::Entity& collider = Make("Collider", &root);
        collider.SetTag("Car");
        // The pose goes on the root after the child is attached, so the collider is carried along
        // with it.
        root.GetTransform().SetPositionAndRotation(position, rotation);
        return collider;
    }

    engine::Entity& Follower() {
        engine::Entity& follower = Make("MinimapCamera");
        follower.GetTransform().SetPositionAndRotation({5.0f, 50.0f, -7.0f},
                                                       engine::Euler(90.0f, 0.0f, 0.0f));
        follower.AddComponent<followCar>();
        return follower;
    }
};

TEST_F(FollowCarTest, KeepsItsHeightAndTurnsWithTheCarAboutTheVerticalOnly) {
    engine::Entity& follower = Follower();
    // Only the 30 degree yaw may come through: the car's pitch of 10 and roll of 5 are dropped,
    // and the follower's own pitch of 90 is replaced by a level pose. The height stays 50, not the
    // car's 3.
    Car({12.0f, 3.0f, 40.0f}, engine::Euler(10.0f, 30.0f, 5.0f));
    Frames(1);
    const engine::Transform& t = follower.GetTransform();
    EXPECT_NEAR(t.Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(t.Position().y, 50.0f, 1e-4f);
    EXPECT_NEAR(t.Position().z, 40.0f, 1e-4f);
    EXPECT_LT(engine::Angle(t.Rotation(), engine::Euler(0.0f, 30.0f, 0.0f)), 0.01f);
}

TEST_F(FollowCarTest, WithoutACarNothingMovesAndALateCarIsFoundAtOnce) {
    engine::Entity& follower = Follower();
    const Vector3 start = follower.GetTransform().Position();
    const engine::Quaternion startRotation = follower.GetTransform().Rotation();
    Frames(3);
    EXPECT_EQ(follower.GetTransform().Position(), start);
    EXPECT_EQ(follower.GetTransform().Rotation(), startRotation);

    engine::Entity& first = Car({1.0f, 0.0f, 2.0f}, engine::kQuaternionIdentity);
    Frames(1);
    EXPECT_NEAR(follower.GetTransform().Position().x, 1.0f, 1e-4f);

    // The car is replaced (a respawn): the new one is found in its first frame.
    engine::Destroy(*first.Parent());
    // This frame runs with the old car destroyed and no new one made, so the follower has to cope
    // with the gap before it searches again. The reference named first must not be used from here
    // on.
    Frames(1);
    Car({-8.0f, 0.0f, 9.0f}, engine::Euler(0.0f, -45.0f, 0.0f));
    Frames(1);
    EXPECT_NEAR(follower.GetTransform().Position().x, -8.0f, 1e-4f);
    EXPECT_NEAR(follower.GetTransform().Position().z, 9.0f, 1e-4f);
    EXPECT_NEAR(follower.GetTransform().Position().y, 50.0f, 1e-4f);
}

}  // namespace
