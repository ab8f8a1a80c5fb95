#pragma once
// Keeps trains coming on a line: Respawn takes a train off (the whole train, from its root) and
// makes a fresh one from the template at the start placement, in the same frame. With respawning at
// the end on, every train it makes is watched and replaced as soon as it reaches the end of its track.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Entity;
}

namespace railway {

class Train;

class TrainRespawner final : public engine::Behaviour {
public:
    void SetTemplate(engine::Template make) { trainTemplate = std::move(make); }
    void SetStart(const engine::Vector3& position, const engine::Quaternion& rotation) {
        startPosition = position;
        startRotation = rotation;
    }
    void SetRespawnAtEnd(bool value) { respawnAtEnd = value; }

    // A fresh train at the start.
    engine::Entity& SpawnTrain();
    // Takes off the train that train belongs to (any of its entities will do; an entity of no
    // train goes alone) and returns the fresh one. A train already on its way out is not replaced
    // again (null): each of its cars may reach the end of the line in the same frame.
    engine::Entity* Respawn(engine::Entity& train);
    // Replaces the train when it reaches the end of its track, and likewise the ones after it.
    void Watch(Train& train);

    // The last train made; empty once it is gone.
    engine::Entity* Latest() const { return latest.Get(); }
    int Spawned() const { return spawned; }

private:
    engine::Template trainTemplate;
    engine::Vector3 startPosition{0.0f};
    engine::Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool respawnAtEnd = false;
    engine::Ref<engine::Entity> latest;
    int spawned = 0;
};

}  // namespace railway
