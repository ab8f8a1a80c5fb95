// The mission's guide on the HUD, in mission 0 on the first map played from the menu: from the first
// frame the top bar says to pick up the passenger with the distance, the minimap's guidance line
// leads to the start bay and the pickup's marker stands over it; driven there by that line, the car
// waits, the passenger boards with a toast, the objective turns to the drop-off with the route's
// distance, the drop-off's marker replaces the pickup's; driven along the route, the passenger is
// dropped off with a toast and the objective goes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/GuidanceLine.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/MissionGuide.h"
#include "game/driving/MissionManager.h"
#include "game/profile/StaticVar.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using game::MissionGuide;
using game::MissionObjective;
using game::StaticVar;
using safar::testing::DrivingScenarioContext;

class MissionGuideScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    DrivingScenarioContext ctx{GetParam()};

    std::string Objective() { return ctx.IsShown("Objective") ? ctx.TextOf("ObjectiveText").text : ""; }
    std::string Toast() { return ctx.IsShown("Toast") ? ctx.TextOf("ToastMessage").text : ""; }
    // The number at the end of the objective, in metres.
    static float DistanceIn(const std::string& text) {
        const auto dot = text.rfind(' ', text.size() - 3);
        const float value = std::stof(text.substr(dot + 1));
        return text.ends_with(" km") ? value * 1000.0f : value;
    }
    // What a line shows past the car (its point 0), as places to drive through.
    static std::vector<engine::Vector3> Ahead(const engine::Component& line, float lift) {
        std::vector<engine::Vector3> points;
        const auto& shown = line.GetEntity().GetComponent<engine::LineRenderer>()->Positions();
        for (std::size_t i = 1; i < shown.size(); ++i)
            points.push_back(shown[i] - engine::Vector3{0, lift, 0});
        return points;
    }
};

TEST_P(MissionGuideScenario, TheGuideLeadsToThePassengerAndOnToTheDropOff) {
    ctx.StartCareer(0);
    ctx.ClearTraffic();
    auto* guide = ctx.Find<MissionGuide>();
    auto* guidance = ctx.Find<game::GuidanceLine>();
    auto* route = ctx.Find<game::MinimapLineRenederer>();
    auto* finish = ctx.Find<game::MissionManager>();
    ASSERT_TRUE(guide && guidance && route && finish);
    ASSERT_GE(guide->legs.size(), 1u);
    const MissionGuide::Leg& leg = guide->legs[0];
    const float lift = game::MinimapLineRenederer::kDrawnLift;

    EXPECT_EQ(guide->Stage(), MissionObjective::Stage::ToPickup);
    const std::string first = Objective();
    EXPECT_TRUE(first.starts_with(MissionObjective::kPickUp)) << first;
    EXPECT_NEAR(DistanceIn(first), 35.0f, 10.0f);
    const std::vector<engine::Vector3> toPickup = Ahead(*guidance, lift);
    ASSERT_FALSE(toPickup.empty()) << "the guidance line shows before the start";
    EXPECT_EQ(route->GetEntity().GetComponent<engine::LineRenderer>()->PositionCount(), 0u);
    EXPECT_TRUE(leg.pickupMarker->ActiveInHierarchy());
    EXPECT_FALSE(leg.dropOffMarker->ActiveInHierarchy());

    ASSERT_TRUE(ctx.DriveAlong(toPickup));
    EXPECT_EQ(guide->Stage(), MissionObjective::Stage::AtPickup);
    EXPECT_EQ(Objective(), std::string(MissionObjective::kPickUp) + "  \xC2\xB7  " +
                               std::string(MissionObjective::kWaitInBay));
    ASSERT_TRUE(ctx.FramesUntil([] { return StaticVar::passengerSit; }, 10.0));
    ctx.Frames(1);
    EXPECT_EQ(Toast(), MissionGuide::kBoarded);
    EXPECT_EQ(guidance->GetEntity().GetComponent<engine::LineRenderer>()->PositionCount(), 0u);
    EXPECT_FALSE(leg.pickupMarker->ActiveInHierarchy());
    EXPECT_TRUE(leg.dropOffMarker->ActiveInHierarchy());
    const std::string onBoard = Objective();
    EXPECT_TRUE(onBoard.starts_with(MissionObjective::kTakeToDropOff)) << onBoard;
    const float routeLength = DistanceIn(onBoard);
    EXPECT_GT(routeLength, 100.0f);

    // Half-way along what the green line shows, the distance has come down by about as much.
    std::vector<engine::Vector3> toDropOff = Ahead(*route, lift);
    ASSERT_GE(toDropOff.size(), 4u);
    toDropOff.resize(toDropOff.size() / 2);
    ASSERT_TRUE(ctx.DriveAlong(toDropOff));
    const float left = DistanceIn(Objective());
    EXPECT_LT(left, routeLength * 0.8f);
    EXPECT_GT(left, routeLength * 0.2f);

    std::vector<engine::Vector3> rest = Ahead(*route, lift);
    rest.push_back(DrivingScenarioContext::PositionOf(*finish));
    ASSERT_TRUE(ctx.DriveAlong(rest, DrivingScenarioContext::kCitySpeed, [&] { return finish->oneTime; }));
    ctx.Frames(1);
    EXPECT_EQ(Toast(), MissionGuide::kDroppedOff);
    EXPECT_EQ(guide->Stage(), MissionObjective::Stage::Done);
    EXPECT_FALSE(ctx.IsShown("Objective"));
    EXPECT_FALSE(leg.dropOffMarker->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Clocks, MissionGuideScenario, safar::testing::BothClocks(),
                         safar::testing::ClockName);

}  // namespace
