/*
 * Maps car styles to their names in the catalogue and back, both ways through one table, so the
 * two directions cannot disagree.
 */
#include "packages/vehicle/CarModel.h"

#include <array>
#include <utility>

namespace vehicle {
namespace {

constexpr std::array<std::pair<CarStyle, std::string_view>, 7> kStyles{{
    {CarStyle::Hatchback, "hatchback"},
    {CarStyle::Sedan, "sedan"},
    {CarStyle::Suv, "suv"},
    {CarStyle::Pickup, "pickup"},
    {CarStyle::Sports, "sports"},
    {CarStyle::Van, "van"},
    {CarStyle::Classic, "classic"},
}};

}  // namespace

std::string_view CarStyleName(CarStyle style) {
    for (const auto& [value, name] : kStyles) {
        if (value == style) return name;
    }
    // Reached for a value outside the table, such as one cast from a bad number.
    return "sedan";
}

// The match is exact, capitals included; without one, style is left untouched.
bool CarStyleFromName(std::string_view name, CarStyle& style) {
    for (const auto& [value, text] : kStyles) {
        if (text == name) {
            style = value;
            return true;
        }
    }
    return false;
}

}  // namespace vehicle
