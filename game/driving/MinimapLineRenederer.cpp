#include "game/driving/MinimapLineRenederer.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Colors.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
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
    engine::LineRenderer* line = pathway.Get();
    if (!line) return;
    line->SetWidth(kLineWidth);
    line->SetPositionCount(0);
    line->SetSortingOrder(kDrawingOrder);
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kSpritesDefault),
                                                       "MinimapLine");
    material->SetColor(engine::kColorGreen);
    line->SetSharedMaterial(std::move(material));
    line->SetRenderingLayerMask(renderingLayerMask);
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
    std::vector<engine::Ref<engine::Entity>>& route = w[std::size_t(StaticVar::missionNo)].waypoints;
    line->SetPositionCount(route.size());
    const engine::Vector3 from = car->GetTransform().Position();
    const engine::Vector3 lift{0.0f, kDrawnLift, 0.0f};
    line->SetPosition(0, from + lift);
    // The count was set before the loop: in the frame of a removal the entry that moves up is
    // passed over and the line's last point stays as it was; from the next frame it is whole again.
    for (std::size_t i = 1; i < route.size(); ++i) {
        engine::Entity* waypoint = route[i].Get();
        if (!waypoint) {
            // An entry whose entity is gone can never be reached: it goes as a passed one does.
            route.erase(route.begin() + std::ptrdiff_t(i));
            continue;
        }
        const engine::Vector3 at = waypoint->GetTransform().Position();
        line->SetPosition(i, at + lift);
        if (glm::distance(from, at) < kReachedDistance) route.erase(route.begin() + std::ptrdiff_t(i));
    }
}

}  // namespace game
