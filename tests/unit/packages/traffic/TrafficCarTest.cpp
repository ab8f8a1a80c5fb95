#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/math/Rotation.h"
#include "engine/physics/RigidBody.h"

#include "packages/traffic/TrafficCar.h"
#include "tests/unit/packages/traffic/TrafficScene.h"

namespace {

using safar::testing::TrafficScene;
using traffic::TrafficCar;
using traffic::TrafficWaypoint;

constexpr float kKmh = 1.0f / 3.6f;  // m/s per km/h

// ---- Speed limits ----

struct LimitCase {
    const char* name;
    float limitKmh;
    float maxSpeedKmh;
    float expectedKmh;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class TrafficCarLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TrafficCarLimit, DrivesAtTheLimitOfTheWaypointAhead) {
    const LimitCase& c = GetParam();
    TrafficScene scene;
    auto& lane = scene.StraightLane(0.0f, 2000.0f, c.limitKmh);
    traffic::TrafficCarSettings settings;
    settings.maxSpeedKmh = c.maxSpeedKmh;
    TrafficCar& car = scene.Car(*lane.First(), 0.0f, settings);

    scene.StepSeconds(20.0f);  // from standing: up to speed well within this
    EXPECT_NEAR(car.SpeedKmh(), c.expectedKmh, 0.01f);
    // It truly moves that fast, not only says so.
    const float before = car.GetTransform().Position().z;
    scene.StepSeconds(5.0f);
    EXPECT_NEAR(car.GetTransform().Position().z - before, c.expectedKmh * kKmh * 5.0f, 0.05f);
    EXPECT_NEAR(car.GetTransform().Position().x, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Limits, TrafficCarLimit,
                         ::testing::Values(LimitCase{"Town30", 30.0f, 90.0f, 30.0f},
                                           LimitCase{"Road50", 50.0f, 90.0f, 50.0f},
                                           LimitCase{"Highway80", 80.0f, 90.0f, 80.0f},
                                           LimitCase{"OwnTopSpeedBelowTheLimit", 120.0f, 70.0f, 70.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrafficCar, SlowsToALowerLimitBeforeDrivingTowardIt) {
    TrafficScene scene;
    auto& fast = scene.StraightLane(0.0f, 300.0f, 80.0f);
    auto& slow = scene.StraightLane(310.0f, 800.0f, 30.0f);
    traffic::TrafficNetwork::Connect(fast, slow);
    TrafficCar& car = scene.Car(*fast.First(), 80.0f * kKmh);

    // Once it passes z = 300 it drives toward the first 30 km/h waypoint.
    float worstPast300 = 0.0f;
    while (car.GetTransform().Position().z < 500.0f) {
        scene.Steps(1);
        if (car.GetTransform().Position().z >= 300.0f) worstPast300 = std::max(worstPast300, car.SpeedKmh());
    }
    EXPECT_LE(worstPast300, 30.0f + 0.5f);
    EXPECT_NEAR(car.SpeedKmh(), 30.0f, 0.01f);
}

// ---- A closed waypoint ----

struct StopCase {
    const char* name;
    float closeWhenCentreAt;  // m along the lane; the closed waypoint is at 200 m
    float lowestStandingFront;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class TrafficCarStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(TrafficCarStop, StopsBeforeAWaypointAtLimitZeroAndGoesOnWhenItIsRestored) {
    const StopCase& c = GetParam();
    TrafficScene scene;
    auto& lane = scene.StraightLane(0.0f, 1000.0f, 50.0f);
    TrafficWaypoint& crossing = TrafficScene::At(lane, 200.0f);
    TrafficCar& car = scene.Car(*lane.First(), 50.0f * kKmh);

    while (car.GetTransform().Position().z < c.closeWhenCentreAt) scene.Steps(1);
    const float saved = crossing.SpeedLimit();
    crossing.SetSpeedLimit(0.0f);
    float furthestFront = -1.0f;
    for (int i = 0; i < int(25.0f / TrafficScene::kStep); ++i) {
        scene.Steps(1);
        furthestFront = std::max(furthestFront, TrafficScene::Front(car));
    }
    EXPECT_LE(furthestFront, 200.0f + 1e-3f);
    EXPECT_GE(TrafficScene::Front(car), c.lowestStandingFront);
    EXPECT_EQ(car.Speed(), 0.0f);
    EXPECT_EQ(car.Target(), &crossing);

    crossing.SetSpeedLimit(saved);
    scene.StepSeconds(15.0f);
    EXPECT_GT(car.GetTransform().Position().z, 250.0f);
    EXPECT_NEAR(car.SpeedKmh(), 50.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Closing, TrafficCarStop,
                         ::testing::Values(
                             // Far off: it brakes in time and stands a little short, as a driver would.
                             StopCase{"FarAhead", 10.0f, 200.0f - 1.0f - 0.5f},
                             // Too close to stop in comfort: it still never runs over the waypoint.
                             StopCase{"JustAhead", 196.0f, 198.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Keeping the gap ----

// Where a point lies along a closed polyline (m from its first point).
float AlongRing(const std::vector<engine::Vector3>& ring, const engine::Vector3& p, float& perimeter) {
    float best = 1e30f, bestAlong = 0.0f, along = 0.0f;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const engine::Vector3 a = ring[i], b = ring[(i + 1) % ring.size()];
        const float length = glm::length(b - a);
        const float f = std::clamp(glm::dot(p - a, b - a) / (length * length), 0.0f, 1.0f);
        const float d = glm::length(a + (b - a) * f - p);
        if (d < best) {
            best = d;
            bestAlong = along + f * length;
        }
        along += length;
    }
    perimeter = along;
    return bestAlong;
}

TEST(TrafficCar, KeepsItsGapToASlowerCarAheadOnTheSameLaneThroughStopsAndCorners) {
    TrafficScene scene;
    const std::vector<engine::Vector3> ring{{0, 0, 0}, {0, 0, 200}, {200, 0, 200}, {200, 0, 0}};
    auto& lane = *scene.Network().AddLane({ring[0], ring[1], ring[2], ring[3], ring[0]}, 60.0f);
    // The ring closes on itself: its last waypoint stands where the first does.
    traffic::TrafficNetwork::Connect(lane, lane);
    traffic::TrafficCarSettings slow;
    slow.maxSpeedKmh = 30.0f;
    TrafficCar& leader = scene.Car(TrafficScene::At(lane, 40.0f), 0.0f, slow);
    TrafficCar& follower = scene.Car(*lane.First(), 60.0f * kKmh);
    TrafficWaypoint& light = TrafficScene::At(lane, 150.0f);

    float smallestGap = 1e30f;
    for (int second = 0; second < 300; ++second) {
        // Closed from 10 s to 18 s of every 24: the leader meets it closed on its first laps
        // (it comes by 13 s after the start and every 96 s after) and both cars queue before it.
        light.SetSpeedLimit(second % 24 >= 10 && second % 24 < 18 ? 0.0f : 60.0f);
        for (int i = 0; i < 50; ++i) {
            scene.Steps(1);
            float perimeter = 0.0f;
            const float ahead = AlongRing(ring, leader.GetTransform().Position(), perimeter);
            const float behind = AlongRing(ring, follower.GetTransform().Position(), perimeter);
            const float centres = std::fmod(ahead - behind + perimeter, perimeter);
            smallestGap = std::min(smallestGap, centres - (leader.Length() + follower.Length()) * 0.5f);
        }
    }
    const float minGap = traffic::TrafficCarSettings{}.minGap;
    EXPECT_GE(smallestGap, minGap - 0.01f);
    // It did catch up and queue: the gap was tested, not merely never approached.
    EXPECT_LE(smallestGap, minGap + 0.5f);
}

TEST(TrafficCar, CarsFromTwoLanesMergeOneAfterTheOtherWithoutOverlapping) {
    TrafficScene scene;
    auto& main = scene.StraightLane(0.0f, 100.0f, 50.0f);
    // 100 m long as well, so that the two cars come to the merge side by side.
    auto& side = *scene.Network().AddLane({{-60.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 100.0f}}, 50.0f);
    auto& after = scene.StraightLane(110.0f, 600.0f, 50.0f);
    traffic::TrafficNetwork::Connect(main, after);
    traffic::TrafficNetwork::Connect(side, after);
    TrafficCar& a = scene.Car(*main.First(), 50.0f * kKmh);
    TrafficCar& b = scene.Car(*side.First(), 50.0f * kKmh);

    float closest = 1e30f;
    for (int i = 0; i < int(40.0f / TrafficScene::kStep); ++i) {
        scene.Steps(1);
        closest = std::min(closest, glm::length(a.GetTransform().Position() - b.GetTransform().Position()));
    }
    // Both end on the one lane, a car length and a gap apart at least.
    EXPECT_NEAR(a.GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(b.GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_GE(closest, a.Length());
}

TEST(TrafficCar, WaitsBehindABodyStandingOnItsLaneAndGoesOnWhenItIsGone) {
    TrafficScene scene;
    auto& lane = scene.StraightLane(0.0f, 500.0f, 50.0f);
    // The player's car, say, stopped across the lane; its back at z = 120.
    engine::Entity& blocker = scene.Make("blocker");
    blocker.GetTransform().SetPosition({0.0f, 0.75f, 122.0f});
    blocker.AddComponent<engine::RigidBody>().SetKinematic(true);
    blocker.AddComponent<engine::BoxCollider>(engine::Vector3(2.0f, 1.5f, 4.0f));
    TrafficCar& car = scene.Car(*lane.First(), 50.0f * kKmh);

    scene.StepSeconds(20.0f);
    const float minGap = traffic::TrafficCarSettings{}.minGap;
    EXPECT_EQ(car.Speed(), 0.0f);
    EXPECT_GE(120.0f - TrafficScene::Front(car), minGap - 0.01f);
    EXPECT_LE(120.0f - TrafficScene::Front(car), minGap + 0.5f);

    blocker.SetActive(false);
    scene.StepSeconds(10.0f);
    EXPECT_GT(car.GetTransform().Position().z, 150.0f);
}

// A player's car standing with its brakes on where a traffic car comes up behind it: the traffic car
// stops short of it and never moves it, wherever on or beside the lane it stands.
struct StoppedPlayerCase {
    const char* name;
    float side;     // m the player's car stands to the right of the lane's middle
    float turn;     // degrees the lane turns right, 20 m before the player's car
    float heading;  // degrees the player's car is turned from the lane's direction
};

void PrintTo(const StoppedPlayerCase& c, std::ostream* os) {
    *os << c.name;
}

class TrafficCarBehindAPlayer : public ::testing::TestWithParam<StoppedPlayerCase> {};

TEST_P(TrafficCarBehindAPlayer, StopsAtItsGapAndNeverPushesIt) {
    const StoppedPlayerCase c = GetParam();
    TrafficScene scene;
    // Straight along +z to the bend at z = 100, then turned right by c.turn.
    const float turn = c.turn * 3.14159265f / 180.0f;
    const engine::Vector3 bend{0.0f, 0.0f, 100.0f};
    const engine::Vector3 along{std::sin(turn), 0.0f, std::cos(turn)};
    auto& lane = *scene.Network().AddLane({{0.0f, 0.0f, -20.0f}, bend, bend + along * 200.0f}, 50.0f);
    const engine::Vector3 right{along.z, 0.0f, -along.x};
    const engine::Vector3 at = bend + along * 20.0f + right * c.side;

    engine::RigidBody& body = scene.StandingPlayerCar(at, c.heading + c.turn);
    const engine::Transform& player = body.GetEntity().GetTransform();
    const engine::Vector3 standing = player.Position();

    TrafficCar& car = scene.Car(*lane.First(), 50.0f * kKmh);
    car.SetWatchedBody(&body);
    float moved = 0.0f;
    for (int i = 0; i < 20 * 50; ++i) {
        scene.Steps(1);
        moved = std::max(moved, glm::length(player.Position() - standing));
    }
    EXPECT_LT(moved, 0.02f);
    EXPECT_EQ(car.Speed(), 0.0f);
    // It stands behind the player's car, not beside or past it.
    const float behind = glm::dot(at - car.GetTransform().Position(), along);
    EXPECT_GT(behind, (car.Length() + 4.2f) * 0.5f + traffic::TrafficCarSettings{}.minGap * 0.5f);
    EXPECT_LT(behind, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Standing, TrafficCarBehindAPlayer,
                         ::testing::Values(StoppedPlayerCase{"OnTheLane", 0.0f, 0.0f, 0.0f},
                                           StoppedPlayerCase{"HalfOffTheLane", 1.4f, 0.0f, 0.0f},
                                           StoppedPlayerCase{"SkewedAcrossIt", -0.8f, 0.0f, 30.0f},
                                           StoppedPlayerCase{"PastABend", 0.0f, 40.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<StoppedPlayerCase>& info) {
                             return info.param.name;
                         });

// A player's car standing in a traffic car's way and facing it, so that each stands in the other's
// way (a meeting in a junction, or the player on the wrong side of the road): after waiting for a
// while the traffic car steers round it, never touching it, and goes back to its lane past it.
struct FacingPlayerCase {
    const char* name;
    float side;     // m the player's car stands to the right of the lane's middle
    float heading;  // degrees the player's car is turned from facing the traffic head-on
};

void PrintTo(const FacingPlayerCase& c, std::ostream* os) {
    *os << c.name;
}

class TrafficCarFacingAPlayer : public ::testing::TestWithParam<FacingPlayerCase> {};

TEST_P(TrafficCarFacingAPlayer, WaitsThenSteersRoundItWithoutTouchingItAndGoesBackToItsLane) {
    const FacingPlayerCase c = GetParam();
    TrafficScene scene;
    auto& lane = scene.StraightLane(-20.0f, 300.0f, 50.0f);
    constexpr float kPlayerZ = 80.0f;
    engine::RigidBody& body = scene.StandingPlayerCar({c.side, 0.0f, kPlayerZ}, 180.0f + c.heading);
    const engine::Transform& player = body.GetEntity().GetTransform();
    const engine::Vector3 standing = player.Position();

    TrafficCar& car = scene.Car(*lane.First(), 50.0f * kKmh);
    car.SetWatchedBody(&body);
    const float patience = traffic::TrafficCarSettings{}.patience;
    float moved = 0.0f, waited = 0.0f;
    for (int i = 0; i < 45 * 50 && car.GetTransform().Position().z < kPlayerZ + 20.0f; ++i) {
        scene.Steps(1);
        moved = std::max(moved, glm::length(player.Position() - standing));
        if (car.Speed() == 0.0f) waited += TrafficScene::kStep;
    }
    EXPECT_GT(car.GetTransform().Position().z, kPlayerZ + 20.0f) << "it never got past";
    EXPECT_LT(moved, 0.02f) << "it touched the player's car";
    EXPECT_GE(waited, patience - 0.1f) << "it gave the player no time to move off";
    scene.StepSeconds(5.0f);
    EXPECT_NEAR(car.GetTransform().Position().x, 0.0f, 1e-3f) << "back on its lane";
    EXPECT_GT(car.Speed(), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Facing, TrafficCarFacingAPlayer,
                         ::testing::Values(FacingPlayerCase{"HeadOnInTheLane", 0.0f, 0.0f},
                                           FacingPlayerCase{"HalfOffToTheRight", 1.2f, 0.0f},
                                           FacingPlayerCase{"HalfOffToTheLeft", -1.2f, 0.0f},
                                           FacingPlayerCase{"TurnedAQuarterAside", 0.5f, 15.0f}),
                         [](const ::testing::TestParamInfo<FacingPlayerCase>& info) {
                             return info.param.name;
                         });

// ---- Forks ----

TEST(TrafficCar, PicksTheSameBranchForTheSameSeedAndBothBranchesOverSeeds) {
    std::set<int> branches;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        int taken[2] = {-1, -1};
        for (int run = 0; run < 2; ++run) {
            TrafficScene scene;
            auto& stem = scene.StraightLane(0.0f, 50.0f, 50.0f);
            auto& left = *scene.Network().AddLane({{-5.0f, 0.0f, 60.0f}, {-50.0f, 0.0f, 100.0f}}, 50.0f);
            auto& right = *scene.Network().AddLane({{5.0f, 0.0f, 60.0f}, {50.0f, 0.0f, 100.0f}}, 50.0f);
            traffic::TrafficNetwork::Connect(stem, left);
            traffic::TrafficNetwork::Connect(stem, right);
            traffic::TrafficCarSettings settings;
            settings.seed = seed;
            TrafficCar& car = scene.Car(*stem.First(), 50.0f * kKmh, settings);
            scene.StepSeconds(10.0f);
            taken[run] = car.GetTransform().Position().x < 0.0f ? 0 : 1;
        }
        EXPECT_EQ(taken[0], taken[1]) << "seed " << seed;
        branches.insert(taken[0]);
    }
    EXPECT_EQ(branches.size(), 2u);
}

TEST(TrafficCar, StandsAtTheEndOfALaneThatLeadsNowhere) {
    TrafficScene scene;
    auto& lane = scene.StraightLane(0.0f, 60.0f, 50.0f);
    TrafficCar& car = scene.Car(*lane.First(), 50.0f * kKmh);
    scene.StepSeconds(15.0f);
    EXPECT_TRUE(car.IsAtDeadEnd());
    EXPECT_NEAR(car.GetTransform().Position().z, 60.0f, 1e-3f);
    EXPECT_EQ(car.Speed(), 0.0f);
}

}  // namespace
