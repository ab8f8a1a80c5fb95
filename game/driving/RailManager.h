#pragma once
// The end of a railway line: a train that reaches it is taken off, the whole train, and a fresh
// copy of the template is placed at the start of the line, so trains keep coming.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Collider;
class Entity;
}  // namespace engine

namespace railway {
class TrainRespawner;
}

namespace game {

class RailManager final : public engine::Behaviour {
public:
    static constexpr std::string_view kTrainTag = "Train";

    engine::Ref<engine::Entity> trainPosition;  // where a new train is placed, and how it faces
    engine::Template Train;                     // the train that is copied

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    railway::TrainRespawner& Respawner();
};

}  // namespace game
