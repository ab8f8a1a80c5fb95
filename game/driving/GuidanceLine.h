#pragma once
// The minimap's guidance line to the pickup: from the first frame of a career mission until the car
// touches the start trigger (activateMissionPath), an amber line from the car along the roads to the
// start bay, shrinking as the car drives as the green route line does but keeping the bay itself, so
// the line leads right into it. From the start on the green
// route line takes over and this one shows nothing. It sits on the route line's rendering layer, so
// only the minimap draws it.
//
//   std::vector<game::Waypoints> approaches;  // by missionNo: spawn point to start bay
//   game::GuidanceLine& guide = game::GuidanceLine::Build(scene, std::move(approaches));

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/driving/Waypoints.h"

namespace engine {
class Scene;
}

namespace game {

class GuidanceLine final : public engine::Behaviour {
public:
    static constexpr engine::Color kColor{1.0f, 0.7f, 0.05f, 1.0f};
    static constexpr float kLineWidth = 5.0f;  // m, as the route line
    static constexpr int kDrawingOrder = 1;

    engine::Ref<engine::LineRenderer> pathway;
    engine::Ref<engine::Entity> target;  // the car's collider, tagged "Car"
    std::vector<Waypoints> w;            // by scene-local mission index (missionNo)

    // An entity "GuidanceLine" with a line renderer and this behaviour, holding the routes.
    static GuidanceLine& Build(engine::Scene& scene, std::vector<Waypoints> routes);

    // What is left of the way to the pickup of the mission played (entry 0 the car's), or null.
    const std::vector<engine::Ref<engine::Entity>>* Remaining() const;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
