#pragma once
// One car of the catalogue (content/cars.json): what tells the cars apart.

#include <string>
#include <string_view>

#include "engine/math/MathTypes.h"

namespace vehicle {

enum class CarStyle { Hatchback, Sedan, Suv, Pickup, Sports, Van, Classic };

struct CarModel {
    int id = 0;  // 0..17, the car id the garage and the profile use
    std::string name;
    CarStyle style = CarStyle::Sedan;
    float length = 4.4f;          // m, 3.8..5.0
    float width = 1.75f;          // m, 1.6..2.0
    float height = 1.45f;         // m
    float mass = 1200.0f;         // kg, 900..2,200
    float engineTorque = 160.0f;  // N m at the peak of the curve
    float topSpeedHint = 160.0f;  // km/h until the game gives the stored top speed
    engine::Color color{0.8f, 0.1f, 0.1f, 1.0f};
};

// "hatchback", "sedan", "suv", "pickup", "sports", "van", "classic".
std::string_view CarStyleName(CarStyle style);
bool CarStyleFromName(std::string_view name, CarStyle& style);

}  // namespace vehicle
