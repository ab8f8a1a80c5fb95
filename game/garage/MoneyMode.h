#pragma once
// The texts the purchase buttons pass to the buying operations: which balance pays.

#include <string_view>

namespace game {

struct MoneyMode {
    static constexpr std::string_view kRupees = "Rupees";
    static constexpr std::string_view kGold = "Gold";
};

}  // namespace game
