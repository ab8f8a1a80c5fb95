// The first map's traffic round the player's car, through restarts: no traffic car comes into
// being near the car or in its camera's view, and the car, held on its handbrake where the drive puts
// it (in the kerb lane behind the start bay), is never moved, though the traffic comes up behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/driving/MissionActivator.h"
#include "game/scenes/BuildList.h"
#include "packages/traffic/TrafficManager.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using engine::Vector3;
using safar::testing::DrivingScenarioContext;

constexpr int kRestarts = 4;
constexpr double kStandingSeconds = 30.0;

// Every traffic car as it first shows up, checked against where the player is and looks.
class NewTraffic {
public:
    void Watch(DrivingScenarioContext& ctx) {
        const auto* traffic = ctx.Find<traffic::TrafficManager>();
        const auto* camera = engine::Camera::Main();
        ASSERT_TRUE(traffic && camera);
        for (traffic::TrafficCar* car : traffic->Cars()) {
            if (std::any_of(seen.begin(), seen.end(), [&](const auto& known) { return known.Get() == car; }))
                continue;
            seen.emplace_back(*car);
            const Vector3 at = car->GetTransform().Position();
            EXPECT_GE(glm::length(at - ctx.CarPosition()), 60.0f);
            EXPECT_FALSE(camera->IsInView(at))
                << "a car appeared " << glm::length(at - ctx.CarPosition()) << " m away, in view";
        }
    }
    std::vector<engine::Ref<traffic::TrafficCar>> seen;
};

class TrafficScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {};

TEST_P(TrafficScenario, AfterEveryRestartTheHeldCarStandsClearOfTrafficAndIsNeverMoved) {
    DrivingScenarioContext ctx{GetParam()};
    ctx.StartCareer(1);
    for (int round = 0; round <= kRestarts; ++round) {
        SCOPED_TRACE("after " + std::to_string(round) + " restarts");
        ASSERT_NE(ctx.Car(), nullptr);
        NewTraffic traffic;
        engine::Input::Current().PressKey(engine::KeyCode::Space);
        for (int frame = 0; frame < 60; ++frame) {  // settles on its springs
            traffic.Watch(ctx);
            ctx.Frames(1);
        }
        const Vector3 held = ctx.CarPosition();
        float moved = 0.0f, closest = 1e9f;
        const double until = engine::Time::ElapsedPrecise() + kStandingSeconds;
        while (engine::Time::ElapsedPrecise() < until) {
            ctx.Frames(1);
            traffic.Watch(ctx);
            moved = std::max(moved, glm::length(ctx.CarPosition() - held));
            for (const auto& car : traffic.seen) {
                if (car) closest = std::min(closest, glm::length(car->GetTransform().Position() - held));
            }
        }
        EXPECT_LT(moved, 0.02f) << "the held car was moved";
        if (round == 0) {
            EXPECT_LT(closest, 12.0f) << "no traffic car came up to the car: nothing was tried";
        }
        engine::Input::Current().ReleaseKey(engine::KeyCode::Space);
        if (round == kRestarts) break;
        game::MissionActivator::Instance->Restart();
        ASSERT_TRUE(ctx.WaitForScene(game::BuildIndex::kPlains));
        ctx.Frames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, TrafficScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
