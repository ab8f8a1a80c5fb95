#pragma once
// The chase camera's distance and height of a driving scene, imposed on the vehicle camera every
// frame, whatever else may have changed them.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/vehicle/VehicleCamera.h"

namespace game {

class CustomCameraSetting final : public engine::Behaviour {
public:
    engine::Ref<vehicle::VehicleCamera> _vehicleCamera;
    float distance = 6.5f;  // m behind the car
    float height = 2.2f;    // m above it

    void OnUpdate() override;
};

}  // namespace game
