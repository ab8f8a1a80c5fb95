#include "game/settings/DrivingSettingsApplier.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "packages/vehicle/VehicleCamera.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {

void DrivingSettingsApplier::OnCreate() {
    // Before the spawner's first frame: the player's car is then made silent when sound is off.
    vehicle::VehicleSettings::Current().soundOn = DataManager::GetSound();
    if (auto* camera = GetEntity().GetComponent<engine::Camera>()) {
        camera->SetFarClipPlane(static_cast<float>(DataManager::GetCameraDistance()));
    }
}

void DrivingSettingsApplier::OnStart() {
    if (auto* camera = GetEntity().GetComponent<vehicle::VehicleCamera>()) {
        // The auto-focus mirror starts every run as on and followed the stored value only once a
        // settings panel had been opened, so a player who switched auto focus off got it back on in
        // the next run's drives. The camera's first frame brings the mirror in line first, as the
        // panel does: a stored 1 or 0, any other value leaves it.
        const int stored = DataManager::GetAutoFocus();
        if (stored == 0 || stored == 1) StaticVar::autoFocus = stored == 1;
        camera->autoFocus = StaticVar::autoFocus;
    }
    if (auto* spawner = GetScene().FindObjectOfType<vehicle::VehicleSpawner>()) {
        spawner->SetControllerScheme(DataManager::GetControlType());
    }
}

void DrivingSettingsApplier::OnUpdate() {
    if (vehicle::VehicleController* car = vehicle::VehicleSpawner::PlayerVehicle().Get()) {
        car->SetSemiAutomatic(DataManager::GetGear() != 0);
    }
}

void DrivingSettingsApplier::OnFixedUpdate() {
    // The car is spawned after this behaviour, so its own step follows: with sound off it then holds
    // its engine loops at 0 and starts no other sound.
    const bool sound = DataManager::GetSound();
    vehicle::VehicleSettings::Current().soundOn = sound;
    if (vehicle::VehicleController* car = vehicle::VehicleSpawner::PlayerVehicle().Get()) {
        car->SetSoundOn(sound);
    }
}

}  // namespace game
