// The guidance line to the pickup: drawn from the first frame before the start, shrinking as the car
// passes its waypoints but always leading into the bay (its last entry stays), and gone once the
// start trigger has been touched.

#include <vector>

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/driving/GuidanceLine.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/profile/StaticVar.h"
#include "tests/support/GameTestContext.h"

namespace {

using engine::Vector3;
using game::StaticVar;

TEST(GuidanceLine, LeadsIntoTheBayUntilTheStartThenShowsNothing) {
    safar::testing::GameTestContext ctx;
    engine::Entity& car = ctx.Make("Collider");
    car.SetTag("Car");
    std::vector<game::Waypoints> routes(1);
    for (float z : {0.0f, 30.0f, 60.0f}) {
        engine::Entity& point = ctx.Make("Waypoint");
        point.GetTransform().SetPosition({0.0f, 0.0f, z});
        routes[0].waypoints.emplace_back(&point);
    }
    game::GuidanceLine& guide = game::GuidanceLine::Build(ctx.Scene(), std::move(routes));
    const auto& line = *guide.GetEntity().GetComponent<engine::LineRenderer>();
    StaticVar::missionNo = 0;
    StaticVar::activateMissionPath = false;
    const Vector3 lift{0.0f, game::MinimapLineRenederer::kDrawnLift, 0.0f};

    car.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    ctx.Frames(1);
    EXPECT_EQ(line.Positions(), (std::vector<Vector3>{Vector3{0, 0, -10} + lift, Vector3{0, 0, 30} + lift,
                                                      Vector3{0, 0, 60} + lift}));
    car.GetTransform().SetPosition({0.0f, 0.0f, 45.0f});  // within reach of the middle one and of the bay
    ctx.Frames(2);
    EXPECT_EQ(line.Positions(), (std::vector<Vector3>{Vector3{0, 0, 45} + lift, Vector3{0, 0, 60} + lift}));
    ASSERT_NE(guide.Remaining(), nullptr);
    EXPECT_EQ(guide.Remaining()->size(), 2u);

    StaticVar::activateMissionPath = true;
    ctx.Frames(1);
    EXPECT_EQ(line.PositionCount(), 0u);
}

}  // namespace
