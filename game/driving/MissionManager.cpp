#include "game/driving/MissionManager.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/PassengerController.h"
#include "game/profile/DataManager.h"
#include "game/profile/ProfileTransaction.h"
#include "game/profile/StaticVar.h"
#include "packages/vehicle/CarBuilder.h"

namespace game {

void MissionManager::OnTriggerStay(engine::Collider& other) {
    engine::Entity& collider = other.GetEntity();
    if (!collider.CompareTag(vehicle::CarBuilder::kCarTag) || oneTime) return;
    // The tagged object is the car's collider child; the root above it carries the body.
    engine::Entity& car = collider.Parent() ? *collider.Parent() : collider;
    const auto* body = car.GetComponent<engine::RigidBody>();
    // The contact repeats every physics step, so the finish fires as soon as the car slows down.
    if (body && glm::dot(body->Velocity(), body->Velocity()) >= kStoppedSquaredSpeed) return;

    const std::int32_t w = WinAmount(StaticVar::constantMissionNo);
    {
        // The next mission and the reward together: a kill between them must not leave one without
        // the other.
        ProfileTransaction reward;
        if (missionNo <= kLastMission && !DataManager::IsInIdList(DataManager::GetLevel(), missionNo + 1))
            DataManager::SetLevel(std::to_string(missionNo + 1));
        // A balance near the top of the range stays there instead of wrapping to a debt.
        DataManager::SetRupees(engine::SaturatingAdd(DataManager::GetRupees(), w));
        if (!reward.Commit()) engine::Log::Error("MissionManager: the win could not be stored");
    }
    if (PassengerController* passenger = PassengerController::instance.Get(); passenger && PassengerPos)
        passenger->DropPassenger(PassengerPos->GetTransform());
    oneTime = true;
    StartRoutine(
        EnableWinPanel(w, kWinPanelDelaySeconds, missionNo != kLastMission, missionNo == kLaserShowMission));
    StaticVar::doubleWinAmount = w;
}

std::int32_t MissionManager::WinAmount(std::int32_t constantMissionNo) const {
    if (constantMissionNo < 0 || std::size_t(constantMissionNo) >= winPrice.size()) {
        // The player still gets the win panel (and Next), with nothing paid.
        engine::Log::Warning("MissionManager: no winPrice entry for mission " +
                             std::to_string(constantMissionNo));
        return 0;
    }
    return winPrice[std::size_t(constantMissionNo)];
}

engine::Routine MissionManager::EnableWinPanel(std::int32_t winAmount, float t, bool enable, bool lasershow) {
    co_await engine::Wait(t);
    GameSceneUI* hud = GameSceneUI::Instance.Get();
    if (!hud) co_return;
    if (lasershow) {
        hud->EnableLaserShowPanel(true);
    } else {
        hud->EnableWinpanel(winAmount, enable);
    }
}

}  // namespace game
