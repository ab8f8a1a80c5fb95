/*
 * Wraps car templates so that each car made from them carries this component, which then seats a
 * passenger at start and counts distance every frame. AttachTo fills PassengerPos while the car is
 * being made, because OnStart reads it through SetPassenger. OnStart also records the position and
 * total that OnUpdate measures from and carries forward to the next frame.
 */
#include "game/driving/CarMissionHandler.h"

#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "game/driving/MissionActivator.h"
#include "game/driving/PassengerController.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"

namespace game {

void CarMissionHandler::OnStart() {
    if (MissionActivator* activator = MissionActivator::Instance.Get()) SetPassenger(activator->characters);
    // Without this the first frame would count the whole way from the world origin to the spawn
    // point as driven.
    oldPos = GetTransform().Position();
    totalKms = DataManager::GetKMS();
    lastWrittenKms = float(totalKms);
}

void CarMissionHandler::OnUpdate() {
    const engine::Vector3 position = GetTransform().Position();
    const float stored = DataManager::GetKMS();
    if (stored != lastWrittenKms) totalKms = stored;
    // At 5000 km neighbouring floats are about 0.0005 apart, so a step of 0.02 units, worth
    // 0.0002, would round away in a float; the double keeps adding it up.
    totalKms += double(engine::Distance(position, oldPos)) / double(kMetresPerKms);
    lastWrittenKms = float(totalKms);
    DataManager::SetKMS(lastWrittenKms);
    oldPos = position;
    StaticVar::carPosition = position;
}

void CarMissionHandler::SetPassenger(const std::vector<engine::Ref<engine::Entity>>& character) {
    // Only the second map's legs of the two-map missions start with the passenger already aboard.
    if (StaticVar::constantMissionNo <= MissionActivator::kLastFirstMapMission) return;
    if (StaticVar::missionNo != 0 && StaticVar::missionNo != 1) return;
    engine::Entity* seat = PassengerPos.Get();
    engine::Entity* passenger = MissionActivator::Entry(character, StaticVar::missionNo, "characters");
    // Both must exist before anything is touched, so a character without a seat is not activated.
    if (!seat || !passenger) {
        if (!seat) engine::Log::Warning("CarMissionHandler: the car has no passenger seat");
        return;
    }
    passenger->SetActive(true);
    passenger->GetTransform().SetRotation(seat->GetTransform().Rotation());
    passenger->SetParent(seat, true);
    PassengerController::Settle(passenger->GetTransform());
    if (auto* animator = passenger->GetComponent<engine::Animator>())
        animator->SetInteger(PassengerController::kPlayerStateName, PassengerController::kSeated);
}

CarMissionHandler& CarMissionHandler::AttachTo(engine::Entity& car) {
    auto& handler = car.AddComponent<CarMissionHandler>();
    if (engine::Transform* seat = car.GetTransform().Find(kSeatName))
        handler.PassengerPos = &seat->GetEntity();
    return handler;
}

engine::Template CarMissionHandler::WithHandler(engine::Template make) {
    return [make = std::move(make)](engine::Scene& scene) -> engine::Entity& {
        engine::Entity& car = make(scene);
        AttachTo(car);
        return car;
    };
}

std::vector<engine::Template> CarMissionHandler::WithHandler(std::vector<engine::Template> templates) {
    // The wrapped template goes back into the same slot, so the list keeps its length and order.
    for (engine::Template& make : templates) {
        // An empty slot stays empty: the spawner refuses it with its own warning.
        if (make) make = WithHandler(std::move(make));
    }
    return templates;
}

}  // namespace game
