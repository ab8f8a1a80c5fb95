/*
 * Checks the two motions of MovingInCircles, a turn about a pivot and a vertical bob. With a pivot
 * the prop circles the vertical line through it at 40 degrees a second and turns along with the
 * circle; without one it stays put unless oscillate is set. The expected places are worked out
 * here and compared after a run of frames.
 */
#include "game/presentation/MovingInCircles.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Vector3;
using game::MovingInCircles;

class MovingInCirclesTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    MovingInCircles& Prop(const Vector3& at) {
        engine::Entity& prop = Make("Drone");
        prop.GetTransform().SetPosition(at);
        return prop.AddComponent<MovingInCircles>();
    }
};

struct CircleCase {
    const char* name;
    bool clockwise;
    float degreesPerSecond;  // about the world's up, positive clockwise seen from above
};

void PrintTo(const CircleCase& c, std::ostream* os) {
    *os << c.name;
}

class CircleTest : public MovingInCirclesTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleTest, TurnsAboutThePivotWithItsOrientation) {
    engine::Entity& pivot = Make("Pivot");
    pivot.GetTransform().SetPosition({2.0f, 5.0f, 2.0f});
    // The prop starts 10 units along +x from the pivot's axis and 4 below the pivot, so a motion
    // that took over the pivot's height would show.
    MovingInCircles& prop = Prop({12.0f, 1.0f, 2.0f});
    prop.pivot = pivot;
    prop.clockwise = GetParam().clockwise;
    Seconds(1.0);
    const engine::Quaternion turn = engine::AngleAxis(GetParam().degreesPerSecond, engine::kVectorUp);
    // Only x and z come from the pivot; y is the prop's own. Clockwise, the offset (10, 0, 0)
    // turns into about (7.66, 0, -6.43), so the prop ends near (9.66, 1, -4.43).
    const Vector3 expected = Vector3(2.0f, 1.0f, 2.0f) + turn * Vector3(10.0f, 0.0f, 0.0f);
    EXPECT_LT(engine::Distance(prop.GetTransform().Position(), expected), 1e-3f);
    EXPECT_LT(engine::Angle(prop.GetTransform().Rotation(), turn), 0.01f);
    EXPECT_NEAR(prop.t, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Directions, CircleTest,
                         ::testing::Values(CircleCase{"Anticlockwise", false, -40.0f},
                                           CircleCase{"Clockwise", true, 40.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovingInCirclesTest, WithoutAPivotItOnlyBobs) {
    MovingInCircles& still = Prop({3.0f, 1.0f, 4.0f});
    MovingInCircles& bobbing = Prop({3.0f, 1.0f, 4.0f});
    bobbing.oscillate = true;
    const int frames = 30;
    Frames(frames);
    EXPECT_EQ(still.GetTransform().Position(), Vector3(3.0f, 1.0f, 4.0f));
    float height = 1.0f;
    // The bob is added to the height once a frame, with the sine of the time reached so far, i /
    // 60 seconds after frame i. The sum is therefore repeated step by step here.
    for (int i = 1; i <= frames; ++i) height += std::sin(float(i / 60.0)) * MovingInCircles::kBobPerFrame;
    const Vector3 bobbed = bobbing.GetTransform().Position();
    EXPECT_NEAR(bobbed.y, height, 1e-4f);
    EXPECT_FLOAT_EQ(bobbed.x, 3.0f);
    EXPECT_FLOAT_EQ(bobbed.z, 4.0f);
}

}  // namespace
