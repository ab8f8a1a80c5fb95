#pragma once
// Drives one car of the catalogue on a test road, as a driver would, and measures it: a straight,
// level asphalt strip 10 km long (a triangle mesh like the maps' roads), each run on a fresh engine
// on the fixed clock. The car is driven by its pedals alone; no run touches its velocity.
//
// Every figure is what the run saw, or infinity when the car never got there in the time a run is
// given (a car whose top speed is 100 km/h never reaches 100 km/h).

#include <limits>
#include <utility>

#include "packages/vehicle/CarModel.h"

namespace safar::testing {

class HandlingTrial {
public:
    static constexpr float kNever = std::numeric_limits<float>::infinity();

    // The car as the garage sells it, with the top speed the game gives it (km/h).
    HandlingTrial(vehicle::CarModel model, float topSpeedKmh)
        : model(std::move(model)), topSpeed(topSpeedKmh) {}

    // s from a standstill to kmh at full throttle, within 60 s.
    float SecondsTo(float kmh) const;
    // km/h: the fastest it goes at full throttle, over 90 s.
    float TopSpeed() const;
    // s from fromKmh down to toKmh with every pedal let go, within 60 s.
    float CoastingSeconds(float fromKmh, float toKmh) const;
    // m from fromKmh to a standstill on the full brake.
    float BrakingDistance(float fromKmh) const;
    // m the car ends up to the side of the line it started on, after driving metres from a
    // standstill at full throttle with the wheel straight.
    float SidewaysAfter(float metres) const;
    // m the car moves in 10 s, stopped and held on the handbrake alone (the engine running, no
    // pedal) on a road that climbs slopePercent (100 = 45 degrees), facing up the hill.
    float HandbrakeCreep(float slopePercent) const;

    struct Graze {
        bool gotPast = false;        // drove on to 20 m beyond it within 10 s
        float headingChange = 0.0f;  // degrees, from the heading it came in on
    };
    // Held at speedKmh by the throttle with the wheel straight, the car drives past a standing
    // square block side metres wide whose near edge reaches overlap metres into its path (from its
    // right): a lamp post is 0.2 m, a building many metres.
    Graze GrazeBlock(float side, float overlap, float speedKmh) const;

private:
    vehicle::CarModel model;
    float topSpeed;
};

}  // namespace safar::testing
