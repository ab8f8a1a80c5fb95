/*
 * Gives a driving bot a route, runs the physics and checks where the car ends up and how it got
 * there. Each test adds the bot to a car, sets the route and only then steps the scene. Routes
 * leave out the car's start at the origin, so the first leg runs from there to the first point.
 * The last two tests cover repeatability and what is left in the car's input once the bot is
 * disabled.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Vectors.h"
#include "packages/vehicle/DrivingBot.h"
#include "tests/unit/packages/vehicle/VehicleScene.h"

namespace {

using engine::Vector3;
using safar::testing::VehicleScene;
using vehicle::DrivingBot;
using vehicle::VehicleController;

class DrivingBotTest : public ::testing::Test, public VehicleScene {
protected:
    // Runs before each test body, so the ground is there when the test makes its car.
    void SetUp() override { Ground(600.0f); }

    // A closed loop of n points on a circle that passes through the car's start at the origin,
    // driven clockwise seen from above (turning right from a start heading +z), ending at the start.
    static std::vector<Vector3> Loop(float radius, int n) {
        std::vector<Vector3> points;
        // Counting from 1 leaves out the start and puts it last. With radius 25 and 16 points, k =
        // 4 gives (25, 0, 25), k = 8 gives (50, 0, 0) and k = 16 is back at the origin, give or
        // take rounding.
        for (int k = 1; k <= n; ++k) {
            const float a = 2.0f * engine::kPi * float(k) / float(n);
            points.push_back({radius * (1.0f - std::cos(a)), 0.0f, radius * std::sin(a)});
        }
        return points;
    }

    // The shortest distance from p to any leg, the first leg beginning at the origin. Two equal
    // points in a row, or a first point at the origin, would divide zero by zero.
    float DistanceToRoute(const Vector3& p, const std::vector<Vector3>& route) {
        float best = 1e9f;
        Vector3 from{0.0f};
        for (const Vector3& to : route) {
            const Vector3 ab = to - from;
            // How far along the leg the nearest point lies, held to 0..1 so that it stays between
            // the ends. For p = (3, 0, 10) and a leg from the origin to (0, 0, 40), t is 400 /
            // 1600 = 0.25 and the distance is 3.
            const float t = engine::Clamp01(glm::dot(p - from, ab) / glm::dot(ab, ab));
            best = std::min(best, engine::Distance(p, from + ab * t));
            from = to;
        }
        return best;
    }
};

TEST_F(DrivingBotTest, DrivesAClosedLoopAndStopsAtTheEndPoint) {
    VehicleController& car = Car();
    DrivingBot& bot = car.GetEntity().AddComponent<DrivingBot>();
    const std::vector<Vector3> route = Loop(25.0f, 16);
    bot.SetRoute(route, 30.0f);
    float fastest = 0.0f;
    float widest = 0.0f;
    int steps = 0;
    // The limit of 60 simulated seconds turns a bot that never arrives into a failure instead of
    // an endless loop.
    while (!bot.HasArrived() && steps < 60 * kStepsPerSecond) {
        Steps(1);
        ++steps;
        fastest = std::max(fastest, car.Speed());
        Vector3 p = car.GetTransform().Position();
        // The route lies at y = 0, so height is left out of the distance.
        p.y = 0.0f;
        widest = std::max(widest, DistanceToRoute(p, route));
    }
    ASSERT_TRUE(bot.HasArrived());
    // The loop ends where it began, so being close to the last point proves nothing without this.
    EXPECT_EQ(bot.NextWaypoint(), route.size() - 1);  // it went all the way round
    Vector3 end = car.GetTransform().Position();
    end.y = 0.0f;
    EXPECT_LT(engine::Distance(end, route.back()), DrivingBot::kStopTolerance);
    EXPECT_LT(car.Speed(), 1.0f);
    EXPECT_GT(fastest, 22.0f);
    EXPECT_LT(fastest, 33.0f);
    EXPECT_LT(widest, 2.0f);  // it kept to the route
    // Arrived, it stays put (a held brake would have engaged reverse).
    Steps(100);
    Vector3 later = car.GetTransform().Position();
    later.y = 0.0f;
    EXPECT_LT(engine::Distance(later, end), 0.1f);
}

TEST_F(DrivingBotTest, StopsAtAPointStraightAhead) {
    VehicleController& car = Car();
    DrivingBot& bot = car.GetEntity().AddComponent<DrivingBot>();
    bot.SetRoute({{0.0f, 0.0f, 40.0f}}, 50.0f);
    Steps(20 * kStepsPerSecond);
    ASSERT_TRUE(bot.HasArrived());
    EXPECT_NEAR(car.GetTransform().Position().z, 40.0f, DrivingBot::kStopTolerance);
    EXPECT_NEAR(car.GetTransform().Position().x, 0.0f, 0.3f);
}

TEST_F(DrivingBotTest, TurnsRoundForAPointBehindIt) {
    VehicleController& car = Car();
    DrivingBot& bot = car.GetEntity().AddComponent<DrivingBot>();
    // Exactly behind a car heading +z, so the point's sideways offset is zero and does not say
    // which way to turn.
    bot.SetRoute({{0.0f, 0.0f, -30.0f}}, 30.0f);
    Steps(30 * kStepsPerSecond);
    ASSERT_TRUE(bot.HasArrived());
    Vector3 end = car.GetTransform().Position();
    end.y = 0.0f;
    EXPECT_LT(engine::Distance(end, {0.0f, 0.0f, -30.0f}), DrivingBot::kStopTolerance);
}

// The same scripted drive in two fresh worlds ends in the same place to the last bit.
TEST(DrivingBotDeterminismTest, SameRouteSameEnd) {
    // The scene lives only as long as one call, so the second run inherits nothing from the first;
    // the pair holds copies that outlive it.
    auto run = [] {
        VehicleScene scene;
        scene.Ground(600.0f);
        VehicleController& car = scene.Car();
        DrivingBot& bot = car.GetEntity().AddComponent<DrivingBot>();
        bot.SetRoute({{10.0f, 0.0f, 30.0f}, {-15.0f, 0.0f, 60.0f}, {0.0f, 0.0f, 90.0f}}, 40.0f);
        scene.Steps(12 * VehicleScene::kStepsPerSecond);
        return std::pair(car.GetTransform().Position(), car.Fuel());
    };
    const auto first = run();
    const auto second = run();
    // Exact comparison on purpose: a tolerance would hide small differences between the runs.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_GT(first.first.z, 30.0f);  // it did drive
}

TEST_F(DrivingBotTest, DisablingTheBotLetsGoOfTheCar) {
    VehicleController& car = Car();
    DrivingBot& bot = car.GetEntity().AddComponent<DrivingBot>();
    bot.SetRoute({{0.0f, 0.0f, 100.0f}}, 40.0f);
    Steps(50);
    EXPECT_GT(car.Input().throttle, 0.0f);
    // No step runs between this and the checks, so the input must be cleared within the call
    // itself.
    bot.SetEnabled(false);
    EXPECT_EQ(car.Input().throttle, 0.0f);
    EXPECT_EQ(car.Input().steer, 0.0f);
}

}  // namespace
