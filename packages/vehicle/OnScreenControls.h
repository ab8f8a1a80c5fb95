#pragma once
// The on-screen driving controls: throttle, brake, handbrake and nitro buttons, held to press, and
// the steering of the chosen scheme: 0 left and right buttons, 1 tilting the device, 2 a steering
// wheel; scheme 3 shows no controls. The gear-shift buttons are shown only while the player's car
// runs in semi-automatic mode. What they ask for is Output(); the PlayerDriver adds it to the car's
// input. Steering from the buttons and the wheel and from tilt follows the shared VehicleSettings.
//
// The controls are for touch: they show while the pointer or a finger drives and hide as soon as the
// keyboard or a game controller drives, until the next click or touch brings them back. The wheel's
// picture turns with the car's steering, whatever steers it (keys, a controller, a bot, the wheel).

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
    // False from the frame the keyboard or a controller drives until the next click or touch.
    bool TouchDriving() const { return touchDriving; }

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

    void FollowInputDevice();
    void TurnWheelPicture();

    int scheme = 2;
    bool touchDriving = true;
    VehicleInput output;
};

}  // namespace vehicle
