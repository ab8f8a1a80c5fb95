#include "game/driving/RailManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "packages/railway/TrainRespawner.h"

namespace game {

railway::TrainRespawner& RailManager::Respawner() {
    railway::TrainRespawner* respawner = GetEntity().GetComponent<railway::TrainRespawner>();
    if (!respawner) respawner = &GetEntity().AddComponent<railway::TrainRespawner>();
    return *respawner;
}

void RailManager::OnTriggerEnter(engine::Collider& other) {
    engine::Entity& car = other.GetEntity();
    if (!car.CompareTag(kTrainTag)) return;
    if (!Train) {
        engine::Log::Warning("RailManager '" + GetEntity().Name() + "' has no train to copy");
        return;
    }
    // A tagged collider is a car of a train, a child of the train's root; one standing alone is a
    // train of its own.
    engine::Entity& train = car.Parent() ? *car.Parent() : car;
    // Without a start placement the new train starts here.
    const engine::Transform& start = trainPosition ? trainPosition->GetTransform() : GetTransform();
    railway::TrainRespawner& respawner = Respawner();
    respawner.SetTemplate(Train);
    respawner.SetStart(start.Position(), start.Rotation());
    // The respawner replaces a train once, however many of its cars come in on the same step.
    respawner.Respawn(train);
}

}  // namespace game
