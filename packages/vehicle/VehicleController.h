#pragma once
// Drives one car: a Bullet raycast vehicle of four wheels (front left, front right, back left, back
// right) on the RigidBody of the car's root, with an engine, a gearbox, brakes, speed-sensitive
// steering, fuel, nitro and the engine sound volumes. It reads its VehicleInput on every physics
// step and never writes it.
//
// Each physics step: OnFixedUpdate turns the input into steering, drive and brakes; then, inside the
// world's step, the wheels push the body, and after them air drag, rolling resistance, the anti-roll
// bars and nitro are applied, knocks against the body are listened for, the top speed limit holds
// the car back, fuel burns and the speed reading is taken.
//
// The gearing and, where needed, the engine's power follow the top speed the car is given, so that
// every top speed the garage sells is reached; a lower one is held by a governor instead.
//
// The values the game sets and reads are 32-bit floats: top speed and speed in km/h, fuel in
// litres, nitro in units of the bottle.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/vehicle/Gearbox.h"
#include "packages/vehicle/VehicleDefinition.h"
#include "packages/vehicle/VehicleInput.h"

class btRaycastVehicle;
class btRigidBody;

namespace engine {
class Entity;
class PhysicsWorld;
class RigidBody;
}  // namespace engine

namespace vehicle {

class VehicleRaycaster;

// Sounds the car starts besides its two engine loops; none starts while its sound is off.
enum class VehicleSound { EngineStart, GearChange, NitroStart, Collision };

class VehicleController final : public engine::Behaviour {
public:
    static constexpr int kWheelCount = 4;
    // The names of the wheel entities, direct children of the car's root, in wheel order. Wheels
    // without an entity are simulated all the same.
    static constexpr std::array<const char*, kWheelCount> kWheelNames{"WheelFL", "WheelFR", "WheelBL",
                                                                      "WheelBR"};

    explicit VehicleController(VehicleDefinition definition = {});
    ~VehicleController() override;

    const VehicleDefinition& Definition() const { return definition; }
    VehicleInput& Input() { return input; }
    const VehicleInput& Input() const { return input; }

    float TopSpeed() const { return topSpeed; }          // km/h
    void SetTopSpeed(float kmh);                         // values below 1 are taken as 1; NaN is ignored
    float FuelCapacity() const { return fuelCapacity; }  // litres
    // A full tank stays full; a fuller tank than the new capacity is cut down to it.
    void SetFuelCapacity(float litres);
    float Fuel() const { return fuel; }
    void SetFuel(float litres);  // kept between 0 and the capacity: 500 fills any tank
    float Nitro() const { return nitro; }
    float NitroCapacity() const { return nitroCapacity; }
    void SetNitro(float amount);  // fills the bottle and makes this its size
    bool IsBoosting() const { return boosting; }

    // |velocity| in km/h, as the last physics step left it. A car standing still reads about 0.7:
    // between steps its body carries the upward push of the springs that the next step's gravity
    // takes back (g times the step).
    float Speed() const { return speed; }
    // Along the car's forward axis, km/h, negative when rolling backwards.
    float ForwardSpeed() const { return forwardSpeed; }
    float EngineRpm() const { return engineRpm; }
    int Gear() const { return gearbox.Gear(); }
    int GearCount() const { return gearbox.GearCount(); }
    bool IsSemiAutomatic() const { return gearbox.IsSemiAutomatic(); }
    void SetSemiAutomatic(bool value) { gearbox.SetSemiAutomatic(value); }
    // The front wheels' steering limit at the present speed, degrees.
    float MaxSteerAngle() const;
    float SteerAngle() const { return steerAngle; }  // degrees, positive to the right

    bool IsEngineRunning() const { return engineRunning; }
    void StartEngine();
    void StopEngine();
    // The player's input sources only write to a controllable car.
    bool IsControllable() const { return controllable; }
    void SetControllable(bool value) { controllable = value; }

    // Engine loops, 0..1, set by the car's own sound logic on every physics step.
    float IdleVolume() const { return idleVolume; }
    float RunningVolume() const { return runningVolume; }
    // Silences both loops until the next physics step sets them again (a stopped game clock keeps
    // them silent).
    void MuteEngineSounds();
    bool SoundOn() const { return soundOn; }
    void SetSoundOn(bool value) { soundOn = value; }
    // Told of every other sound the car starts (the desktop program plays them).
    std::function<void(VehicleSound)> onSound;

    int WheelsOnGround() const;
    bool WheelOnGround(int wheel) const;
    float SuspensionLength(int wheel) const;  // m, from the mount to the wheel centre
    // Where the wheel centre is in the world after the last step.
    engine::Vector3 WheelPosition(int wheel) const;
    // The mount points, in the car's frame, from the definition (front +z, right +x).
    engine::Vector3 WheelMount(int wheel) const;
    // Suspension length of a wheel carrying a quarter of the car at rest, m.
    float RestingSuspensionLength() const;
    float FinalDrive() const { return finalDrive; }
    // Above 1 where the engine had to be tuned up to reach the top speed it was given.
    float PowerScale() const { return powerScale; }

    void OnFixedUpdate() override;
    void OnUpdate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    class StepAction;

    bool Attach();
    void Detach();
    void AfterWheels(float seconds);
    void ApplyControls(float seconds);
    void UpdateSounds();
    void Emit(VehicleSound sound);
    void PlaceWheelEntities();
    void AntiRoll(btRigidBody& body, int left, int right, float seconds);
    void HearKnocks(const btRigidBody& chassis, float seconds);
    void HoldOnBrakes(btRigidBody& chassis, float seconds);
    void SteadyYaw(btRigidBody& chassis, float seconds);
    float TorqueAt(float rpm) const;
    // N at the ground that the engine holds the car back with, for the wheels' revs.
    float EngineBraking(float wheelRpm) const;
    void UpdateFinalDrive();
    void UpdatePowerScale();

    VehicleDefinition definition;
    VehicleInput input;
    Gearbox gearbox;

    float topSpeed;
    float fuelCapacity;
    float fuel;
    float nitroCapacity;
    float nitro;
    bool boosting = false;
    float speed = 0.0f;
    float forwardSpeed = 0.0f;
    float engineRpm = 0.0f;
    float steerAngle = 0.0f;
    float finalDrive = 1.0f;
    float gearedSpeed = 0.0f;     // km/h in top gear at the rev limit
    float powerScale = 1.0f;      // the engine's torque as tuned for the top speed, over its curve
    float throttleDemand = 0.0f;  // the drive pedal after the reverse swap, this step
    bool engineRunning;
    bool controllable = false;
    bool soundOn = true;
    float idleVolume = 0.0f;
    float runningVolume = 0.0f;
    bool knockPending = false;  // a collision to tell of after the step
    float knockQuiet = 0.0f;    // s before another knock is heard
    std::uint32_t seenGearUp = 0;
    std::uint32_t seenGearDown = 0;

    engine::Ref<engine::RigidBody> body;
    engine::PhysicsWorld* world = nullptr;
    std::unique_ptr<VehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> raycastVehicle;
    std::unique_ptr<StepAction> action;
    std::array<engine::Ref<engine::Entity>, kWheelCount> wheelEntities;
    std::array<bool, kWheelCount> onGround{};  // as the last step found them
};

}  // namespace vehicle
