#pragma once
// A scene with a traffic network and a physics step counter, for the traffic tests.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficLane.h"
#include "packages/traffic/TrafficNetwork.h"
#include "packages/traffic/TrafficWaypoint.h"
#include "tests/support/SceneTestContext.h"

namespace safar::testing {

// Its OnFixedUpdate runs before the cars' of the same step (it was made first).
struct StepCounter : engine::Behaviour {
    int steps = 0;
    void OnFixedUpdate() override { ++steps; }
};

class TrafficScene : public SceneTestContext {
public:
    static constexpr float kStep = 0.02f;  // s

    TrafficScene()
        : clock(Make("clock").AddComponent<StepCounter>()),
          network(Make("network").AddComponent<traffic::TrafficNetwork>()) {
        Scene().System<engine::PhysicsWorld>();
    }

    traffic::TrafficNetwork& Network() { return network; }
    int Steps() const { return clock.steps; }
    // Runs frames until count more physics steps have run.
    void Steps(int count) {
        const int until = clock.steps + count;
        while (clock.steps < until) Frames(1);
    }
    void StepSeconds(float seconds) { Steps(int(seconds / kStep + 0.5f)); }

    // A straight lane along +z from z = from to z = to at x = 0, waypoints 10 m apart.
    traffic::TrafficLane& StraightLane(float from, float to, float limitKmh) {
        return *network.AddLane({{0.0f, 0.0f, from}, {0.0f, 0.0f, to}}, limitKmh);
    }

    traffic::TrafficCar& Car(traffic::TrafficWaypoint& at, float speed,
                             const traffic::TrafficCarSettings& settings = {}) {
        auto& car = *traffic::TrafficCar::Make(Scene(), settings).GetComponent<traffic::TrafficCar>();
        car.PlaceAt(at, speed);
        return car;
    }

    // The waypoint of the lane at z (the lanes of StraightLane have one every 10 m).
    static traffic::TrafficWaypoint& At(const traffic::TrafficLane& lane, float z) {
        for (const auto& w : lane.Waypoints()) {
            if (std::abs(w->Position().z - z) < 0.01f) return *w;
        }
        std::abort();
    }

    // Ground under the lanes and a player's car on it, standing at at (on the ground) turned heading
    // degrees from +z, settled on the ground for a second.
    engine::RigidBody& StandingPlayerCar(const engine::Vector3& at, float heading) {
        engine::Entity& ground = Make("ground");
        ground.AddComponent<engine::BoxCollider>(engine::Vector3(600.0f, 2.0f, 600.0f));
        ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
        engine::Entity& player = Make("player");
        player.GetTransform().SetPositionAndRotation(at + engine::Vector3(0.0f, 0.75f, 0.0f),
                                                     engine::Euler(0.0f, heading, 0.0f));
        auto& body = player.AddComponent<engine::RigidBody>();
        body.SetMass(1200.0f);
        player.AddComponent<engine::BoxCollider>(engine::Vector3(1.8f, 1.5f, 4.2f));
        StepSeconds(1.0f);
        return body;
    }

    static float Front(const traffic::TrafficCar& car) {
        return (car.GetTransform().Position() + car.GetTransform().Forward() * (car.Length() * 0.5f)).z;
    }

private:
    StepCounter& clock;
    traffic::TrafficNetwork& network;
};

}  // namespace safar::testing
