/*
 * Sets up a line renderer, redraws it from the car along a list of waypoints, and measures the
 * distance left on that list. Nothing is kept here between calls: the caller's route is the state,
 * which drawing shortens in place and measuring only reads. A length taken after drawing therefore
 * already leaves out the waypoints just passed.
 */
#include "game/driving/RouteLine.h"

#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game::RouteLine {
namespace {

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z));
}

}  // namespace

void Style(engine::LineRenderer& line, const engine::Color& color, float width, int sortingOrder,
           std::uint32_t renderingLayerMask) {
    line.SetWidth(width);
    line.SetPositionCount(0);
    line.SetSortingOrder(sortingOrder);
    // A new material for each call, so colouring one line leaves the others as they are.
    auto material =
        std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kSpritesDefault), "RouteLine");
    material->SetColor(color);
    line.SetSharedMaterial(std::move(material));
    line.SetRenderingLayerMask(renderingLayerMask);
}

void DrawShrinking(engine::LineRenderer& line, const engine::Vector3& car, Route& route, float lift,
                   float reach, bool keepLast) {
    line.SetPositionCount(route.size());
    const engine::Vector3 up{0.0f, lift, 0.0f};
    line.SetPosition(0, car + up);
    // Erasing and then stepping i skips one entry: with entries 0 to 3 and entry 1 reached, old
    // entry 3 is drawn at point 2.
    for (std::size_t i = 1; i < route.size(); ++i) {
        engine::Entity* waypoint = route[i].Get();
        if (!waypoint) {
            // An entry whose entity is gone can never be reached: it goes as a passed one does.
            route.erase(route.begin() + std::ptrdiff_t(i));
            continue;
        }
        const engine::Vector3 at = waypoint->GetTransform().Position();
        line.SetPosition(i, at + up);
        const bool last = i + 1 == route.size();
        // Height counts towards reach here, unlike in RemainingLength.
        if (glm::distance(car, at) < reach && !(keepLast && last)) route.erase(route.begin() + std::ptrdiff_t(i));
    }
}

float RemainingLength(const engine::Vector3& car, const Route& route) {
    float total = 0.0f;
    engine::Vector3 from = car;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const engine::Entity* waypoint = route[i].Get();
        // A gone waypoint is bridged by a straight leg from the point before it.
        if (!waypoint) continue;
        const engine::Vector3 at = waypoint->GetTransform().Position();
        // From a car at (0, 0, 0), waypoints (3, 5, 4) and (3, 0, 10) add 5 and 6, giving 11.
        total += FlatDistance(from, at);
        from = at;
    }
    return total;
}

}  // namespace game::RouteLine
