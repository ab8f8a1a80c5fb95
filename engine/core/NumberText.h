#pragma once
// Whole numbers as players read them: digits in groups of three ("1,234,567").

#include <cstdint>
#include <string>

namespace engine {

inline std::string GroupDigits(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    if (negative) digits.erase(0, 1);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(std::size_t(i), ",");
    return negative ? "-" + digits : digits;
}

}  // namespace engine
