#pragma once
// What the driver asks of a car this moment. Keyboard, game controller, on-screen controls and
// driving bots write it; the VehicleController only reads it.
//
// Gear shifts are presses, not states: each writer counts them up, and the controller acts once on
// every new press it sees. A press made between two physics steps is therefore never missed nor
// taken twice, whatever the frame rate.

#include <cstdint>

namespace vehicle {

struct VehicleInput {
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1
    float steer = 0.0f;     // -1 full left .. 1 full right
    bool handbrake = false;
    bool nitro = false;
    std::uint32_t gearUpPresses = 0;
    std::uint32_t gearDownPresses = 0;

    void PressGearUp() { ++gearUpPresses; }
    void PressGearDown() { ++gearDownPresses; }
    // Lets go of the pedals, the wheel and the buttons; presses already counted stay counted.
    void Release() {
        throttle = 0.0f;
        brake = 0.0f;
        steer = 0.0f;
        handbrake = false;
        nitro = false;
    }
};

}  // namespace vehicle
