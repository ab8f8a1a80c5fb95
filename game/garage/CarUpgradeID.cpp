#include "game/garage/CarUpgradeID.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/profile/DataManager.h"

namespace game {

void CarUpgradeID::OnStart() {
    const std::int32_t car = carUpgradeValues.carID;
    if (car < 0 || car >= DataManager::kCarCount) {
        // A car model with an id outside the catalogue keeps its own values.
        engine::Log::Error("CarUpgradeID: car id " + std::to_string(car) + " is not a car of the garage");
    } else if (vehicle::VehicleController* controller = carController.Get()) {
        const std::size_t i = std::size_t(car);
        controller->SetTopSpeed(float(DataManager::GetSpeed()[i]));
        controller->SetFuelCapacity(float(DataManager::GetFuel()[i]));
        // Every drive starts on a full tank of the bought size: on a window's clock the spawn frame
        // may already have run physics steps in which the car dropped onto its springs and burned
        // a trace of its built-in tank, which must not keep the bought steps out of it.
        controller->SetFuel(controller->FuelCapacity());
        controller->SetNitro(float(DataManager::GetNitro()[i]));
    }
    ManageCarMirrors(DataManager::GetMirror() != 0);
}

void CarUpgradeID::ManageCarMirrors(bool enable) {
    for (const auto& mirror : carMirrors) {
        if (mirror) mirror->SetActive(enable);
    }
    // Walked apart from the mirrors because a mirror without a MeshRenderer adds no material, so
    // the two lists need not line up by index.
    for (const auto& material : mirrorMaterial) {
        if (material) material->SetColor(enable ? kMirrorOn : kMirrorOff);
    }
}

CarUpgradeID& CarUpgradeID::AttachTo(engine::Entity& car, std::int32_t carID) {
    auto& upgrades = car.AddComponent<CarUpgradeID>();
    upgrades.carUpgradeValues.carID = carID;
    upgrades.carController = car.GetComponent<vehicle::VehicleController>();
    if (engine::Transform* mirrors = car.GetTransform().Find("Mirrors")) {
        for (const char* name : {"MirrorL", "MirrorR"}) {
            engine::Transform* mirror = mirrors->Find(name);
            if (!mirror) continue;
            upgrades.carMirrors.emplace_back(&mirror->GetEntity());
            if (auto* renderer = mirror->GetEntity().GetComponent<engine::MeshRenderer>())
                upgrades.mirrorMaterial.push_back(renderer->GetSharedMaterial());
        }
    }
    return upgrades;
}

std::vector<engine::Template> CarUpgradeID::Upgradable(std::vector<engine::Template> templates) {
    std::vector<engine::Template> upgradable;
    upgradable.reserve(templates.size());
    for (std::size_t id = 0; id < templates.size(); ++id) {
        // The template is moved into the lambda and the id copied, because both must outlive this
        // call.
        upgradable.emplace_back(
            [make = std::move(templates[id]), id](engine::Scene& scene) -> engine::Entity& {
                engine::Entity& car = make(scene);
                AttachTo(car, std::int32_t(id));
                return car;
            });
    }
    return upgradable;
}

}  // namespace game
