#pragma once
// What the minimap's two route lines share: the green mission route (MinimapLineRenederer) and the
// guidance line to the pickup (GuidanceLine). A route is a list of waypoint entities whose entry 0 the
// car stands in for; a waypoint the car comes near is taken off it, so the line shrinks as the car
// drives, and what is left says how far there is still to go.

#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class LineRenderer;
}

namespace game {

namespace RouteLine {

using Route = std::vector<engine::Ref<engine::Entity>>;

// A flat, unlit line of one colour and width on the given rendering layers, with no points yet.
void Style(engine::LineRenderer& line, const engine::Color& color, float width, int sortingOrder,
           std::uint32_t renderingLayerMask);

// Draws the car at point 0 and the route's entries from 1 on, each raised by lift, and takes off
// the entries the car is within reach of (entry 0 stays whatever happens; the last one too with
// keepLast, so the line leads all the way into its end) and those whose entity is gone. The point
// count is set before the walk: in the frame of a removal the entry that moves up is passed over and
// the line's last point stays as it was; from the next frame it is whole again.
void DrawShrinking(engine::LineRenderer& line, const engine::Vector3& car, Route& route, float lift,
                   float reach, bool keepLast = false);

// m still to go from the car: to the route's entry 1 in a straight line, then along the entries
// after it, measured in the level plane. 0 for a route with nothing after entry 0.
float RemainingLength(const engine::Vector3& car, const Route& route);

}  // namespace RouteLine

}  // namespace game
