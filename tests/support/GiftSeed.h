#pragma once
// For tests of the gift video: seeds the gift draw so that the next draw gives the outcome wanted
// (an index into the gift table), whatever the draw happens to give first.

#include <cstdint>

#include "game/services/AdManager.h"

namespace safar::testing {

inline void SeedForGift(int outcome) {
    for (std::uint32_t seed = 1;; ++seed) {
        game::AdManager::SeedGiftDraw(seed);
        if (game::AdManager::DrawGift() == outcome) {
            game::AdManager::SeedGiftDraw(seed);
            return;
        }
    }
}

}  // namespace safar::testing
