#pragma once
// Marks the end of a mission object's layout; it does nothing itself.

#include "engine/core/Component.h"

namespace game {

class MissionEndManager final : public engine::Component {};

}  // namespace game
