/*
 * Hides its button once the win text equals twice the stored win, doubled in 64 bits; with no
 * positive win it waits.
 */
#include "game/scenes/DoubleRewardButton.h"

#include <cstdint>
#include <string>

#include "engine/core/Entity.h"
#include "game/profile/StaticVar.h"

namespace game {

void DoubleRewardButton::OnUpdate() {
    const engine::Text* text = winAmountText.Get();
    if (!text || StaticVar::doubleWinAmount <= 0) return;
    if (text->text == std::to_string(2 * std::int64_t(StaticVar::doubleWinAmount)))
        GetEntity().SetActive(false);
}

}  // namespace game
