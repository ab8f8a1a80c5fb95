#pragma once
// The on-screen driving controls: throttle, brake, handbrake and nitro buttons, held to press, and
// the steering of the chosen scheme: 0 left and right buttons, 1 tilting the device, 2 a steering
// wheel; scheme 3 shows no controls. The gear-shift buttons are shown only while the player's car
// runs in semi-automatic mode. What they ask for is Output(); the PlayerDriver adds it to the car's
// input. Steering from the buttons and the wheel and from tilt follows the shared VehicleSettings.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/vehicle/VehicleInput.h"

namespace engine {
class Button;
class Entity;
}  // namespace engine

namespace vehicle {

class SteeringWheel;

class OnScreenControls final : public engine::Behaviour {
public:
    // Makes the controls inside a UI element (a canvas, usually) and returns them.
    static OnScreenControls& Build(engine::Entity& parent, int scheme);
    // The enabled controls of the scene, if any.
    static engine::Ref<OnScreenControls> Active();

    int Scheme() const { return scheme; }
    void SetScheme(int value);
    const VehicleInput& Output() const { return output; }

    engine::Ref<engine::Button> steerLeft, steerRight, throttle, brake, handbrake, nitro, gearUp, gearDown;
    engine::Ref<SteeringWheel> wheel;
    engine::Ref<engine::Entity> buttonSteering, wheelSteering, pedals, gearShift;

    void OnUpdate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowScheme();
    float Steering(float seconds);

    int scheme = 2;
    VehicleInput output;
};

}  // namespace vehicle
