#include "game/driving/MissionStartManager.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/driving/CarMissionHandler.h"
#include "game/driving/PassengerController.h"
#include "game/profile/StaticVar.h"
#include "packages/vehicle/CarBuilder.h"

namespace game {

void MissionStartManager::OnFixedUpdate() {
    ++step;
}

void MissionStartManager::OnTriggerStay(engine::Collider& other) {
    engine::Entity& collider = other.GetEntity();
    if (!collider.CompareTag(vehicle::CarBuilder::kCarTag)) return;
    StaticVar::activateMissionPath = true;  // on every contact, moving or not

    // The tagged object is the car's collider child; the root above it carries the body and handler.
    engine::Entity& car = collider.Parent() ? *collider.Parent() : collider;
    if (walkedCar == &car && walkedStep == step) return;
    walkedCar = car;
    walkedStep = step;

    auto* handler = car.GetComponent<CarMissionHandler>();
    PassengerController* passenger = PassengerController::instance.Get();
    if (!handler || !handler->PassengerPos || !passenger) return;
    const auto* body = car.GetComponent<engine::RigidBody>();
    const bool stopped = !body || glm::dot(body->Velocity(), body->Velocity()) < kStoppedSquaredSpeed;
    passenger->WalkToward(handler->PassengerPos->GetTransform(), stopped, stopped);
}

}  // namespace game
