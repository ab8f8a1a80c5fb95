/*
 * Swaps the player's car in a scene and records the new one in a single reference shared by the
 * whole process. Spawn reads that reference first to learn where the previous car stood, and
 * writes it last, so calling Spawn again after changing selectedIndex replaces the car on the
 * spot. HeadingOnly flattens whichever rotation was chosen, so a car that had rolled over is
 * replaced by an upright one.
 */
#include "packages/vehicle/VehicleSpawner.h"

#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "packages/vehicle/EngineSound.h"
#include "packages/vehicle/OnScreenControls.h"
#include "packages/vehicle/PlayerDriver.h"
#include "packages/vehicle/VehicleCamera.h"
#include "packages/vehicle/VehicleController.h"

namespace vehicle {
namespace {

// A static local is built on the first call, so use from another static's constructor still works.
// It is returned by reference because SetPlayerVehicle assigns through it.
engine::Ref<VehicleController>& Registry() {
    static engine::Ref<VehicleController> player;
    return player;
}

}  // namespace

engine::Ref<VehicleController> VehicleSpawner::PlayerVehicle() {
    return Registry();
}

void VehicleSpawner::SetPlayerVehicle(VehicleController* vehicle) {
    Registry() = vehicle;
}

void VehicleSpawner::SetControllerScheme(int scheme) {
    // The test relies on the schemes being consecutive numbers: -1 and 4 are both refused.
    if (scheme < kSchemeButtons || scheme > kSchemeNone) {
        engine::Log::Warning("VehicleSpawner: no controller scheme " + std::to_string(scheme));
        return;
    }
    controllerScheme = scheme;
    if (auto* controls = GetScene().FindObjectOfType<OnScreenControls>()) controls->SetScheme(scheme);
}

engine::Quaternion VehicleSpawner::HeadingOnly(const engine::Quaternion& q) {
    const engine::Quaternion heading(q.w, 0.0f, q.y, 0.0f);
    const float length = std::sqrt(heading.w * heading.w + heading.y * heading.y);
    // Written negated so that a NaN length also yields the identity. A half turn about x has w = 0
    // and y = 0 and would otherwise divide by zero.
    if (!(length > 1e-6f)) return engine::kQuaternionIdentity;
    return engine::Quaternion(heading.w / length, 0.0f, heading.y / length, 0.0f);
}

engine::Entity* VehicleSpawner::Spawn(const engine::Transform& spawnPoint) {
    return Spawn(spawnPoint.Position(), spawnPoint.Rotation());
}

engine::Entity* VehicleSpawner::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (selectedIndex < 0 || selectedIndex >= int(vehicles.size()) || !vehicles[std::size_t(selectedIndex)]) {
        engine::Log::Warning("VehicleSpawner: no car template at index " + std::to_string(selectedIndex));
        return nullptr;
    }
    engine::Scene& scene = GetScene();
    engine::Vector3 place = position;
    engine::Quaternion turn = rotation;
    VehicleController* old = PlayerVehicle().Get();
    // A car already on its way out counts as absent: its pose is ignored and it is not destroyed a
    // second time.
    if (old && old->GetEntity().IsDestroying()) old = nullptr;
    if (old) {
        place = old->GetTransform().Position();
        turn = old->GetTransform().Rotation();
        if (place == engine::kVectorZero) {
            for (VehicleCamera* camera : scene.FindObjectsOfType<VehicleCamera>()) {
                if (!camera->IsActiveAndEnabled()) continue;
                place = camera->GetTransform().Position();
                turn = camera->GetTransform().Rotation();
                break;
            }
        }
    }
    turn = HeadingOnly(turn);
    // The pose was copied above, since old must not be read after this. The whole hierarchy goes,
    // as the controller may sit below the root.
    if (old) scene.Destroy(old->GetTransform().Root().GetEntity());

    engine::Entity& car = engine::Spawn(scene, vehicles[std::size_t(selectedIndex)], place, turn);
    VehicleController* controller = car.GetComponentInChildren<VehicleController>(true);
    if (!controller) {
        engine::Log::Warning("VehicleSpawner: the car at index " + std::to_string(selectedIndex) +
                             " has no VehicleController");
        return &car;
    }
    controller->SetControllable(true);
    controller->StartEngine();
    if (!controller->GetEntity().GetComponent<PlayerDriver>())
        controller->GetEntity().AddComponent<PlayerDriver>();
    // Only the player's car is heard: the traffic would drown it.
    if (!controller->GetEntity().GetComponent<EngineSound>())
        controller->GetEntity().AddComponent<EngineSound>();
    SetPlayerVehicle(controller);
    return &car;
}

}  // namespace vehicle
