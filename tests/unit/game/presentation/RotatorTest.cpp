/*
 * Checks on a fixed clock, at three frame rates, that Rotator turns its entity by elapsed time and
 * in the right direction.
 */
#include "game/presentation/Rotator.h"

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "tests/unit/game/presentation/PresentationScene.h"

namespace {

class RotatorFrameRateTest : public ::testing::TestWithParam<double> {};

TEST_P(RotatorFrameRateTest, TurnsTenDegreesASecondClockwiseAboutItsOwnUpAtAnyFrameRate) {
    safar::testing::PresentationScene scene(GetParam());
    engine::Entity& sign = scene.Make("Sign");
    sign.AddComponent<game::Rotator>();
    // One and a half seconds at 10 degrees each make 15, in 30, 90 or 216 frames.
    scene.Seconds(1.5);
    const engine::Vector3 forward = sign.GetTransform().Forward();
    EXPECT_NEAR(engine::Angle(forward, engine::kVectorForward), 15.0f, 0.01f);
    // Angle has no sign, so a turn the wrong way would pass the check above.
    EXPECT_GT(forward.x, 0.0f);  // clockwise seen from above: forward swings toward +x
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RotatorFrameRateTest, ::testing::Values(20.0, 60.0, 144.0));

}  // namespace
