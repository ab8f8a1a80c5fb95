#pragma once
// The vehicle package's settings shared by every scene of a run: how strongly tilting the device and
// the on-screen steering buttons steer. The game writes the player's stored values into it.

namespace vehicle {

class VehicleSettings {
public:
    static constexpr float kDefaultTiltSensitivity = 2.0f;
    static constexpr float kDefaultButtonSensitivity = 3.0f;

    // The one settings object of the process.
    static VehicleSettings& Current();

    // Steering from tilt: full lock at a sideways tilt of 1 / sensitivity g (2: half a g, 30 degrees).
    float tiltSensitivity = kDefaultTiltSensitivity;
    // Steering from the on-screen buttons and wheel: the steering moves this many full locks a second.
    float buttonSensitivity = kDefaultButtonSensitivity;
    // Whether the vehicles make sound. A car takes it when it is made, so a car spawned while sound is
    // off starts its engine in silence; each car can then be switched on its own (SetSoundOn).
    bool soundOn = true;

    void Reset() { *this = VehicleSettings(); }
};

}  // namespace vehicle
