#include "game/driving/RailSignalManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/ui/RefControls.h"
#include "packages/traffic/TrafficWaypoint.h"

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
    for (const auto& object : stopCollider) engine::SetActive(object, status);
}

}  // namespace game
