#pragma once
// Dresses a car made by vehicle::CarBuilder::Build for the driving scenes:
//   - a car_light_control on each light: the two headlights and a red glow added to "TailLights"
//     work with Q; a cabin lamp "InteriorLight" added under "Cabin" works with T. All start off.
//   - a small driver at "DriverSeat": "Driver" (with HandIK) holding "LeftHand" and "RightHand",
//     and their targets "LeftHandIK" and "RightHandIK" at the steering wheel.
//   - a coil-over strut at each wheel: a carrier "SuspensionFL" (FR, BL, BR) that
//     SuspensionWheelBolide keeps on its wheel, the front two turning as the wheels steer toward a
//     reference point "WheelLookFL" (FR) on the wheel's axle; a spring "StrutTopFL" on the body and
//     a damper "StrutBottomFL" on the carrier, kept facing each other and the spring stretched by
//     SuspensionTraction (rows 1 to 4 in wheel order). Both behaviours sit on the car's root.
// Every car gets the same set, sized from its own wheels: every car of the catalogue steers with its
// front wheels on struts. The parts are added only where the car has what they hang on (a chassis
// without a body gets nothing); about twenty entities a car, and nothing random.

#include "engine/core/Template.h"

namespace engine {
class Entity;
}

namespace game {

class CarPresentation {
public:
    static constexpr const char* kDriver = "Driver";
    static constexpr const char* kInteriorLight = "InteriorLight";
    static constexpr float kStrutLength = 0.24f;  // m between the spring's mount and the damper's, at rest

    // Adds the parts to the car root; false, adding nothing, for a car dressed already.
    static bool Dress(engine::Entity& car);
    // A template making the same car, dressed (for the spawner's templates, like
    // CarUpgradeID::Upgradable).
    static engine::Template Dressed(engine::Template make);
};

}  // namespace game
