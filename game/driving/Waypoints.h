#pragma once
// One mission's route on the minimap: the places along the roads in driving order, as entities
// whose world positions mark the way. Entry 0 is where the route begins; the car takes its place on
// the line, so it is never drawn.

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

struct Waypoints {
    std::vector<engine::Ref<engine::Entity>> waypoints;
};

}  // namespace game
