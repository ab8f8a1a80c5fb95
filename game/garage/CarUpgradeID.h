#pragma once
// On every drivable car: on the car's first frame in a driving scene it gives the vehicle controller
// the top speed, fuel-tank capacity and nitro bought for this car in the garage, and shows or hides
// the car's mirrors by the mirror setting. A car already on the road keeps what it got at its spawn.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "game/garage/CarUpgradeValues.h"
#include "packages/vehicle/VehicleController.h"

namespace game {

class CarUpgradeID final : public engine::Behaviour {
public:
    static constexpr engine::Color kMirrorOn{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kMirrorOff{0.0f, 0.0f, 0.0f, 1.0f};

    CarUpgradeValues carUpgradeValues;
    std::int32_t counter = 0;  // kept with the car model; nothing reads it
    engine::Ref<vehicle::VehicleController> carController;
    std::vector<engine::Ref<engine::Entity>> carMirrors;            // entries may be empty
    std::vector<std::shared_ptr<engine::Material>> mirrorMaterial;  // entries may be empty

    // Also bound to the settings panel's mirror toggle.
    void ManageCarMirrors(bool enable);

    // Puts one on a car made by the vehicle package's car builder, wired to its controller and to the
    // "MirrorL" and "MirrorR" objects under "Mirrors" with their own mirror materials.
    static CarUpgradeID& AttachTo(engine::Entity& car, std::int32_t carID);
    // The catalogue's templates (in car-id order), each making its car with a CarUpgradeID for its id:
    // what the drive control hands to the vehicle spawner.
    static std::vector<engine::Template> Upgradable(std::vector<engine::Template> templates);

protected:
    void OnStart() override;
};

}  // namespace game
