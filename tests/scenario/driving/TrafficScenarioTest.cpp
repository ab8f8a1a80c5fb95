// The first map's traffic round the player's car, through restarts: no traffic car comes into
// being near the car or in its camera's view, and the car, held on its handbrake where the drive puts
// it (in the kerb lane behind the start bay), is never moved, though the traffic comes up behind it.
// Met head-on by traffic, the standing car is steered round.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "game/driving/MissionActivator.h"
#include "game/scenes/BuildList.h"
#include "packages/traffic/TrafficManager.h"
#include "packages/traffic/TrafficWaypoint.h"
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

// The player's car standing head-on in a traffic car's lane, on its handbrake, as a player on the
// wrong side of the road or across a junction might: each stands in the other's way. The traffic car
// waits, then steers round the player's car without touching it and drives on.
TEST_P(TrafficScenario, ATrafficCarMetHeadOnSteersRoundTheStandingCar) {
    DrivingScenarioContext ctx{GetParam()};
    ctx.StartFreeRide(game::BuildIndex::kFreeRidePlains);
    auto* manager = ctx.Find<traffic::TrafficManager>();
    ASSERT_NE(manager, nullptr);
    // A traffic car with 40 m of lane without a fork ahead of it: the player's car goes 30 m ahead.
    engine::Ref<traffic::TrafficCar> met;
    Vector3 at{}, along{};
    for (int frame = 0; frame < 600 && !met; ++frame) {
        ctx.Frames(1);
        for (traffic::TrafficCar* car : manager->Cars()) {
            const traffic::TrafficWaypoint* w = car->Target();
            Vector3 from = car->GetTransform().Position();
            float travelled = 0.0f;
            while (w && travelled < 30.0f && w->NextCount() == 1) {
                travelled += glm::length(w->Position() - from);
                from = w->Position();
                w = w->Next(0);
            }
            if (!w || travelled < 30.0f || car->Speed() < 3.0f) continue;
            at = from;
            along = glm::normalize(w->Position() - from);
            met = *car;
            break;
        }
    }
    ASSERT_TRUE(met) << "no traffic car with a plain lane ahead";
    ctx.PlaceCar(at, engine::LookRotation(-along));
    engine::Input::Current().PressKey(engine::KeyCode::Space);
    const Vector3 held = ctx.CarPosition();
    float moved = 0.0f, closest = 1e9f;
    bool past = false;
    const double until = engine::Time::ElapsedPrecise() + 40.0;
    while (engine::Time::ElapsedPrecise() < until && met && !past) {
        ctx.Frames(1);
        moved = std::max(moved, glm::length(ctx.CarPosition() - held));
        closest = std::min(closest, glm::length(met->GetTransform().Position() - held));
        past = glm::dot(met->GetTransform().Position() - held, along) > 8.0f;
    }
    engine::Input::Current().ReleaseKey(engine::KeyCode::Space);
    EXPECT_TRUE(past) << "the traffic car never got past the player's car; closest " << closest << " m";
    EXPECT_LT(closest, 10.0f) << "it never came up to the player's car";
    EXPECT_LT(moved, 0.05f) << "the player's car was moved";
}

INSTANTIATE_TEST_SUITE_P(Clocks, TrafficScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
