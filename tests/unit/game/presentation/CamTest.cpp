/*
 * Checks on a fixed clock, at 20, 60 and 144 frames a second, that a Cam component turns its
 * entity by elapsed time and not by frame count.
 */
#include "game/presentation/Cam.h"

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "tests/unit/game/presentation/PresentationScene.h"

namespace {

class CamFrameRateTest : public ::testing::TestWithParam<double> {};

// Tilted, so that a turn about the world's vertical instead of its own up would show.
TEST_P(CamFrameRateTest, TurnsHalfADegreeASecondAboutItsOwnUpAtAnyFrameRate) {
    safar::testing::PresentationScene scene(GetParam());
    engine::Entity& camera = scene.Make("MenuCamera");
    camera.GetTransform().SetRotation(engine::Euler(30.0f, 0.0f, 20.0f));
    camera.AddComponent<game::Cam>();
    const engine::Vector3 up = camera.GetTransform().Up();
    const engine::Vector3 forward = camera.GetTransform().Forward();
    // Four seconds at half a degree each make the 2 degrees expected below. The frame count is 80,
    // 240 or 576, but the angle must come out the same.
    scene.Seconds(4.0);
    EXPECT_NEAR(engine::Angle(camera.GetTransform().Forward(), forward), 2.0f, 0.01f);
    EXPECT_NEAR(engine::Angle(camera.GetTransform().Up(), up), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CamFrameRateTest, ::testing::Values(20.0, 60.0, 144.0));

}  // namespace
