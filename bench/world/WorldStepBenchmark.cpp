// One physics step of a driving scene as the player meets it: 40 traffic cars on a grid of two-way
// roads, 2 trains of a locomotive and 6 wagons going round their lines, 30 trigger volumes along
// roads and rails (crossings, toll booths, fuel stations), and the player's car driving in circles
// on the ground. Each frame of a 50 Hz clock runs exactly one physics step, with the traffic and
// train logic of that step. Goal: at most 400 microseconds a step on one core.
//
// Every run does the same work: the traffic's draws come from a fixed seed, and each repetition runs a
// fixed number of steps from a freshly built world (left to itself, the benchmark library picks the
// count from the time the first steps took, and the trigger events came out anywhere from 453 to 720).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/Train.h"
#include "packages/traffic/RoadLanes.h"
#include "packages/traffic/TrafficManager.h"
#include "packages/traffic/TrafficNetwork.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/CarModel.h"
#include "packages/vehicle/VehicleController.h"

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;  // s: one fixed step a frame

struct TriggerCount : engine::Behaviour {
    int events = 0;
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
};

void AddTrigger(engine::Scene& scene, const Vector3& at) {
    engine::Entity& e = scene.CreateEntity("trigger");
    e.GetTransform().SetPosition(at + Vector3(0.0f, 2.0f, 0.0f));
    e.AddComponent<engine::BoxCollider>(Vector3(10.0f, 4.0f, 6.0f)).SetTrigger(true);
    e.AddComponent<TriggerCount>();
}

std::vector<Vector3> Circle(float radius, int points) {
    std::vector<Vector3> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * engine::kPi * float(i) / float(points);
        out.push_back({radius * std::sin(a), 0.0f, radius * std::cos(a)});
    }
    return out;
}

struct World {
    std::unique_ptr<engine::Engine> engine =
        std::make_unique<engine::Engine>(std::make_unique<engine::FixedClock>(kStep));
    traffic::TrafficManager* manager = nullptr;

    World() {
        engine::Scene& scene = engine->GetScene();
        scene.System<engine::PhysicsWorld>();
        engine::Entity& ground = scene.CreateEntity("ground");
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>(Vector3(2000.0f, 1.0f, 2000.0f));

        // A grid of 5 by 5 two-way streets 200 m apart, one lane each way.
        auto& network = scene.CreateEntity("traffic lanes").AddComponent<traffic::TrafficNetwork>();
        for (int i = 0; i < 5; ++i) {
            const float at = -400.0f + 200.0f * float(i);
            for (int j = 0; j < 4; ++j) {
                const float from = -400.0f + 200.0f * float(j) + 6.0f, to = from + 188.0f;
                for (const auto& lane : traffic::LeftHandLanes({{at, 0, from}, {at, 0, to}}, 8.0f, 1)) {
                    network.AddLane(lane, 50.0f);
                }
                for (const auto& lane : traffic::LeftHandLanes({{from, 0, at}, {to, 0, at}}, 8.0f, 1)) {
                    network.AddLane(lane, 50.0f);
                }
            }
        }
        network.ConnectEnds(14.0f);

        // The player's car, driving round and round.
        engine::Entity& player = vehicle::CarBuilder::Build(scene, vehicle::CarModel{});
        player.GetTransform().SetPosition({100.0f, 0.6f, 100.0f});
        auto* controller = player.GetComponent<vehicle::VehicleController>();
        controller->Input().throttle = 0.4f;
        controller->Input().steer = 0.6f;

        traffic::TrafficManagerSettings settings;
        settings.seed = 20240611;
        settings.carCount = 40;
        settings.minSpawnDistance = 30.0f;
        settings.maxSpawnDistance = 500.0f;
        settings.removeDistance = 700.0f;
        manager = &scene.CreateEntity("traffic").AddComponent<traffic::TrafficManager>(settings);
        manager->SetNetwork(&network);
        manager->SetTarget(&player);

        // Two lines round the city, each with a train that never stops.
        for (float radius : {300.0f, 500.0f}) {
            auto& track =
                scene.CreateEntity("line").AddComponent<railway::RailTrack>(Circle(radius, 48), true);
            railway::TrainSettings train;
            train.loop = true;
            train.speed = 20.0f;
            train.wagonCount = 6;
            railway::Train::Make(scene, track, train).GetComponent<railway::Train>()->SetHeadDistance(200.0f);
            // 15 triggers along each line: level crossings and the like.
            for (int i = 0; i < 15; ++i)
                AddTrigger(scene, track.Path().Sample(track.Length() * float(i) / 15.0f).position);
        }
        // Let the traffic fill up and everything settle into its rhythm.
        for (int i = 0; i < 500; ++i) engine->Frame();
    }
};

void BM_WorldStep(benchmark::State& state) {
    World world;
    for (auto _ : state) world.engine->Frame();
    // What the steps did: the traffic was on the move and the triggers saw things go by.
    double speed = 0.0;
    for (const traffic::TrafficCar* car : world.manager->Cars()) speed += car->SpeedKmh();
    int events = 0;
    for (const TriggerCount* t : world.engine->GetScene().FindObjectsOfType<TriggerCount>())
        events += t->events;
    state.counters["traffic cars"] = double(world.manager->CarCount());
    state.counters["mean traffic km/h"] = speed / double(std::max(world.manager->CarCount(), 1));
    state.counters["trigger events"] = double(events);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldStep)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
