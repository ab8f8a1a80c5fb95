/*
 * Builds a small car, steering wheel and driver by hand and checks which rotation HandIK writes to
 * each hand. The left hand copies its target, while the right hand, though wired in the same way,
 * keeps its rotation.
 */
#include "game/presentation/HandIK.h"

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "tests/support/SceneTestContext.h"

namespace {

TEST(HandIKTest, TheLeftHandTakesItsTargetsWorldRotationAsItsLocalOneAndTheRightIsLeftAlone) {
    safar::testing::SceneTestContext scene;
    engine::Entity& car = scene.Make("Car");
    // Without this turn the target's world rotation would equal its rotation within the car, and a
    // hand that was matched in world space would pass as well.
    car.GetTransform().SetRotation(engine::Euler(0.0f, 40.0f, 0.0f));
    engine::Entity& wheel = scene.Make("SteeringWheel", &car);
    wheel.GetTransform().SetLocalRotation(engine::Euler(-20.0f, 0.0f, 15.0f));
    engine::Entity& leftIk = scene.Make("LeftHandIK", &wheel);
    engine::Entity& rightIk = scene.Make("RightHandIK", &wheel);
    engine::Entity& driver = scene.Make("Driver", &car);
    engine::Entity& leftHand = scene.Make("LeftHand", &driver);
    engine::Entity& rightHand = scene.Make("RightHand", &driver);
    auto& ik = driver.AddComponent<game::HandIK>();
    ik.leftIk = leftIk;
    ik.RightIk = rightIk;
    ik.leftHand = leftHand;
    ik.RightHand = rightHand;

    scene.Frames(1);
    EXPECT_LT(engine::Angle(leftHand.GetTransform().LocalRotation(), leftIk.GetTransform().Rotation()),
              0.01f);
    EXPECT_EQ(rightHand.GetTransform().LocalRotation(), engine::kQuaternionIdentity);

    // It follows the target every frame.
    wheel.GetTransform().SetLocalRotation(engine::Euler(-20.0f, 0.0f, -60.0f));
    scene.Frames(1);
    EXPECT_LT(engine::Angle(leftHand.GetTransform().LocalRotation(), leftIk.GetTransform().Rotation()),
              0.01f);
}

}  // namespace
