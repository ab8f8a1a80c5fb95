#pragma once
// A fuel station: a trigger zone where a vehicle that stands still gets the HUD's refuel menu, once
// per visit. Driving out closes the menu; two seconds later the station offers it again.
//
// The first vehicle inside is the station's target; another one coming in does not replace it, but
// any vehicle driving out clears it and closes the menu.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/driving/TriggerContacts.h"

namespace engine {
class Collider;
}

namespace vehicle {
class VehicleController;
}

namespace game {

class FuelStation final : public engine::Behaviour {
public:
    static constexpr float kStoppedSpeed = 1.0f;  // km/h on the controller's speed reading
    static constexpr float kRearmSeconds = 2.0f;  // after the vehicle has left

    engine::Ref<vehicle::VehicleController> targetVehicle;
    bool fuelMenuCheck = false;  // the menu has been offered during this visit

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    engine::Routine EnableFuelPanel(float t);

    TriggerContacts vehicleColliders;  // each counted as a part of its vehicle
    engine::RoutineId rearming = 0;
};

}  // namespace game
