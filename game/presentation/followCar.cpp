/*
 * Copies the car's ground position and heading onto its own object every update, searching by tag
 * whenever it holds no car.
 */
#include "game/presentation/followCar.h"

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "packages/vehicle/CarBuilder.h"

namespace game {

void followCar::OnStart() {
    car = GetScene().FindWithTag(vehicle::CarBuilder::kCarTag);
}

void followCar::OnUpdate() {
    if (!car) car = GetScene().FindWithTag(vehicle::CarBuilder::kCarTag);
    if (!car) return;
    const engine::Transform& followed = car->GetTransform();
    engine::Transform& self = GetTransform();
    const engine::Vector3 carPosition = followed.Position();
    // The object's own height is read back, so a height set elsewhere is kept.
    self.SetPosition({carPosition.x, self.Position().y, carPosition.z});
    self.SetRotation(engine::Euler(0.0f, engine::EulerAngles(followed.Rotation()).y, 0.0f));
}

}  // namespace game
