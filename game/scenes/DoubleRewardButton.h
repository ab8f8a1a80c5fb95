#pragma once
// On the win panel's double-reward button: the button goes once the doubled win has been paid (the
// advertising manager then shows twice the win on the panel). Without it every further video watched
// on the same panel would pay the mission's win once more.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class DoubleRewardButton final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> winAmountText;

    void OnUpdate() override;
};

}  // namespace game
