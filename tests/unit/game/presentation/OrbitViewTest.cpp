/*
 * Feeds simulated pointer movement to an OrbitView camera and checks its angles, its place around
 * the target and its limits. The fixture runs one frame before each test, in which the view reads
 * its starting angles. Each Drag then sets the button, moves the pointer and runs one frame, and
 * the camera moves only with the button held and a target set.
 */
#include "game/presentation/OrbitView.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Vector3;
using game::OrbitView;

struct ClampCase {
    float angle, min, max, expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << "ClampAngle(" << c.angle << ", " << c.min << ", " << c.max << ")";
}

class ClampAngleTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampAngleTest, CorrectsByOneTurnAtMostThenClamps) {
    const ClampCase& c = GetParam();
    EXPECT_FLOAT_EQ(OrbitView::ClampAngle(c.angle, c.min, c.max), c.expected);
}

// An angle beyond 360 either way is shifted by one turn, then clamped: -370 becomes -10, but -800
// only -440, which the wide limits let through. With the narrow limits 430 becomes 70 and stays,
// while -380 becomes -20 and just meets the lower one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampAngleTest,
    ::testing::Values(ClampCase{50.0f, -20.0f, 80.0f, 50.0f}, ClampCase{-30.0f, -20.0f, 80.0f, -20.0f},
                      ClampCase{95.0f, -20.0f, 80.0f, 80.0f}, ClampCase{-370.0f, -1000.0f, 1000.0f, -10.0f},
                      ClampCase{370.0f, -1000.0f, 1000.0f, 10.0f},
                      ClampCase{-800.0f, -1000.0f, 1000.0f, -440.0f},
                      ClampCase{800.0f, -1000.0f, 1000.0f, 440.0f}, ClampCase{-380.0f, -20.0f, 80.0f, -20.0f},
                      ClampCase{430.0f, -20.0f, 80.0f, 70.0f}));

class OrbitViewTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    void SetUp() override {
        target = &Make("Target");
        target->GetTransform().SetPosition({3.0f, 1.0f, -2.0f});
        cameraEntity = &Make("OrbitCamera");
        cameraEntity->GetTransform().SetPositionAndRotation({0.0f, 5.0f, -10.0f},
                                                            engine::Euler(20.0f, 0.0f, 0.0f));
        orbit = &cameraEntity->AddComponent<OrbitView>();
        orbit->target = target;
        Frames(1);
    }
    ~OrbitViewTest() override { engine::Input::Current().Reset(); }

    // One frame in which the pointer moves by pixels, the button held or not.
    void Drag(const engine::Vector2& pixels, bool held = true) {
        engine::Input& input = engine::Input::Current();
        if (held)
            input.PressPointerButton(OrbitView::kDragButton);
        else
            input.ReleasePointerButton(OrbitView::kDragButton);
        input.MovePointer(input.PointerPosition() + pixels, pixels);
        Frames(1);
    }
    Vector3 Position() const { return cameraEntity->GetTransform().Position(); }

    engine::Entity* target = nullptr;
    engine::Entity* cameraEntity = nullptr;
    OrbitView* orbit = nullptr;
};

TEST_F(OrbitViewTest, ReadsItsAnglesOnTheFirstFrame) {
    // x holds the yaw and y the pitch. Both come from the camera's rotation in SetUp, not from the
    // direction to the target.
    EXPECT_NEAR(orbit->x, 0.0f, 1e-3f);
    EXPECT_NEAR(orbit->y, 20.0f, 1e-3f);
}

TEST_F(OrbitViewTest, ADragTurnsItAroundTheTargetAtItsDistance) {
    // 100 pixels read 10 on the axis: 10 x 250 x 0.02 = 50 degrees of yaw; 5 x 120 x 0.02 = 12 of pitch.
    Drag({100.0f, -50.0f});
    EXPECT_NEAR(orbit->x, 50.0f, 1e-3f);
    // Moving the pointer down raises the pitch, 20 + 12 = 32: the vertical axis is subtracted
    // where the horizontal one is added.
    EXPECT_NEAR(orbit->y, 32.0f, 1e-3f);
    const engine::Quaternion rotation = engine::Euler(32.0f, 50.0f, 0.0f);
    EXPECT_LT(engine::Angle(cameraEntity->GetTransform().Rotation(), rotation), 0.01f);
    // The place is computed afresh as 10 units behind the target along the new rotation. SetUp
    // left the camera about 9.43 away, so the first drag also corrects the distance.
    const Vector3 expected = rotation * Vector3(0.0f, 0.0f, -10.0f) + Vector3(3.0f, 1.0f, -2.0f);
    EXPECT_NEAR(engine::Distance(Position(), expected), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::Distance(Position(), target->GetTransform().Position()), 10.0f, 1e-4f);
}

TEST_F(OrbitViewTest, PitchStaysBetweenItsLimits) {
    // This reads 200 on the axis, or 480 degrees: 20 - 480 = -460, one turn makes it -100, and the
    // limit -20. The drag back adds 960, giving 940, then 580, then 80.
    Drag({0.0f, 2000.0f});  // far up: the pitch falls
    EXPECT_FLOAT_EQ(orbit->y, -20.0f);
    Drag({0.0f, -4000.0f});
    EXPECT_FLOAT_EQ(orbit->y, 80.0f);
}

TEST_F(OrbitViewTest, NeverMovesWithoutTheButtonOrWithoutATarget) {
    const Vector3 start = Position();
    Drag({300.0f, 120.0f}, false);
    // Moving the target alone does not pull the camera along; it is placed again only by a drag.
    target->GetTransform().SetPosition({40.0f, 0.0f, 40.0f});
    Frames(3);
    EXPECT_EQ(Position(), start);

    orbit->target = nullptr;
    Drag({300.0f, 120.0f});
    EXPECT_EQ(Position(), start);
    // The yaw has not changed either, so movement without a target is not saved up for later.
    EXPECT_FLOAT_EQ(orbit->x, 0.0f);
}

TEST_F(OrbitViewTest, ACameraTiltedUpKeepsItsPitchOnTheFirstDrag) {
    auto& tilted = Make("Tilted").AddComponent<OrbitView>();
    tilted.GetTransform().SetRotation(engine::Euler(-10.0f, 0.0f, 0.0f));
    tilted.target = target;
    // This is the first frame for the tilted view, so it reads its angles and drags at once. Were
    // -10 read as 350, ClampAngle would not shift it, being under 360, and would pull the pitch to
    // 80.
    Drag({10.0f, 0.0f});
    EXPECT_NEAR(tilted.y, -10.0f, 1e-3f);
}

TEST_F(OrbitViewTest, FreezesTheRotationOfItsRigidBody) {
    engine::Entity& body = Make("Body");
    auto& rigidBody = body.AddComponent<engine::RigidBody>();
    body.AddComponent<OrbitView>();
    Frames(1);
    // No target was set on this view, so the freezing does not depend on one.
    EXPECT_TRUE(rigidBody.FreezeRotation());
}

}  // namespace
