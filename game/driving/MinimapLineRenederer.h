#pragma once
// The green route line of the minimap: from the car along the mission's route, once the mission has
// been started (activateMissionPath). A waypoint the car comes within 20 m of is taken off the route
// for the rest of the scene, so the line shrinks as the player drives. The line sits on a rendering
// layer of its own that only the minimap camera draws.
//
// A driving scene makes it with Build, one route per scene-local mission index, and hands the
// entity to the drive control (MissionActivator::lineRendered), which switches it off in free ride:
//
//   std::vector<game::Waypoints> routes;  // routes[missionNo]
//   game::MinimapLineRenederer& line = game::MinimapLineRenederer::Build(scene, std::move(routes));
//   drive.lineRendered = &line.GetEntity();
//   vehicleCamera.SetRenderingLayerMask(~game::MinimapLineRenederer::kRouteRenderingLayer);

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

class MinimapLineRenederer final : public engine::Behaviour {
public:
    static constexpr float kLineWidth = 5.0f;  // m, at both ends: readable from the minimap's height
    static constexpr int kDrawingOrder = 1;
    static constexpr float kReachedDistance = 20.0f;  // m: a waypoint this close is passed
    // m the line is drawn above the car and the waypoints (which lie on the ground, under the road's
    // surface): over the roads, the cars and the trees. The minimap looks straight down with an
    // orthographic camera, so the height does not move the line on the map.
    static constexpr float kDrawnLift = 20.0f;
    // The rendering layer of the route line. Every camera but the minimap's leaves it out, so the
    // line never shows in the driver's own view.
    static constexpr std::uint32_t kRouteRenderingLayer = 1u << 1;

    engine::Ref<engine::LineRenderer> pathway;
    std::uint32_t renderingLayerMask = kRouteRenderingLayer;
    engine::Ref<engine::Entity> target;  // the car's collider, tagged "Car"
    std::vector<Waypoints> w;            // by scene-local mission index (missionNo)

    // An entity "MinimapLine" with a line renderer and this behaviour, holding the routes.
    static MinimapLineRenederer& Build(engine::Scene& scene, std::vector<Waypoints> routes);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void FindTarget();
};

}  // namespace game
