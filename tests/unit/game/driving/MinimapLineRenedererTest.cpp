// The minimap's route line: hidden until the mission starts, then from the car along the route of
// the mission played (drawn above them, over the road's surface), losing the waypoints the car comes near
// (never entry 0), and drawing nothing for a mission without a route.

#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Colors.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Shader.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/profile/StaticVar.h"
#include "tests/support/GameTestContext.h"

namespace {

using engine::Vector3;
using game::MinimapLineRenederer;
using game::StaticVar;

// A car and two routes of five waypoints each; one per test case (one engine exists at a time).
class RouteScene {
public:
    RouteScene() {
        car = &ctx.Make("Collider");
        car->SetTag("Car");
        // Mission 0 goes east along x, mission 1 north along z, 100 m between waypoints.
        std::vector<game::Waypoints> routes(2);
        for (int i = 0; i < 5; ++i) {
            routes[0].waypoints.emplace_back(&Waypoint({100.0f * float(i), 0.0f, 0.0f}));
            routes[1].waypoints.emplace_back(&Waypoint({0.0f, 0.0f, 100.0f * float(i)}));
        }
        line = &MinimapLineRenederer::Build(ctx.Scene(), std::move(routes));
        pathway = line->GetEntity().GetComponent<engine::LineRenderer>();
        PlaceCar({0.0f, 0.0f, -300.0f});  // far from every waypoint
    }

    engine::Entity& Waypoint(Vector3 at) {
        engine::Entity& point = ctx.Make("Waypoint");
        point.GetTransform().SetPosition(at);
        return point;
    }
    void PlaceCar(Vector3 at) { car->GetTransform().SetPosition(at); }
    void Start(int missionNo) {
        StaticVar::missionNo = missionNo;
        StaticVar::activateMissionPath = true;
    }
    std::vector<Vector3> Points() const { return pathway->Positions(); }
    // The car and the waypoints along x, drawn at the line's height above them.
    std::vector<Vector3> Expected(std::initializer_list<float> alongX) const {
        std::vector<Vector3> points{car->GetTransform().Position() + kLift};
        for (float x : alongX) points.push_back(Vector3{x, 0.0f, 0.0f} + kLift);
        return points;
    }
    static constexpr Vector3 kLift{0.0f, MinimapLineRenederer::kDrawnLift, 0.0f};

    safar::testing::GameTestContext ctx;
    engine::Entity* car = nullptr;
    MinimapLineRenederer* line = nullptr;
    engine::LineRenderer* pathway = nullptr;
};

TEST(MinimapLineRenedererTest, TheFirstFrameMakesAWideGreenLineOnTheMinimapsLayerWithNoPoints) {
    RouteScene s;
    s.ctx.Frames(1);
    EXPECT_EQ(s.line->pathway.Get(), s.pathway);
    EXPECT_EQ(s.line->target.Get(), s.car);
    EXPECT_FLOAT_EQ(s.pathway->StartWidth(), 5.0f);
    EXPECT_FLOAT_EQ(s.pathway->EndWidth(), 5.0f);
    EXPECT_EQ(s.pathway->SortingOrder(), 1);
    EXPECT_EQ(s.pathway->RenderingLayerMask(), MinimapLineRenederer::kRouteRenderingLayer);
    const auto material = s.pathway->GetSharedMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetShader(), engine::Shader::Find(engine::Shader::kSpritesDefault));
    EXPECT_EQ(material->GetColor(), engine::kColorGreen);
    EXPECT_EQ(s.pathway->PositionCount(), 0u);
}

TEST(MinimapLineRenedererTest, TheSceneChoosesTheLinesRenderingLayers) {
    RouteScene s;
    s.line->renderingLayerMask = 1u << 5;
    s.ctx.Frames(1);
    EXPECT_EQ(s.pathway->RenderingLayerMask(), 1u << 5);
}

TEST(MinimapLineRenedererTest, BeforeTheStartTriggerTheLineShowsNothing) {
    RouteScene s;
    StaticVar::missionNo = 0;
    s.ctx.Seconds(1.0);
    EXPECT_EQ(s.pathway->PositionCount(), 0u);
}

TEST(MinimapLineRenedererTest, FarFromEveryWaypointTheLineRunsFromTheCarThroughEntriesOneToFour) {
    RouteScene s;
    s.ctx.Frames(1);
    s.Start(0);
    s.ctx.Frames(1);
    EXPECT_EQ(s.Points(), s.Expected({100.0f, 200.0f, 300.0f, 400.0f}));
    s.PlaceCar({0.0f, 0.0f, -250.0f});
    s.ctx.Frames(1);
    EXPECT_EQ(s.Points().front(), s.car->GetTransform().Position() + RouteScene::kLift)
        << "point 0 follows the car";
}

