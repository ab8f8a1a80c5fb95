#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "packages/traffic/RoadLanes.h"
#include "packages/traffic/TrafficManager.h"
#include "tests/unit/packages/traffic/TrafficScene.h"

namespace {

using safar::testing::TrafficScene;
using traffic::TrafficCar;
using traffic::TrafficManager;

traffic::TrafficManagerSettings FewCars() {
    traffic::TrafficManagerSettings settings;
    settings.carCount = 12;
    settings.minSpawnDistance = 100.0f;
    settings.maxSpawnDistance = 250.0f;
    settings.removeDistance = 300.0f;
    settings.spawnClearance = 20.0f;
    return settings;
}

TEST(TrafficManager, HoldsItsCountAroundAMovingTargetAndSpawnsOnlyOutOfSightAndClear) {
    TrafficScene scene;
    // A long two-way road along z.
    for (const auto& lane : traffic::LeftHandLanes({{0, 0, -500}, {0, 0, 4000}}, 8.0f, 1)) {
        scene.Network().AddLane(lane, 50.0f);
    }
    engine::Entity& player = scene.Make("player");
    const traffic::TrafficManagerSettings settings = FewCars();
    auto& manager = scene.Make("traffic").AddComponent<TrafficManager>(settings);
    manager.SetNetwork(&scene.Network());
    manager.SetTarget(&player);

    // Handles, not pointers: a new car may take the memory of one that went.
    std::vector<engine::Ref<TrafficCar>> seen;
    int shortSteps = 0;
    const float playerSpeed = 25.0f;  // m/s, faster than the traffic: cars fall behind and go
    for (int step = 0; step < int(100.0f / TrafficScene::kStep); ++step) {
        player.GetTransform().Translate({0.0f, 0.0f, playerSpeed * TrafficScene::kStep});
        scene.Steps(1);
        const engine::Vector3 centre = player.GetTransform().Position();
        const std::vector<TrafficCar*> cars = manager.Cars();
        for (TrafficCar* car : cars) {
            const engine::Vector3 at = car->GetTransform().Position();
            const float distance = glm::length(at - centre);
            EXPECT_LE(distance, settings.removeDistance + 1.0f);
            if (std::none_of(seen.begin(), seen.end(),
                             [&](const auto& known) { return known.Get() == car; })) {
                seen.emplace_back(*car);
                // Made this step: out of sight, within reach, and clear of every other car.
                EXPECT_GE(distance, settings.minSpawnDistance - playerSpeed * TrafficScene::kStep);
                EXPECT_LE(distance, settings.maxSpawnDistance + playerSpeed * TrafficScene::kStep);
                for (TrafficCar* other : cars) {
                    if (other != car) {
                        EXPECT_GE(glm::length(other->GetTransform().Position() - at), 19.0f);
                    }
                }
            }
        }
        if (step > 50 && int(cars.size()) < settings.carCount) ++shortSteps;
        EXPECT_LE(int(cars.size()), settings.carCount);
    }
    EXPECT_EQ(manager.CarCount(), settings.carCount);
    // A removed car is replaced within a step or two.
    EXPECT_LE(shortSteps, 60);
    // The player outran them all several times over: cars went and came.
    EXPECT_GT(seen.size(), std::size_t(3 * settings.carCount));
}

TEST(TrafficManager, NeverPutsACarWhereABodyStands) {
    TrafficScene scene;
    // One lane, of which only the waypoints from 100 m to 250 m lie in reach.
    scene.StraightLane(-1000.0f, 1000.0f, 50.0f);
    engine::Entity& player = scene.Make("player");
    // A bus parked across that whole stretch of the lane.
    engine::Entity& bus = scene.Make("bus");
    bus.GetTransform().SetPosition({0.0f, 1.0f, 175.0f});
    bus.AddComponent<engine::RigidBody>().SetKinematic(true);
    bus.AddComponent<engine::BoxCollider>(engine::Vector3(3.0f, 2.0f, 170.0f));
    traffic::TrafficManagerSettings settings = FewCars();
    settings.maxSpawnDistance = 250.0f;
    auto& manager = scene.Make("traffic").AddComponent<TrafficManager>(settings);
    manager.SetNetwork(&scene.Network());
    manager.SetTarget(&player);
    // Waypoints behind the player (-250 m to -100 m) are free: cars go there only.
    scene.StepSeconds(2.0f);
    ASSERT_GT(manager.CarCount(), 0);
    for (TrafficCar* car : manager.Cars()) EXPECT_LT(car->GetTransform().Position().z, 0.0f);
}

TEST(TrafficManager, PutsNoCarInThePlayersViewAndMakesEveryCarWatchThePlayersCar) {
    TrafficScene scene;
    // Lanes on all four sides of the player, so that some waypoints in reach lie in the view.
    for (const auto& lane : traffic::LeftHandLanes({{0, 0, -400}, {0, 0, 400}}, 8.0f, 1))
        scene.Network().AddLane(lane, 50.0f);
    for (const auto& lane : traffic::LeftHandLanes({{-400, 0, 0}, {400, 0, 0}}, 8.0f, 1))
        scene.Network().AddLane(lane, 50.0f);
    // Standing half across the lane that runs along +z (on the road's left, at x = -2).
    engine::Entity& player = scene.Make("player");
    player.GetTransform().SetPosition({-0.6f, 0.75f, 0.0f});
    player.AddComponent<engine::RigidBody>().SetKinematic(true);
    player.AddComponent<engine::BoxCollider>(engine::Vector3(1.8f, 1.5f, 4.2f));
    // The chase camera behind the player, looking ahead along +z.
    engine::Entity& eye = scene.Make("camera");
    eye.GetTransform().SetPosition({0.0f, 3.0f, -8.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    auto& manager = scene.Make("traffic").AddComponent<TrafficManager>(FewCars());
    manager.SetNetwork(&scene.Network());
    manager.SetViewer(&camera);
    manager.SetTarget(&player);

    std::vector<engine::Ref<TrafficCar>> seen;
    for (int step = 0; step < 200; ++step) {
        scene.Steps(1);
        for (TrafficCar* car : manager.Cars()) {
            if (std::any_of(seen.begin(), seen.end(), [&](const auto& known) { return known.Get() == car; }))
                continue;
            seen.emplace_back(*car);
            EXPECT_FALSE(camera.IsInView(car->GetTransform().Position()));
            EXPECT_GE(glm::length(car->GetTransform().Position() - player.GetTransform().Position()), 60.0f);
        }
    }
    ASSERT_GE(seen.size(), 8u);  // the sides and the back filled up all the same
    // A car of its making comes up that lane behind the player's car, which its ray ahead down the
    // lane's middle misses: it stops behind it all the same.
    TrafficCar& behind = *manager.Cars().front();
    traffic::TrafficWaypoint* start = scene.Network().Nearest({-2.0f, 0.0f, -40.0f});
    ASSERT_NE(start, nullptr);
    behind.PlaceAt(*start, 10.0f);
    scene.Steps(10 * 50);
    EXPECT_EQ(behind.Speed(), 0.0f);
    EXPECT_LT(behind.GetTransform().Position().z, -2.1f - behind.Length() * 0.5f);
}

}  // namespace
