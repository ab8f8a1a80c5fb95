#pragma once
// The gearbox of one car: reverse (gear -1) and forward gears 1..GearCount(). Automatic mode
// shifts by engine speed and engages reverse when the brake is held at a standstill; semi-automatic
// mode shifts only when the driver asks. A shift takes a moment without drive.

#include "packages/vehicle/VehicleDefinition.h"

namespace vehicle {

class Gearbox {
public:
    static constexpr int kReverse = -1;
    // Below this the car counts as standing, for engaging reverse and for shifting into it.
    static constexpr float kStandstillSpeed = 1.0f;    // km/h
    static constexpr float kReverseShiftSpeed = 5.0f;  // km/h: semi-automatic shifts to and from reverse

    explicit Gearbox(const GearboxDefinition& definition);

    int Gear() const { return gear; }
    int GearCount() const;
    // The ratio of the gear engaged, reverse included (positive).
    float Ratio() const;
    bool IsShifting() const { return shiftLeft > 0.0f; }

    bool IsSemiAutomatic() const { return semiAutomatic; }
    void SetSemiAutomatic(bool value) { semiAutomatic = value; }

    struct Step {
        float seconds = 0.0f;
        float engineRpm = 0.0f;
        float forwardSpeed = 0.0f;  // km/h, negative backwards
        float throttle = 0.0f;      // 0..1, the pedals as pressed
        float brake = 0.0f;         // 0..1
        int upPresses = 0;          // new driver requests since the last step
        int downPresses = 0;
    };
    // Returns true when a gear change began in this step.
    bool Update(const Step& step);

    // In automatic reverse the pedals swap roles: the brake drives backwards and the throttle brakes.
    bool PedalsSwapped() const { return !semiAutomatic && gear == kReverse; }

private:
    bool ShiftTo(int next);
    bool Automatic(const Step& step);
    bool SemiAutomatic(const Step& step);

    GearboxDefinition definition;
    int gear = 1;
    bool semiAutomatic = false;
    float shiftLeft = 0.0f;      // s of the shift still to go
    float standingBrake = 0.0f;  // s the brake has been held at a standstill
};

}  // namespace vehicle
