#include "game/driving/FuelStation.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/driving/GameSceneUI.h"
#include "packages/vehicle/VehicleController.h"

namespace game {
namespace {

// Inactive parents count: the exit of a car that was switched off arrives after it went inactive.
vehicle::VehicleController* VehicleOf(const engine::Collider& collider) {
    return collider.GetEntity().GetComponentInParent<vehicle::VehicleController>(true);
}

}  // namespace

void FuelStation::OnTriggerEnter(engine::Collider& other) {
    if (vehicle::VehicleController* vehicle = VehicleOf(other)) vehicleColliders.Add(other, vehicle);
}

void FuelStation::OnTriggerStay(engine::Collider& other) {
    vehicle::VehicleController* vehicle = VehicleOf(other);
    if (vehicle) vehicleColliders.Add(other, vehicle);  // one that came in while this was switched off
    if (!targetVehicle && vehicle) targetVehicle = vehicle;
    vehicle::VehicleController* target = targetVehicle.Get();
    if (target && target->Speed() <= kStoppedSpeed && !fuelMenuCheck) {
        fuelMenuCheck = true;
        if (GameSceneUI* hud = GameSceneUI::Instance.Get()) hud->OpenRefuelMenu();
    }
}

void FuelStation::OnTriggerExit(engine::Collider& other) {
    vehicle::VehicleController* vehicle = VehicleOf(other);
    if (!vehicle) return;
    vehicleColliders.Remove(other);
    // A vehicle has driven out when its last box has: a car standing half out of the station is
    // still in it and must not be offered the menu again.
    if (vehicleColliders.Holds(vehicle)) return;
    targetVehicle.Reset();
    if (GameSceneUI* hud = GameSceneUI::Instance.Get()) hud->CloseRefuelMenu();
    // The two seconds count from the last time a vehicle left: an earlier timer still running would
    // re-arm the station under a car that came back and has had its menu already.
    StopRoutine(rearming);
    rearming = StartRoutine(EnableFuelPanel(kRearmSeconds));
}

void FuelStation::OnDisable() {
    // A switched-off trigger reports no exits; the colliders inside are seen afresh when it is back.
    vehicleColliders.Clear();
}

engine::Routine FuelStation::EnableFuelPanel(float t) {
    co_await engine::Wait(t);
    rearming = 0;
    fuelMenuCheck = false;
}

}  // namespace game
