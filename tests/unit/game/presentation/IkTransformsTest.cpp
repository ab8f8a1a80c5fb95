/*
 * Checks that IkTransforms holds a hand target at a fixed world point although the target is a
 * child of a moving car, and that it logs the target's local position and rotation each frame. The
 * fixture wires the target and the point while the scene is under construction, and each test then
 * runs frames.
 */
#include "game/presentation/IkTransforms.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Vector3;
using game::IkTransforms;

class IkTransformsTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    // The driver rig as a scene builder makes it: the target set before the behaviour is created.
    void SetUp() override {
        Scene().BeginConstruction();
        car = &Make("Car");
        target = &Make("LeftHandIK", car);
        target->GetTransform().SetLocalPosition({0.2f, 0.9f, 0.4f});
        ik = &Make("Rig", car).AddComponent<IkTransforms>();
        ik->LeftIk = target;
        ik->leftPos = {1.0f, 2.0f, 3.0f};
        Scene().EndConstruction();
    }

    engine::Entity* car = nullptr;
    engine::Entity* target = nullptr;
    IkTransforms* ik = nullptr;
};

TEST_F(IkTransformsTest, HoldsTheLeftTargetAtItsPointWhileTheCarMoves) {
    // No frame has run yet, so CarLeftIk was filled from LeftIk during scene construction, after
    // SetUp had assigned it.
    EXPECT_EQ(ik->CarLeftIk.Get(), target);
    Frames(1);
    EXPECT_LT(engine::Distance(target->GetTransform().Position(), ik->leftPos), 1e-5f);
    // The car carries its child along, so the target is back at its point only if the behaviour
    // writes the world position again in the next frame.
    car->GetTransform().SetPositionAndRotation({50.0f, 0.0f, -20.0f}, engine::Euler(0.0f, 70.0f, 0.0f));
    Frames(1);
    EXPECT_LT(engine::Distance(target->GetTransform().Position(), ik->leftPos), 1e-5f);
}

TEST_F(IkTransformsTest, LogsTheTargetsLocalPlacementEveryFrame) {
    car->GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    target->GetTransform().SetLocalRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    Frames(1);
    const auto& lines = engine::Log::Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Held at (1, 2, 3) in a car at (-1, 0, 0).
    EXPECT_EQ(lines[0].text, "Value :(2.00, 2.00, 3.00)");
    // A turn of 90 degrees about y is the quaternion (0, sin 45, 0, cos 45). It is printed with
    // five decimals, the position with two.
    EXPECT_EQ(lines[1].text, "Value :(0.00000, 0.70711, 0.00000, 0.70711)");
    Frames(2);
    EXPECT_EQ(engine::Log::Lines().size(), 6u);
}

TEST_F(IkTransformsTest, WithTheLogSwitchedOffItStillHoldsTheTarget) {
    engine::Log::SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(engine::Log::Lines().empty());
    EXPECT_LT(engine::Distance(target->GetTransform().Position(), ik->leftPos), 1e-5f);
}

}  // namespace
