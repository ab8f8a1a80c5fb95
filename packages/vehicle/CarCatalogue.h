#pragma once
// The 18 cars of content/cars.json, in car-id order, and their templates. The loader checks every
// field and refuses a bad file with a message naming the file, the car and the field, so a mistake in
// the content is found at once rather than as an odd car on the road.
//
// The file: {"cars": [ {"id": 0, "name": "...", "style": "hatchback", "length": 3.8, "width": 1.6,
// "height": 1.5, "mass": 900, "engineTorque": 90, "topSpeedHint": 100, "color": [r, g, b]}, ... ]}
// with ids 0..17 in order; fields beyond these are ignored.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "packages/vehicle/CarModel.h"

namespace vehicle {

class CarCatalogue {
public:
    static constexpr int kCarCount = 18;

    // Reads the file at path; on failure returns nothing and says why in error.
    static std::optional<CarCatalogue> Load(const std::string& path, std::string& error);
    // The same from text, fileName only naming it in messages.
    static std::optional<CarCatalogue> Parse(const std::string& text, const std::string& fileName,
                                             std::string& error);

    const std::vector<CarModel>& Cars() const { return cars; }
    // One template per car, in car-id order, for the spawner and the garage.
    std::vector<engine::Template> Templates() const;

private:
    std::vector<CarModel> cars;
};

}  // namespace vehicle
