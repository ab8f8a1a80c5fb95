// The game clock: fixed steps per frame, scaling, and the stalled-frame cap.

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/ClockStop.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/SceneTestContext.h"

namespace {

// Notes the delta it reads inside a fixed step, where the clock gives the step's length; outside,
// it gives the frame's.
struct StepCounter : engine::Behaviour {
    int fixed = 0;
    float fixedDelta = 0.0f;
    void OnFixedUpdate() override {
        ++fixed;
        fixedDelta = engine::Time::DeltaTime();
    }
};

TEST(TimeTest, FiftyPhysicsStepsASecondWhateverTheFrameRate) {
    safar::testing::SceneTestContext ctx;
    auto& counter = ctx.Make().AddComponent<StepCounter>();
    ctx.Frames(1);  // the start frame
    // Any steps that fell in the start frame are taken out of the count.
    const int before = counter.fixed;
    ctx.Seconds(1.0);
    EXPECT_EQ(counter.fixed - before, 50);
    EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f);
    EXPECT_NEAR(engine::Time::DeltaTime(), 1.0f / 60.0f, 1e-6f);
}

TEST(TimeTest, TimeScaleZeroStopsGameTimeAndPhysicsButNotRealTime) {
    safar::testing::SceneTestContext ctx;
    auto& counter = ctx.Make().AddComponent<StepCounter>();
    ctx.Frames(1);
    engine::Time::SetTimeScale(0.0f);
    const float elapsed = engine::Time::Elapsed();
    const int steps = counter.fixed;
    ctx.Frames(60);
    // Compared exactly and not within a tolerance, because a scale of zero must add nothing at
    // all.
    EXPECT_EQ(engine::Time::Elapsed(), elapsed);
    EXPECT_EQ(counter.fixed, steps);
    EXPECT_EQ(engine::Time::DeltaTime(), 0.0f);
    // 61 frames: the one before the scale changed and the 60 after it.
    EXPECT_NEAR(engine::Time::UnscaledElapsed(), 61.0f / 60.0f, 1e-4f);
}

TEST(TimeTest, StalledFrameCountsAsAQuarterSecondAtMost) {
    // There is no scene context here, and the clock is shared by the whole process, so it is put
    // back by hand first.
    engine::Time::Reset();
    engine::Time::BeginFrame(5.0);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.25f);
    // 0.25 s holds 12.5 steps of 0.02 s, and only whole ones are due.
    EXPECT_EQ(engine::Time::FixedStepsDue(), 12);
    // A negative scale is raised to zero, so game time cannot run backwards.
    engine::Time::SetTimeScale(-3.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

}  // namespace

namespace {

// Two pausing screens open at once: the clock runs again only when the last one ends, however it
// ends (hidden, its parent hidden, destroyed with its scene).
TEST(ClockStopTest, TheClockStandsWhileAnyStopIsActiveAndRunsAgainWhenTheLastEnds) {
    safar::testing::SceneTestContext ctx;
    engine::Time::SetTimeScale(0.5f);
    engine::Entity& screen = ctx.Make("Screen");
    engine::Entity& pause = ctx.Make("PauseMenu", &screen);
    engine::Entity& settings = ctx.Make("SettingPanel");
    pause.AddComponent<engine::ClockStop>();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    settings.AddComponent<engine::ClockStop>();
    EXPECT_EQ(engine::Time::ClockHolds(), 2);

    screen.SetActive(false);  // the pause menu goes with its parent
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ctx.Scene().Destroy(settings);
    ctx.Frames(1);
    EXPECT_EQ(engine::Time::ClockHolds(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);  // the scale it found

    screen.SetActive(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    pause.SetActive(false);
    pause.SetActive(false);  // a second close releases nothing more
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    engine::Time::ReleaseClock();  // a release without a hold is ignored
    EXPECT_EQ(engine::Time::ClockHolds(), 0);
}

}  // namespace
