#pragma once
// What a car is, as opposed to what it is doing: mass, size, engine, gearbox, suspension, brakes,
// steering, fuel and nitro. A VehicleController runs one. Every field has its unit; the defaults
// make a plain front-engined saloon of about 1,200 kg.
//
// The car's own frame: x right, y up, z forward; the origin lies on the ground under the middle of
// the car when it stands at rest, so a car spawned at a point on the road stands on the road.

#include <vector>

#include "engine/math/MathTypes.h"

namespace vehicle {

struct TorquePoint {
    float rpm = 0.0f;     // rev/min
    float torque = 0.0f;  // N m at full throttle
};

enum class DriveWheels { Front, Rear, All };

struct EngineDefinition {
    // Linear between the points, flat beyond the ends; points in rising rpm.
    std::vector<TorquePoint> torqueCurve{
        {800.0f, 110.0f}, {2500.0f, 150.0f}, {4200.0f, 165.0f}, {5500.0f, 150.0f}, {6500.0f, 125.0f}};
    float idleRpm = 800.0f;    // rev/min
    float revLimit = 6500.0f;  // rev/min; no torque at or above it
    float efficiency = 0.85f;  // share of the engine's torque that reaches the wheels
    // With the throttle closed and a gear in, the engine's own friction holds the car back: this
    // deceleration with the engine at its rev limit, a third of it at idle. Given as a deceleration
    // rather than a torque, so that every car coasts down alike whatever its engine and gearing.
    float engineBraking = 1.3f;   // m/s²
    bool runningAtStart = false;  // a spawned player car is started by the spawner
};

struct GearboxDefinition {
    // Forward gears, first to top; each the engine turns per turn of the gearbox output.
    std::vector<float> ratios{3.5f, 2.1f, 1.45f, 1.1f, 0.87f};
    float reverseRatio = 3.3f;
    // The final drive follows the top speed: in top gear at the rev limit the car would run this
    // much faster than its top speed, so every top speed the garage sells is reachable. A lower top
    // speed set later keeps the gearing (the governor holds the car back); a higher one lengthens it.
    float topGearHeadroom = 1.08f;
    float upshiftRpm = 5800.0f;    // rev/min; automatic mode
    float downshiftRpm = 2600.0f;  // rev/min; automatic mode
    float shiftSeconds = 0.25f;    // s without drive while a gear changes
    // Automatic mode: the brake held this long at a standstill engages reverse.
    float reverseEngageSeconds = 0.4f;
    float reverseTopSpeed = 30.0f;  // km/h
};

struct SuspensionDefinition {
    float restLength = 0.30f;         // m, spring unloaded
    float stiffness = 22.0f;          // per second squared: Bullet's spring rate per kilogram of car
    float dampingCompression = 3.2f;  // per second, per kilogram as above
    float dampingRelaxation = 3.8f;   // per second
    float maxTravel = 0.25f;          // m of compression
    float antiRoll = 18000.0f;        // N per m of difference between the two wheels of an axle
    float rollInfluence = 0.1f;  // 0: sideways grip acts at the centre of mass (no roll), 1: at the ground
};

struct WheelDefinition {
    float radius = 0.32f;       // m
    float width = 0.22f;        // m
    float wheelbase = 2.65f;    // m between the axles
    float track = 1.52f;        // m between the wheel centres of an axle
    float frictionSlip = 1.6f;  // grip: the share of a wheel's load it can push sideways or along
};

struct VehicleDefinition {
    float mass = 1200.0f;                              // kg
    engine::Vector3 size{1.78f, 1.45f, 4.45f};         // m: width, height, length
    engine::Vector3 centreOfMass{0.0f, 0.45f, 0.05f};  // m in the car's frame; low keeps it upright
    float groundClearance = 0.18f;                     // m from the road to the underside
    float dragArea = 0.62f;                            // m², drag coefficient times frontal area
    float rollingResistance = 0.013f;                  // share of the weight

    EngineDefinition engine;
    GearboxDefinition gearbox;
    SuspensionDefinition suspension;
    WheelDefinition wheels;
    DriveWheels drive = DriveWheels::Front;

    float topSpeed = 160.0f;           // km/h, a hard limit on forward speed
    float brakeForce = 9000.0f;        // N over all four wheels at full brake, 60 % at the front
    float handbrakeForce = 7000.0f;    // N over the rear wheels
    float maxSteerAngle = 35.0f;       // degrees at a standstill
    float highSpeedSteerAngle = 5.0f;  // degrees at steerFadeSpeed and above
    float steerFadeSpeed = 140.0f;     // km/h

    float fuelCapacity = 65.0f;                 // litres
    float fuelPerSecondAtFullThrottle = 0.03f;  // litres per second of full throttle
    float fuelPerMetre = 0.004f;                // litres per metre driven with the engine running
    float nitro = 100.0f;                       // nitro units in a full bottle
    float nitroPerSecond = 20.0f;               // units a second while boosting
    float nitroRechargePerSecond = 1.0f;        // units a second while not boosting, up to the full bottle
    float nitroAcceleration = 3.5f;             // m/s² added while boosting

    float engineSoundVolume = 1.0f;  // 0..1, the loudest either engine sound gets
};

}  // namespace vehicle
