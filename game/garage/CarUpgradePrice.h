#pragma once
// The rupee prices of one car's upgrade steps, steps 1 to 4 at index 0 to 3. A step's gold price is
// its rupee price divided by 100, fractions dropped: 2550 rupees or 25 gold.

#include <array>
#include <cstdint>

#include "game/garage/UpgradeKindProfile.h"

namespace game {

struct CarUpgradePrice {
    static constexpr int kStepCount = 4;
    static constexpr std::int32_t kRupeesPerGold = 100;
    using Prices = std::array<std::int32_t, kStepCount>;

    Prices speedUpgradePrice{};
    Prices fuelUpgradePrice{};
    Prices nitroUpgradePrice{};

    const Prices& PricesOf(UpgradeKind kind) const {
        switch (kind) {
            case UpgradeKind::Fuel:
                return fuelUpgradePrice;
            case UpgradeKind::Nitro:
                return nitroUpgradePrice;
            case UpgradeKind::Speed:
                break;
        }
        return speedUpgradePrice;
    }
    static std::int32_t GoldPrice(std::int32_t rupees) { return rupees / kRupeesPerGold; }
};

}  // namespace game