TEST(MinimapLineRenedererTest, TheRouteOfTheMissionPlayedIsDrawn) {
    RouteScene s;
    s.ctx.Frames(1);
    s.Start(1);
    s.ctx.Frames(1);
    ASSERT_EQ(s.pathway->PositionCount(), 5u);
    EXPECT_EQ(s.pathway->GetPosition(4), Vector3(0.0f, 0.0f, 400.0f) + RouteScene::kLift);
}

TEST(MinimapLineRenedererTest, AWaypointCloserThanTwentyMetresIsTakenOffForGood) {
    struct Case {
        float carX;  // beside entry 1, at x 100
        bool passed;
    };
    for (const Case& c : {Case{81.0f, true}, Case{100.0f, true}, Case{80.0f, false}, Case{121.0f, false}}) {
        SCOPED_TRACE(c.carX);
        RouteScene s;
        s.ctx.Frames(1);
        s.Start(0);
        s.PlaceCar({c.carX, 0.0f, 0.0f});
        s.ctx.Frames(1);
        EXPECT_EQ(s.pathway->PositionCount(), 5u) << "the count of the frame of a removal is the old one";
        s.PlaceCar({0.0f, 0.0f, -300.0f});  // and away again: a passed waypoint stays passed
        s.ctx.Frames(1);
        EXPECT_EQ(s.Points(), c.passed ? s.Expected({200.0f, 300.0f, 400.0f})
                                       : s.Expected({100.0f, 200.0f, 300.0f, 400.0f}));
    }
}

TEST(MinimapLineRenedererTest, EntryZeroIsNeverTakenOff) {
    RouteScene s;
    s.ctx.Frames(1);
    s.Start(0);
    s.PlaceCar({0.0f, 0.0f, 0.0f});  // on entry 0
    s.ctx.Seconds(1.0);
    EXPECT_EQ(s.Points(), s.Expected({100.0f, 200.0f, 300.0f, 400.0f}));
    EXPECT_EQ(s.line->w[0].waypoints.size(), 5u);
}

TEST(MinimapLineRenedererTest, DrivingTheWholeRouteLeavesOnlyTheCar) {
    RouteScene s;
    s.ctx.Frames(1);
    s.Start(0);
    for (float x = 0.0f; x <= 400.0f; x += 10.0f) {
        s.PlaceCar({x, 0.0f, 0.0f});
        s.ctx.Frames(1);
    }
    s.ctx.Frames(1);
    EXPECT_EQ(s.Points(), s.Expected({}));
}

TEST(MinimapLineRenedererTest, OnceTheFlagIsClearedTheLineKeepsWhatItShowed) {
    RouteScene s;
    s.ctx.Frames(1);
    s.Start(0);
    s.ctx.Frames(1);
    const std::vector<Vector3> shown = s.Points();
    StaticVar::activateMissionPath = false;
    s.PlaceCar({100.0f, 0.0f, 0.0f});
    s.ctx.Frames(2);
    EXPECT_EQ(s.Points(), shown);
    EXPECT_EQ(s.line->w[0].waypoints.size(), 5u) << "nothing is taken off while the flag is clear";
}

TEST(MinimapLineRenedererTest, AMissionWithoutARouteDrawsNothing) {
    for (int missionNo : {2, 9, -1}) {
        SCOPED_TRACE(missionNo);
        RouteScene s;
        s.ctx.Frames(1);
        s.Start(0);
        s.ctx.Frames(1);
        ASSERT_EQ(s.pathway->PositionCount(), 5u);
        s.Start(missionNo);
        s.ctx.Frames(1);
        EXPECT_EQ(s.pathway->PositionCount(), 0u);
    }
}

TEST(MinimapLineRenedererTest, AWaypointWhoseEntityIsGoneLeavesTheRoute) {
    RouteScene s;
    s.ctx.Frames(1);
    s.Start(0);
    s.ctx.Scene().Destroy(*s.line->w[0].waypoints[2]);
    s.ctx.Frames(3);  // gone at the end of the first; taken off in the second; whole in the third
    EXPECT_EQ(s.Points(), s.Expected({100.0f, 300.0f, 400.0f}));
}

}  // namespace
