#pragma once
// Makes the cars: the physical car (root with RigidBody and VehicleController, a "Collider" child
// tagged "Car" with its boxes) and, for a car of the catalogue, its low-poly body around it.
//
// A built car's root holds these direct children:
//   "Collider"       the solid boxes; tagged "Car" (the driving triggers look for it)
//   "Body"           the lower body "Shell" (bonnet sloping to the nose), bumpers, "Grille", the dark
//                    "WheelArchFront"/"WheelArchRear" and the style's parts (bed, spoiler, roof rack)
//   "Cabin"          a tapered box (sloped windscreen and rear window) holding "Windows", "Pillars",
//                    "Roof" and "Dashboard" (seen from the hood camera)
//   "WheelFL", "WheelFR", "WheelBL", "WheelBR"  moved by the controller; each holds its "Tyre" and "Rim"
// Only what is drawn follows the style's shape: the colliders and wheels are the chassis's alone.
//   "Headlights"     "HeadlightL", "HeadlightR" (spot lights) and "TailLights"
//   "Mirrors"        "MirrorL", "MirrorR", each drawn with its own "Mirror" material
//   "PassengerSeat"  an empty point with no child, where a passenger sits
//   "DriverSeat", "HoodCamera"  empty points

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "packages/vehicle/CarModel.h"
#include "packages/vehicle/VehicleDefinition.h"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace vehicle {

class CarBuilder {
public:
    static constexpr const char* kCarTag = "Car";

    // A car without a body to draw: what physics and the game need.
    static engine::Entity& BuildChassis(engine::Scene& scene, std::string name,
                                        const VehicleDefinition& definition);
    // A catalogue car with its body, lights, mirrors and seats.
    static engine::Entity& Build(engine::Scene& scene, const CarModel& model);
    static VehicleDefinition DefinitionFor(const CarModel& model);
    // One template per car, in the order given (the catalogue's car-id order).
    static std::vector<engine::Template> Templates(const std::vector<CarModel>& models);
};

}  // namespace vehicle
