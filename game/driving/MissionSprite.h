#pragma once
// One mission's place on the mission menu: its button and the lock picture drawn over it while the
// mission is still locked.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

struct MissionSprite {
    engine::Ref<engine::Button> missionButton;
    engine::Ref<engine::Image> missionImage;
};

}  // namespace game
