// The menus' motion clock: game time while the player is at the controls, easing to rest some seconds
// after the last input, back into motion on input from where it stood, and held while the player
// turns the show camera.

#include "game/presentation/AmbientMotion.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/presentation/OrbitView.h"
#include "tests/support/SceneTestContext.h"

namespace {

using game::AmbientMotion;

constexpr double kFrame = 1.0 / 60.0;  // s, the test clock's

class AmbientMotionTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    ~AmbientMotionTest() override { engine::Input::Current().Reset(); }

    // Left alone past the rest time and its ease.
    void LeaveAlone() { Seconds(double(motion.restAfterSeconds + motion.easeToRestSeconds) + 0.5); }

    AmbientMotion& motion = Make("Menu").AddComponent<AmbientMotion>();
};

TEST_F(AmbientMotionTest, RunsWithGameTimeUntilTheRestTimeThenEasesToAStandstill) {
    Seconds(double(motion.restAfterSeconds) - 1.0);
    EXPECT_NEAR(motion.Seconds(), engine::Time::ElapsedPrecise(), 1e-4) << "full speed while not yet idle";
    EXPECT_NEAR(motion.DeltaSeconds(), kFrame, 1e-5);

    // Halfway through the ease it moves, slower; at its end it stands still and stays.
    Seconds(1.0 + double(motion.easeToRestSeconds) / 2.0);
    EXPECT_GT(motion.DeltaSeconds(), 0.0f);
    EXPECT_LT(motion.DeltaSeconds(), float(kFrame) * 0.9f);
    Seconds(double(motion.easeToRestSeconds) / 2.0 + 0.1);
    ASSERT_TRUE(motion.AtRest());
    const double rested = motion.Seconds();
    Seconds(30.0);
    EXPECT_EQ(motion.Seconds(), rested);
    EXPECT_EQ(motion.DeltaSeconds(), 0.0f);
}

TEST_F(AmbientMotionTest, InputStartsItAgainFromWhereItStoodWithoutAJump) {
    struct Case {
        const char* name;
        void (*feed)(engine::Input&);
    };
    const Case cases[] = {
        {"a key", [](engine::Input& i) { i.PressKey(engine::KeyCode::Space); }},
        {"the pointer", [](engine::Input& i) { i.MovePointer({200.0f, 200.0f}, {4.0f, 0.0f}); }},
        {"the controller", [](engine::Input& i) { i.PressControllerButton(engine::ControllerButton::A); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaveAlone();
        ASSERT_TRUE(motion.AtRest());
        const double rested = motion.Seconds();
        c.feed(engine::Input::Current());
        Frames(1);
        engine::Input::Current().Reset();
        EXPECT_GT(motion.Seconds(), rested);
        EXPECT_LT(motion.Seconds() - rested, kFrame / 4.0) << "it eases in, less than a frame's step";
        Seconds(double(motion.easeIntoMotionSeconds));
        EXPECT_NEAR(motion.DeltaSeconds(), kFrame, 1e-5) << "full speed after the ease";
        // The rest time counts from the last input again.
        Seconds(double(motion.restAfterSeconds) - 1.0);
        EXPECT_FALSE(motion.AtRest());
    }
}

TEST_F(AmbientMotionTest, APausedGameHoldsTheMotionButStillCountsThePlayersAbsence) {
    engine::Time::SetTimeScale(0.0f);
    const double before = motion.Seconds();
    Seconds(double(motion.restAfterSeconds) + double(motion.easeToRestSeconds) + 0.5);
    EXPECT_EQ(motion.Seconds(), before);
    engine::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_TRUE(motion.AtRest()) << "left alone all the while";
}

TEST_F(AmbientMotionTest, RestsWhileThePlayerTurnsTheShowCameraAndRunsOnAfter) {
    engine::Entity& target = Make("ShowPoint");
    game::OrbitView& orbit = Make("Camera").AddComponent<game::OrbitView>();
    orbit.target = &target;
    motion.heldBy = &orbit;
    engine::Input& input = engine::Input::Current();
    input.MovePointer({300.0f, 300.0f});
    input.PressPointerButton(game::OrbitView::kDragButton);
    Frames(1);
    EXPECT_FALSE(orbit.IsTurnedByPlayer()) << "a press held still is no turn";
    for (int frame = 0; frame < 60; ++frame) {
        input.MovePointer({300.0f + float(frame), 300.0f});
        Frames(1);
    }
    EXPECT_TRUE(orbit.IsTurnedByPlayer());
    EXPECT_TRUE(motion.AtRest());

    input.ReleasePointerButton(game::OrbitView::kDragButton);
    Frames(1);
    EXPECT_FALSE(orbit.IsTurnedByPlayer());
    Seconds(double(motion.easeIntoMotionSeconds) + 0.1);
    EXPECT_NEAR(motion.DeltaSeconds(), kFrame, 1e-5);
}

}  // namespace
