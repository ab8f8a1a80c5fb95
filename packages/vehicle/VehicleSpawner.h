#pragma once
// Puts the player's car into a driving scene. It holds the car templates in car-id order, the index
// of the car to spawn and the scheme of the on-screen driving controls, and keeps the registry of the
// player's vehicle that the rest of the game asks for.
//
// A spawn, in order:
//   1. the place starts as the given spawn point's position and rotation;
//   2. if the scene already has a player vehicle, its position and rotation are taken instead; if
//      that position is the origin and the scene has an active vehicle camera, the camera's are;
//   3. the rotation keeps its heading only: its x and z quaternion components become 0 (and it is
//      normalised again);
//   4. the existing player vehicle is destroyed;
//   5. the car at the selected index is created there as the player's vehicle, controllable, with
//      its engine running and a PlayerDriver feeding it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Entity;
class Transform;
}  // namespace engine

namespace vehicle {

class VehicleController;

class VehicleSpawner final : public engine::Behaviour {
public:
    // On-screen controller schemes.
    static constexpr int kSchemeButtons = 0;  // left and right buttons
    static constexpr int kSchemeTilt = 1;     // tilting the device
    static constexpr int kSchemeWheel = 2;    // an on-screen steering wheel
    static constexpr int kSchemeNone = 3;     // no on-screen steering: keyboard or game controller

    std::vector<engine::Template> vehicles;  // in car-id order
    int selectedIndex = 0;

    int ControllerScheme() const { return controllerScheme; }
    // 0..3; any other value is refused with a warning and the scheme stays.
    void SetControllerScheme(int scheme);

    // Spawns the selected car (see the steps above); null, with a warning and nothing changed, when
    // the index names no template.
    engine::Entity* Spawn(const engine::Transform& spawnPoint);
    engine::Entity* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation);

    // The player's car, empty when there is none (or it has been destroyed).
    static engine::Ref<VehicleController> PlayerVehicle();
    static void SetPlayerVehicle(VehicleController* vehicle);

    // q with its x and z components set to 0, normalised; the identity when nothing is left.
    static engine::Quaternion HeadingOnly(const engine::Quaternion& q);

private:
    int controllerScheme = kSchemeWheel;
};

}  // namespace vehicle
