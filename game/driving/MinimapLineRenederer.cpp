#include "game/driving/MinimapLineRenederer.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Colors.h"
#include "game/driving/RouteLine.h"
#include "game/profile/StaticVar.h"

namespace game {
namespace {

constexpr std::string_view kCarTag = "Car";

}  // namespace

MinimapLineRenederer& MinimapLineRenederer::Build(engine::Scene& scene, std::vector<Waypoints> routes) {
    engine::Entity& entity = scene.CreateEntity("MinimapLine");
    entity.AddComponent<engine::LineRenderer>();
    MinimapLineRenederer& line = entity.AddComponent<MinimapLineRenederer>();
    line.w = std::move(routes);
    return line;
}

void MinimapLineRenederer::FindTarget() {
    if (!target) target = engine::FindWithTag(kCarTag);
}

void MinimapLineRenederer::OnStart() {
    FindTarget();
    pathway = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = pathway.Get())
        RouteLine::Style(*line, engine::kColorGreen, kLineWidth, kDrawingOrder, renderingLayerMask);
}

void MinimapLineRenederer::OnUpdate() {
    FindTarget();
    engine::LineRenderer* line = pathway.Get();
    if (!line || !StaticVar::activateMissionPath) return;  // until the start, the line shows nothing
    engine::Entity* car = target.Get();
    // A mission number without a route (or no car to start the line from) draws no line rather
    // than reading past the routes.
    if (!car || StaticVar::missionNo < 0 || std::size_t(StaticVar::missionNo) >= w.size()) {
        line->SetPositionCount(0);
        return;
    }
    RouteLine::DrawShrinking(*line, car->GetTransform().Position(), w[std::size_t(StaticVar::missionNo)].waypoints,
                             kDrawnLift, kReachedDistance);
}

}  // namespace game
