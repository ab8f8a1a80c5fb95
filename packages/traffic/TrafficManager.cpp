/*
 * Keeps the car population around the target by pruning and refilling on every fixed step. Cars
 * too far off are destroyed first, so the count and the clearance test then work on what remains.
 * Free places are filled by sampling random waypoints until one passes the distance, view and
 * clearance tests. Nothing happens until both a network and a target are set, while the viewer is
 * optional.
 */
#include "packages/traffic/TrafficManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "packages/traffic/TrafficNetwork.h"
#include "packages/traffic/TrafficWaypoint.h"

namespace traffic {

// A zero seed becomes 1 because the xorshift in NextRandom would return 0 forever from a zero
// state. The default template captures copies of the car settings and layer, so it doesn't depend
// on this object.
TrafficManager::TrafficManager(const Settings& settings)
    : settings(settings), random(settings.seed == 0 ? 1u : settings.seed) {
    carTemplate = [car = settings.car, layer = settings.carLayer](engine::Scene& scene) -> engine::Entity& {
        return TrafficCar::Make(scene, car, layer);
    };
}

void TrafficManager::SetNetwork(TrafficNetwork* value) {
    network = value;
}

void TrafficManager::SetTarget(engine::Entity* value) {
    target = value;
    targetFrame = engine::Time::FrameCount();
    // Cars already driving are switched to the new body here; later ones receive it in SpawnAt.
    for (TrafficCar* car : Cars()) car->SetWatchedBody(TargetBody());
}

void TrafficManager::SetViewer(engine::Camera* value) {
    viewer = value;
}

engine::RigidBody* TrafficManager::TargetBody() const {
    return target ? target->GetComponent<engine::RigidBody>() : nullptr;
}

std::vector<TrafficCar*> TrafficManager::Cars() const {
    std::vector<TrafficCar*> live;
    for (const auto& car : cars) {
        if (car && !car->IsDestroying()) live.push_back(car.Get());
    }
    return live;
}

// A 32-bit xorshift: a non-zero state never becomes zero. From state 1 the steps give 8193, 8193
// and then 270369.
std::uint32_t TrafficManager::NextRandom() {
    random ^= random << 13;
    random ^= random >> 17;
    random ^= random << 5;
    return random;
}

void TrafficManager::OnFixedUpdate() {
    if (!network || !target) return;
    const engine::Vector3 centre = target->GetTransform().Position();
    RemoveFarCars(centre);
    if (viewer && engine::Time::FrameCount() <= targetFrame) return;  // the view is not the player's yet
    // The count is taken again after each spawn, so with 29 of 30 cars and two spawns allowed,
    // only one is added.
    for (int i = 0; i < settings.spawnsPerStep && CarCount() < settings.carCount; ++i) {
        TrafficWaypoint* at = FindSpawnPoint(centre);
        if (!at) break;
        SpawnAt(*at);
    }
}

void TrafficManager::RemoveFarCars(const engine::Vector3& centre) {
    // Dead references must go first, since the next pass dereferences every entry unchecked.
    std::erase_if(cars, [](const engine::Ref<TrafficCar>& car) { return !car || car->IsDestroying(); });
    std::erase_if(cars, [&](const engine::Ref<TrafficCar>& car) {
        const float distance = engine::Distance(car->GetTransform().Position(), centre);
        // A car stuck at the end of a lane goes as soon as nobody sees it go.
        const bool gone = distance > settings.removeDistance ||
                          (car->IsAtDeadEnd() && distance > settings.minSpawnDistance);
        if (gone) GetScene().Destroy(car->GetEntity());
        return gone;
    });
}

TrafficWaypoint* TrafficManager::FindSpawnPoint(const engine::Vector3& centre) {
    const auto& waypoints = network->Waypoints();
    // Also keeps the modulo below from dividing by zero.
    if (waypoints.empty()) return nullptr;
    for (int i = 0; i < settings.triesPerSpawn; ++i) {
        TrafficWaypoint* w = waypoints[NextRandom() % waypoints.size()].Get();
        // A waypoint with no next one would leave the new car at a dead end at once.
        if (!w || w->NextCount() == 0) continue;
        const engine::Vector3 at = w->Position();
        const float distance = engine::Distance(at, centre);
        if (distance < settings.minSpawnDistance || distance > settings.maxSpawnDistance) continue;
        // Its roof as well as its wheels: a car must not pop up in the view, even half hidden.
        const engine::Vector3 roof = at + engine::kVectorUp * settings.car.size.y;
        if (viewer && viewer->IsActiveAndEnabled() && (viewer->IsInView(at) || viewer->IsInView(roof)))
            continue;
        if (IsClear(at)) return w;
    }
    return nullptr;
}

bool TrafficManager::IsClear(const engine::Vector3& at) const {
    for (const auto& car : cars) {
        if (car && engine::Distance(car->GetTransform().Position(), at) < settings.spawnClearance)
            return false;
    }
    engine::PhysicsWorld* world = GetScene().FindSystem<engine::PhysicsWorld>();
    if (!world || settings.blockingLayers == 0) return true;
    // Half the box's diagonal covers the car at any heading: 1.8 x 1.5 x 4.5 m gives about 2.54 m,
    // to which the gap is added.
    const engine::Vector3 size = settings.car.size;
    const float margin = settings.car.minGap;
    // A bounding sphere: the car's heading is not known yet. Only bodies count; the ground and the
    // buildings beside the road are always near.
    const float radius = glm::length(size) * 0.5f + margin;
    for (engine::Collider* c : world->OverlapSphere(at + engine::kVectorUp * (size.y * 0.5f), radius,
                                                    settings.blockingLayers, engine::QueryTriggers::Ignore)) {
        if (c->AttachedRigidBody()) return false;
    }
    return true;
}

void TrafficManager::SpawnAt(TrafficWaypoint& waypoint) {
    engine::Entity& e =
        engine::Spawn(GetScene(), carTemplate, waypoint.Position(), engine::kQuaternionIdentity);
    TrafficCar* car = e.GetComponent<TrafficCar>();
    assert(car && "a traffic car template makes an entity with a TrafficCar");
    if (!car) {
        GetScene().Destroy(e);
        return;
    }
    car->SetSeed(NextRandom());
    car->SetWatchedBody(TargetBody());
    const float limit = waypoint.SpeedLimit() / 3.6f;  // m/s
    // The cap comes from the car's own settings, as a custom template may differ from the
    // manager's. A 50 km/h limit gives about 13.9 m/s, a closed waypoint 0.
    car->PlaceAt(waypoint, std::min(limit, car->GetSettings().maxSpeedKmh / 3.6f));
    // Recorded at once, so the next spawn of the same step counts this car and keeps clear of it.
    cars.emplace_back(*car);
}

}  // namespace traffic
