/*
 * Picks the gear once per step, from the driver's presses or from speed, pedals and revs. Update
 * first runs down the shift timer, then hands over to one of the two modes; both change gear
 * through ShiftTo, which restarts that timer, and return whether a shift took place.
 */
#include "packages/vehicle/Gearbox.h"

#include <cmath>

namespace vehicle {

Gearbox::Gearbox(const GearboxDefinition& definition) : definition(definition) {
    // Keeps at least one forward gear, so Ratio has an entry to read in first.
    if (this->definition.ratios.empty()) this->definition.ratios.push_back(1.0f);
}

int Gearbox::GearCount() const {
    return int(definition.ratios.size());
}

float Gearbox::Ratio() const {
    if (gear == kReverse) return definition.reverseRatio;
    // Forward gears count from 1, the list from 0.
    return definition.ratios[std::size_t(gear - 1)];
}

bool Gearbox::ShiftTo(int next) {
    if (next == gear) return false;
    gear = next;
    shiftLeft = definition.shiftSeconds;
    return true;
}

bool Gearbox::Update(const Step& step) {
    shiftLeft = std::max(0.0f, shiftLeft - step.seconds);
    return semiAutomatic ? SemiAutomatic(step) : Automatic(step);
}

bool Gearbox::SemiAutomatic(const Step& step) {
    // Clears any braking time counted in automatic mode.
    standingBrake = 0.0f;
    bool shifted = false;
    const bool slow = std::fabs(step.forwardSpeed) < kReverseShiftSpeed;
    // Presses are worked through one by one: two in second gear end in fourth, if there is one.
    for (int i = 0; i < step.upPresses; ++i) {
        if (gear == kReverse) {
            if (slow) shifted |= ShiftTo(1);
        } else if (gear < GearCount()) {
            shifted |= ShiftTo(gear + 1);
        }
    }
    for (int i = 0; i < step.downPresses; ++i) {
        if (gear > 1) {
            shifted |= ShiftTo(gear - 1);
        } else if (gear == 1 && slow) {
            shifted |= ShiftTo(kReverse);
        }
    }
    return shifted;
}

bool Gearbox::Automatic(const Step& step) {
    const bool standing = std::fabs(step.forwardSpeed) < kStandstillSpeed;
    if (gear == kReverse) {
        standingBrake = 0.0f;
        // Throttle at (almost) a standstill takes it out of reverse at once.
        if (step.throttle > 0.1f && step.forwardSpeed > -kStandstillSpeed) return ShiftTo(1);
        return false;
    }
    // Braking must last without a break: any step that fails this test restarts the count. With
    // 0.5 s to engage and steps of 0.02 s, that takes about 25 steps.
    if (standing && step.brake > 0.1f && step.throttle < 0.1f) {
        standingBrake += step.seconds;
        if (standingBrake >= definition.reverseEngageSeconds) {
            standingBrake = 0.0f;
            return ShiftTo(kReverse);
        }
    } else {
        standingBrake = 0.0f;
    }
    if (IsShifting()) return false;
    // With the throttle closed too: a car rolling down a hill must not be held on its engine's
    // braking in a low gear, far past its revs.
    if (step.engineRpm > definition.upshiftRpm && gear < GearCount()) return ShiftTo(gear + 1);
    if (step.engineRpm < definition.downshiftRpm && gear > 1) return ShiftTo(gear - 1);
    return false;
}

}  // namespace vehicle
