// The minimap agrees with the view: through a whole drive of mission 0 (to the pickup, then along
// the route past its turns), every frame the minimap camera hangs over the car and the arrow in the
// map's middle points where the car heads; the map itself stays north-up.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "game/driving/GuidanceLine.h"
#include "game/driving/MinimapArrow.h"
#include "game/driving/MinimapCamera.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/MissionManager.h"
#include "game/profile/StaticVar.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using safar::testing::DrivingScenarioContext;

// Drives one mission with a per-frame check hooked into the stop conditions of the drive and wait
// calls, so the minimap is compared with the car while the game runs, not only at the end. The
// places to drive through come from the drawn lines themselves: first the guidance line, then the
// route line once the passenger sits. Counters kept by the check show afterwards that the drive
// was long enough and really turned.
class MinimapScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    DrivingScenarioContext ctx{GetParam()};

    // Skips point 0 and takes the drawing lift off the rest, giving points at road height. The
    // result is a copy, so later redraws of the line don't change a drive under way; a line with
    // no points gives an empty list.
    static std::vector<engine::Vector3> Ahead(const engine::Component& line) {
        std::vector<engine::Vector3> points;
        const auto& shown = line.GetEntity().GetComponent<engine::LineRenderer>()->Positions();
        for (std::size_t i = 1; i < shown.size(); ++i)
            points.push_back(shown[i] - engine::Vector3{0.0f, game::MinimapLineRenederer::kDrawnLift, 0.0f});
        return points;
    }
    // Degrees between two headings, the short way round.
    static float Apart(float a, float b) {
        // Headings may come in different ranges, so whole turns are dropped first: 350 and 10
        // differ by 340, which becomes 20, and -170 and 190 differ by 360, which becomes 0.
        const float d = std::fmod(std::fabs(a - b), 360.0f);
        return std::min(d, 360.0f - d);
    }
};

TEST_P(MinimapScenario, TheMapsCentreAndArrowFollowTheCarEveryFrame) {
    ctx.StartCareer(0);
    ctx.ClearTraffic();
    auto* map = ctx.Find<game::MinimapCamera>();
    auto* arrow = ctx.Find<game::MinimapArrow>();
    auto* guidance = ctx.Find<game::GuidanceLine>();
    auto* route = ctx.Find<game::MinimapLineRenederer>();
    auto* finish = ctx.Find<game::MissionManager>();
    ASSERT_TRUE(map && arrow && guidance && route && finish);
    const engine::Image& picture = *arrow->GetEntity().GetComponent<engine::Image>();
    const engine::Quaternion mapRotation = map->GetTransform().Rotation();
    engine::Entity* tagged = engine::FindWithTag("Car");
    ASSERT_NE(tagged, nullptr);

    int frames = 0;
    float turned = 0.0f;  // the largest heading change seen, so the drive did turn
    const float startHeading = picture.rotation;
    // Returns false every time, so it can sit in a stop condition without ending the wait.
    const auto check = [&] {
        ++frames;
        const engine::Vector3 car = tagged->GetTransform().Position();
        const engine::Vector3 at = map->GetTransform().Position();
        EXPECT_NEAR(at.x, car.x, 1e-3f) << "frame " << frames;
        EXPECT_NEAR(at.z, car.z, 1e-3f) << "frame " << frames;
        const engine::Vector3 forward = ctx.Car()->GetTransform().Forward();
        // With x first, zero is +z and +x is 90 degrees.
        const float heading = std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
        EXPECT_LT(Apart(picture.rotation, heading), 0.5f) << "frame " << frames;
        EXPECT_EQ(map->GetTransform().Rotation(), mapRotation) << "the map stays north-up";
        turned = std::max(turned, Apart(picture.rotation, startHeading));
        return false;
    };
    ASSERT_TRUE(ctx.DriveAlong(Ahead(*guidance), DrivingScenarioContext::kCitySpeed, [&] {
        check();
        const auto* bot = ctx.Car()->GetEntity().GetComponent<vehicle::DrivingBot>();
        // Arrival alone is not enough: the car must also have stopped, as boarding waits for it.
        return bot->HasArrived() && ctx.CarSpeed() < DrivingScenarioContext::kStoppedSpeed;
    }));
    ASSERT_TRUE(ctx.FramesUntil([&] { return check() || game::StaticVar::passengerSit; }, 10.0));
    // Read only now, because the route line is empty until the passenger is on board.
    std::vector<engine::Vector3> rest = Ahead(*route);
    rest.push_back(DrivingScenarioContext::PositionOf(*finish));
    ASSERT_TRUE(ctx.DriveAlong(rest, DrivingScenarioContext::kCitySpeed, [&] {
        check();
        return finish->oneTime;
    }));
    // Keeps a drive cut short from passing on a few checked frames.
    EXPECT_GT(frames, 600);
    EXPECT_GT(turned, 80.0f) << "the route turns a corner";
}

INSTANTIATE_TEST_SUITE_P(Clocks, MinimapScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
