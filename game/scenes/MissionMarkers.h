#pragma once
// The markers over a career mission's bays: a tall translucent column that stands out over the roofs
// and through the gaps between buildings from far down the road, and a disc of the same colour on the
// minimap's layer, so the map shows the place too. The mission's guide (MissionGuide) shows the one
// the car is to reach next.

#include <string>

#include "engine/math/MathTypes.h"

namespace engine {
class Entity;
}

namespace game {

struct MissionMarkers {
    static constexpr engine::Color kPickupColor{1.0f, 0.7f, 0.05f, 1.0f};   // as the guidance line
    static constexpr engine::Color kDropOffColor{0.2f, 0.55f, 1.0f, 1.0f};
    static constexpr float kColumnHeight = 45.0f;  // m
    static constexpr float kColumnWidth = 2.4f;    // m
    static constexpr float kColumnAlpha = 0.45f;
    static constexpr float kMapDiscSize = 18.0f;   // m across: about 20 px on the minimap

    // An entity named name standing at the bay's centre, with the column and the map disc under it.
    static engine::Entity& Make(engine::Entity& bay, const std::string& name, const engine::Color& color);
};

}  // namespace game
