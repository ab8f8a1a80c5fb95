#pragma once
// Brings the stored settings to the vehicle package's objects of a driving scene at the moments they
// start, so that a setting changed in a menu takes effect in the next drive:
//   created (after the vehicle camera)  the camera's far clipping distance := CameraDistance;
//   first frame                         the camera's auto focus := the auto-focus setting, and the
//                                       spawner's on-screen controller scheme := ControlType;
//   every frame                         the player's car runs in semi-automatic gear mode (and so
//                                       shows the gear-shift buttons) exactly when Gear is not 0;
//   every physics step                  with Sound off the player's car is silent.
//
// It sits on the vehicle camera's entity, added after the VehicleCamera, so that its creation
// follows the camera's.

#include "engine/core/Behaviour.h"

namespace game {

class DrivingSettingsApplier final : public engine::Behaviour {
public:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

protected:
    void OnCreate() override;
};

}  // namespace game
