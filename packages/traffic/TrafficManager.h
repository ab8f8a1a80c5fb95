#pragma once
// Keeps a set number of traffic cars around a target (the player's car): cars that drive too far
// away are taken off, and new ones are put on lane waypoints out of the player's sight (beyond a
// minimum distance, within a maximum, outside the view of the player's camera) where no other car
// is near. A few cars a step at most, so
// that filling up never stalls a frame.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "packages/traffic/TrafficCar.h"

namespace engine {
class Entity;
}

namespace traffic {

class TrafficNetwork;
class TrafficWaypoint;

struct TrafficManagerSettings {
    int carCount = 30;
    float minSpawnDistance = 120.0f;  // m from the target, and never in the viewer's view
    float maxSpawnDistance = 250.0f;  // m
    float removeDistance = 320.0f;    // m; beyond it a car is taken off
    float spawnClearance = 20.0f;     // m from a new car's centre to any other car's
    int spawnsPerStep = 2;
    int triesPerSpawn = 24;  // waypoints looked at for one car
    // Bodies on these layers (the player's car, trains) also keep a new car away.
    std::uint32_t blockingLayers = 0xFFFFFFFFu;
    std::uint32_t seed = 1;
    int carLayer = 0;
    TrafficCarSettings car;
};

class TrafficManager final : public engine::Behaviour {
public:
    using Settings = TrafficManagerSettings;

    TrafficManager() : TrafficManager(Settings{}) {}
    explicit TrafficManager(const Settings& settings);

    void SetNetwork(TrafficNetwork* value);
    // The player's car: cars are kept round it, and each keeps its distance to its body.
    void SetTarget(engine::Entity* value);
    // The camera the player looks through: no car is put where it would appear in its view. A camera
    // that follows the target is placed behind it in its first late update, so no car is put in the
    // frame in which the target is set (its view there is still the camera's old one).
    void SetViewer(engine::Camera* value);
    // What a new car is made from; the entity it makes must bear a TrafficCar. By default
    // TrafficCar::Make with the settings' car and layer.
    void SetCarTemplate(engine::Template make) { carTemplate = std::move(make); }

    const Settings& GetSettings() const { return settings; }
    // The live cars it keeps, in the order they came.
    std::vector<TrafficCar*> Cars() const;
    int CarCount() const { return int(Cars().size()); }

    void OnFixedUpdate() override;

private:
    std::uint32_t NextRandom();
    engine::RigidBody* TargetBody() const;
    void RemoveFarCars(const engine::Vector3& centre);
    // A waypoint where a new car may go, or null when none was found in the tries of one car.
    TrafficWaypoint* FindSpawnPoint(const engine::Vector3& centre);
    bool IsClear(const engine::Vector3& at) const;
    void SpawnAt(TrafficWaypoint& waypoint);

    Settings settings;
    engine::Ref<TrafficNetwork> network;
    engine::Ref<engine::Entity> target;
    engine::Ref<engine::Camera> viewer;
    engine::Template carTemplate;
    std::vector<engine::Ref<TrafficCar>> cars;
    std::uint32_t random;
    std::uint64_t targetFrame = 0;  // the frame in which the target was set
};

}  // namespace traffic
