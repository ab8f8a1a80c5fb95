/*
 * A watched train reaching its end calls Respawn, which goes through SpawnTrain and, while
 * respawnAtEnd is set, back to Watch for the replacement.
 */
#include "packages/railway/TrainRespawner.h"

#include <cassert>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "packages/railway/Train.h"

namespace railway {

engine::Entity& TrainRespawner::SpawnTrain() {
    assert(trainTemplate && "a train respawner needs a template");
    engine::Entity& made = engine::Spawn(GetScene(), trainTemplate, startPosition, startRotation);
    latest = made;
    ++spawned;
    if (respawnAtEnd) {
        if (Train* train = made.GetComponent<Train>()) Watch(*train);
    }
    return made;
}

engine::Entity* TrainRespawner::Respawn(engine::Entity& train) {
    Train* owner = train.GetComponentInParent<Train>(true);
    engine::Entity& root = owner ? owner->GetEntity() : train;
    if (root.IsDestroying()) return nullptr;
    GetScene().Destroy(root);
    return &SpawnTrain();
}

void TrainRespawner::Watch(Train& train) {
    engine::Ref<TrainRespawner> self(this);
    // The callback holds a Ref rather than a bare this, so a train that outlives its respawner
    // reaches its end without calling into it.
    train.SetOnReachedEnd([self](Train& ended) {
        if (self) self->Respawn(ended.GetEntity());
    });
}

}  // namespace railway
