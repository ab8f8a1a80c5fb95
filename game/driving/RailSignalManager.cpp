#include "game/driving/RailSignalManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/ui/RefControls.h"
#include "packages/traffic/TrafficWaypoint.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {

void RailSignalManager::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetEntity().CompareTag(kTrainTag)) return;
    const bool wasClear = trainColliders.Empty();
    // Only the first car closes the crossing: a later one would save the limits already set to 0,
    // and the traffic would stay stopped after the train.
    if (trainColliders.Add(other) && wasClear) TrainArrives();
}

void RailSignalManager::OnTriggerExit(engine::Collider& other) {
    if (!other.GetEntity().CompareTag(kTrainTag)) return;
    // Only the last car opens it; an exit of a car never seen coming in changes nothing.
    if (trainColliders.Remove(other) && trainColliders.Empty()) TrainGone();
}

void RailSignalManager::TrainArrives() {
    Signal(kTrainPassing, Close);
    for (const auto& ref : aiW) {
        if (traffic::TrafficWaypoint* waypoint = ref.Get()) {
            temp = waypoint->SpeedLimit();
            waypoint->SetSpeedLimit(0.0f);
        }
    }
    StartRoutine(SetCollider(0.0f, true));  // a wait of 0 lasts until the next frame
    if (engine::AudioSource* ring = bell.Get()) ring->Play();
}

void RailSignalManager::TrainGone() {
    Signal(kLineClear, Open);
    if (engine::AudioSource* ring = bell.Get()) ring->Stop();
    for (const auto& ref : aiW) {
        if (traffic::TrafficWaypoint* waypoint = ref.Get()) waypoint->SetSpeedLimit(temp);
    }
    // A routine still waiting here when the next train comes in runs out all the same: the road
    // colliders go off five seconds after this train, even with the next one inside.
    StartRoutine(SetCollider(kCollidersOffSeconds, false));
}

void RailSignalManager::Signal(const engine::Color& lamp, std::int32_t trigger) {
    // The lamp colour changes with each animator told, so a crossing without any keeps its colour.
    for (const auto& ref : trainSignal) {
        if (signalMaterial) signalMaterial->SetColor(kEmissiveColor, lamp);
        if (engine::Animator* animator = ref.Get()) animator->SetTrigger(trigger);
    }
}

engine::Routine RailSignalManager::SetCollider(float t, bool status) {
    co_await engine::Wait(t);
    const std::optional<float> outside = CarOutsideBy();
    if (status && outside && *outside < 0.0f) {
        co_await engine::WaitUntil([this] {
            const std::optional<float> now = CarOutsideBy();
            return !now || *now > kClearOfTheLineMetres || trainColliders.Empty();
        });
        if (trainColliders.Empty()) co_return;  // the train went while the car was still on the crossing
    }
    for (const auto& object : stopCollider) engine::SetActive(object, status);
}

std::optional<float> RailSignalManager::CarOutsideBy() const {
    const vehicle::VehicleController* car = vehicle::VehicleSpawner::PlayerVehicle().Get();
    if (!car || stopCollider.empty()) return std::nullopt;
    const engine::Vector3 at = car->GetEntity().GetTransform().Position();
    float span = 0.0f;
    for (const auto& a : stopCollider) {
        for (const auto& b : stopCollider) {
            if (a && b) span = std::max(span, engine::Distance(a->GetTransform().Position(), b->GetTransform().Position()));
        }
    }
    std::optional<float> outside;
    for (const auto& ref : stopCollider) {
        const engine::Entity* stop = ref.Get();
        if (!stop) continue;
        const engine::Transform& line = stop->GetTransform();
        if (engine::Distance(at, line.Position()) > span + kCrossingMarginMetres) return std::nullopt;
        // Each collider faces the track from its approach.
        const float past = -glm::dot(at - line.Position(), line.Forward());
        outside = outside ? std::max(*outside, past) : past;
    }
    return outside;
}

}  // namespace game
