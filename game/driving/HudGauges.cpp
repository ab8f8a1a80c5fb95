#include "game/driving/HudGauges.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RefControls.h"
#include "packages/vehicle/Gearbox.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {
namespace {

long Whole(float value) {
    return std::isfinite(value) ? std::lround(std::max(0.0f, value)) : 0L;
}

float Share(float amount, float capacity) {
    return capacity > 0.0f ? std::clamp(amount / capacity, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

std::string HudGauges::SpeedText(float kmh) {
    return std::to_string(Whole(kmh)) + " km/h";
}

std::string HudGauges::FuelText(float litres, float capacity) {
    return std::to_string(Whole(litres)) + " / " + std::to_string(Whole(capacity)) + " L";
}

std::string HudGauges::GearText(int gear) {
    if (gear == vehicle::Gearbox::kReverse) return "GEAR R";
    if (gear <= 0) return "GEAR N";
    return "GEAR " + std::to_string(gear);
}

void HudGauges::OnUpdate() {
    const vehicle::VehicleController* car = vehicle::VehicleSpawner::PlayerVehicle().Get();
    if (!car) return;
    // Along the car's own axis, as a speedometer driven from the wheels reads: the body's whole
    // speed also holds the upward step the springs give back against gravity, 0.7 km/h at rest.
    engine::SetText(speedText, SpeedText(std::fabs(car->ForwardSpeed())));
    const bool manual = car->IsSemiAutomatic();
    if (gear && gear->ActiveSelf() != manual) gear->SetActive(manual);
    if (manual) engine::SetText(gearText, GearText(car->Gear()));
    if (engine::Image* bar = fuelBar.Get()) bar->SetFillAmount(Share(car->Fuel(), car->FuelCapacity()));
    engine::SetText(fuelText, FuelText(car->Fuel(), car->FuelCapacity()));
    if (engine::Image* bar = nitroBar.Get()) bar->SetFillAmount(Share(car->Nitro(), car->NitroCapacity()));
}

}  // namespace game
