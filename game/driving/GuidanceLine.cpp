/*
 * Redraws a line every frame from the car along the current mission's waypoints, and empties it
 * once activateMissionPath is set. Build supplies the routes, OnStart fetches and styles the
 * renderer, and StaticVar::missionNo picks the route both for drawing and for Remaining.
 */
#include "game/driving/GuidanceLine.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/RouteLine.h"
#include "game/profile/StaticVar.h"

namespace game {
namespace {

constexpr std::string_view kCarTag = "Car";

}  // namespace

GuidanceLine& GuidanceLine::Build(engine::Scene& scene, std::vector<Waypoints> routes) {
    engine::Entity& entity = scene.CreateEntity("GuidanceLine");
    // The renderer has to sit on this same entity, because OnStart looks it up with GetComponent.
    entity.AddComponent<engine::LineRenderer>();
    GuidanceLine& line = entity.AddComponent<GuidanceLine>();
    line.w = std::move(routes);
    return line;
}

const std::vector<engine::Ref<engine::Entity>>* GuidanceLine::Remaining() const {
    // With three routes, -1 and 3 both give null; only 0 to 2 reach the vector.
    if (StaticVar::missionNo < 0 || std::size_t(StaticVar::missionNo) >= w.size()) return nullptr;
    return &w[std::size_t(StaticVar::missionNo)].waypoints;
}

void GuidanceLine::OnStart() {
    if (!target) target = engine::FindWithTag(kCarTag);
    pathway = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = pathway.Get()) {
        RouteLine::Style(*line, kColor, kLineWidth, kDrawingOrder,
                         MinimapLineRenederer::kRouteRenderingLayer);
    }
}

void GuidanceLine::OnUpdate() {
    if (!target) target = engine::FindWithTag(kCarTag);
    engine::LineRenderer* line = pathway.Get();
    if (!line) return;
    engine::Entity* car = target.Get();
    const auto missionNo = std::size_t(StaticVar::missionNo);
    if (StaticVar::activateMissionPath || !car || StaticVar::missionNo < 0 || missionNo >= w.size()) {
        // Zero points wipe what earlier frames drew; returning alone would leave the old line on
        // the map.
        line->SetPositionCount(0);
        return;
    }
    RouteLine::DrawShrinking(*line, car->GetTransform().Position(), w[missionNo].waypoints,
                             MinimapLineRenederer::kDrawnLift, MinimapLineRenederer::kReachedDistance,
                             /*keepLast=*/true);
}

}  // namespace game
