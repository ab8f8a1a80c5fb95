// The mission carousel: the nearest button found every frame (a tie goes to the later one), the
// glide toward it when the finger is off the strip, its speed, and the menu refreshed every frame.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/driving/MissionUIManager.h"
#include "game/driving/ScrollRect.h"
#include "game/profile/DataManager.h"
#include "tests/support/GameTestContext.h"

namespace {

using game::ScrollRect;

constexpr float kSpacing = 300.0f;
constexpr int kButtons = 5;

class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        // One canvas unit per pixel, so that positions on the strip compare exactly.
        engine::Device::SetScreenSize(1920, 1080);
        canvas = &engine::UiBuilder::MakeCanvas(ctx.Scene(), "Canvas", {1920.0f, 1080.0f});
        engine::Entity& strip = engine::UiBuilder::MakeGroup(
            *canvas, "Strip", engine::RectLayout::Centered({0.0f, 0.0f}, {1500, 400}));
        engine::Entity& marker = engine::UiBuilder::MakeGroup(
            *canvas, "Center", engine::RectLayout::Centered({0.0f, 0.0f}, {4, 4}));
        carousel = &ctx.Make("Carousel").AddComponent<ScrollRect>();
        carousel->panel = strip.GetComponent<engine::RectTransform>();
        carousel->center = marker.GetComponent<engine::RectTransform>();
        for (int i = 0; i < kButtons; ++i) {
            carousel->bttns.emplace_back(&engine::UiBuilder::MakeButton(
                strip, "Button" + std::to_string(i),
                engine::RectLayout::Centered({kSpacing * float(i), 0.0f}, {200, 300}), ""));
        }
    }
    ~ScrollRectTest() override { engine::Time::SetTimeScale(1.0f); }

    float& StripX() { return carousel->panel->anchoredPosition.x; }

    safar::testing::GameTestContext ctx;
    engine::Entity* canvas = nullptr;
    ScrollRect* carousel = nullptr;
};

TEST_F(ScrollRectTest, ReleasedNearTheThirdButtonTheStripGlidesToMinusSixHundred) {
    StripX() = -560.0f;  // button 2 is 40 units right of the centre
    ctx.Frames(1);
    EXPECT_EQ(carousel->minbuttonDistance, 300);
    EXPECT_EQ(carousel->minButtonNo, 2);
    ASSERT_EQ(carousel->distance.size(), std::size_t(kButtons));
    EXPECT_FLOAT_EQ(carousel->distance[2], 40.0f);
    EXPECT_FLOAT_EQ(carousel->distance[1], 260.0f);
    // A sixtieth of a second closes a sixth of the gap.
    EXPECT_NEAR(StripX(), -560.0f - 40.0f / 6.0f, 1e-3f);
    ctx.Seconds(2.0);
    EXPECT_NEAR(StripX(), -600.0f, 1e-3f);
    EXPECT_EQ(carousel->minButtonNo, 2);
}

TEST_F(ScrollRectTest, HalfWayBetweenTwoButtonsTheLaterOneWins) {
    struct Case {
        float stripX;
        int nearest;
    };
    for (const Case& c : {Case{-450.0f, 2}, Case{-150.0f, 1}, Case{-1050.0f, 4}}) {
        SCOPED_TRACE(c.stripX);
        carousel->StartDragging();  // held, so that the strip stays put while the nearest is found
        StripX() = c.stripX;
        ctx.Frames(1);
        EXPECT_EQ(carousel->minButtonNo, c.nearest);
        carousel->EndDragging();
        ctx.Seconds(2.0);
        EXPECT_NEAR(StripX(), -kSpacing * float(c.nearest), 1e-3f);
    }
}

TEST_F(ScrollRectTest, TheGlideClosesTenTimesTheFrameTimeOfTheGapAndLandsFromATenthOfASecond) {
    struct Case {
        float timeScale;  // on the test's 60 frames a second
        float expected;   // after one frame from -500 toward -600
    };
    ctx.Frames(1);
    // Frames of 1/60, 0.05, 0.1 and 0.25 seconds: a sixth, half, all of the gap, and never past it.
    for (const Case& c : {Case{1.0f, -500.0f - 100.0f / 6.0f}, Case{3.0f, -550.0f}, Case{6.0f, -600.0f},
                          Case{15.0f, -600.0f}}) {
        SCOPED_TRACE(c.timeScale);
        carousel->StartDragging();
        StripX() = -500.0f;  // button 2 is the nearest
        ctx.Frames(1);
        carousel->EndDragging();
        engine::Time::SetTimeScale(c.timeScale);
        ctx.Frames(1);
        engine::Time::SetTimeScale(1.0f);
        EXPECT_NEAR(StripX(), c.expected, 1e-3f);
    }
}

TEST_F(ScrollRectTest, WhileDraggedTheStripOnlyFollowsTheFingerButTheNearestButtonIsStillFound) {
    ctx.Frames(1);
    carousel->StartDragging();
    StripX() = -880.0f;
    ctx.Seconds(1.0);
    EXPECT_FLOAT_EQ(StripX(), -880.0f);
    EXPECT_EQ(carousel->minButtonNo, 3);
    carousel->EndDragging();
    ctx.Seconds(2.0);
    EXPECT_NEAR(StripX(), -900.0f, 1e-3f);
}

TEST_F(ScrollRectTest, EveryFrameRefreshesTheMissionMenu) {
    auto& menu = ctx.Make("MissionMenu").AddComponent<game::MissionUIManager>();
    engine::Button& mission1 = *carousel->bttns[1];
    menu.missionUI[1] = {&mission1, &engine::UiBuilder::MakeImage(mission1.GetEntity(), "Lock", {})};
    ctx.Frames(1);
    EXPECT_FALSE(mission1.IsInteractable());
    game::DataManager::SetLevel("1");  // the finish of mission 0 opens mission 1
    ctx.Frames(1);
    EXPECT_TRUE(mission1.IsInteractable());
}

}  // namespace
