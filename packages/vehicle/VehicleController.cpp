#include "packages/vehicle/VehicleController.h"

#include "packages/vehicle/VehicleSettings.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Interpolation.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "packages/vehicle/VehicleRaycaster.h"

namespace vehicle {
namespace {

constexpr float kGravity = 9.81f;    // m/s²
constexpr float kAirDensity = 1.2f;  // kg/m³
constexpr float kKmhPerMs = 3.6f;
constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * engine::kPi);
constexpr float kSteerRate = 200.0f;  // degrees a second the front wheels turn at most
// The last share of the top speed over which the drive fades out, so the car settles at the limit
// instead of bouncing off it.
constexpr float kGovernorBand = 0.02f;
// Brake force shares of one wheel, front and back (two wheels each).
constexpr float kFrontBrakeShare = 0.3f;
constexpr float kRearBrakeShare = 0.2f;
// Throttle at a standstill lets the engine rev up to this share of its range while the clutch slips.
constexpr float kLaunchRevShare = 0.35f;
constexpr float kRearGripFactor = 1.25f;
// How much more drive than resistance a car has at its top speed at the least.
constexpr float kPowerMargin = 1.3f;
// A knock that changes the car's speed by more than this is heard, at most once in the quiet time.
constexpr float kKnockSpeedChange = 1.0f;   // m/s
constexpr float kKnockQuietSeconds = 0.5f;  // s
constexpr float kCreepingSpeed = 0.3f;      // m/s; slower than this no distance counts for the fuel
constexpr float kBodyFriction = 0.05f;      // of the body (not the tyres), against what it touches
constexpr float kYawSettleSeconds = 0.25f;  // s in which a spin the steering does not ask for fades
constexpr float kHoldSpeed = 0.3f;          // m/s along the ground; slower than this the brakes hold

bool IsFront(int wheel) {
    return wheel < 2;
}

bool IsDriven(DriveWheels drive, int wheel) {
    switch (drive) {
        case DriveWheels::Front:
            return IsFront(wheel);
        case DriveWheels::Rear:
            return !IsFront(wheel);
        case DriveWheels::All:
            return true;
    }
    return true;
}

btVector3 Forward(const btRigidBody& body) {
    return body.getWorldTransform().getBasis().getColumn(2);
}

}  // namespace

// Runs the wheels, then the rest of the car's physics, inside the world's step.
class VehicleController::StepAction final : public btActionInterface {
public:
    explicit StepAction(VehicleController& owner) : owner(&owner) {}

    void updateAction(btCollisionWorld*, btScalar step) override {
        btRaycastVehicle& car = *owner->raycastVehicle;
        // A sleeping car stays where it is: pushing its body would only pile up velocity.
        if (!car.getRigidBody()->isActive()) {
            owner->speed = 0.0f;
            owner->forwardSpeed = 0.0f;
            return;
        }
        car.updateVehicle(step);
        for (int i = 0; i < kWheelCount; ++i) {
            owner->onGround[std::size_t(i)] = car.getWheelInfo(i).m_raycastInfo.m_isInContact;
        }
        owner->AfterWheels(float(step));
    }
    void debugDraw(btIDebugDraw*) override {}

private:
    VehicleController* owner;
};

VehicleController::VehicleController(VehicleDefinition definitionIn)
    : definition(std::move(definitionIn)),
      gearbox(definition.gearbox),
      topSpeed(std::max(1.0f, definition.topSpeed)),
      fuelCapacity(std::max(0.0f, definition.fuelCapacity)),
      fuel(fuelCapacity),
      nitroCapacity(std::max(0.0f, definition.nitro)),
      nitro(nitroCapacity),
      engineRunning(definition.engine.runningAtStart),
      soundOn(VehicleSettings::Current().soundOn) {
    UpdateFinalDrive();
    UpdatePowerScale();
}

VehicleController::~VehicleController() {
    Detach();
}

// ---- The values the game sets ----

void VehicleController::SetTopSpeed(float kmh) {
    if (std::isnan(kmh)) return;
    topSpeed = std::max(1.0f, kmh);
    UpdateFinalDrive();
    UpdatePowerScale();
}

void VehicleController::SetFuelCapacity(float litres) {
    if (std::isnan(litres)) return;
    const bool full = fuel >= fuelCapacity;
    fuelCapacity = std::max(0.0f, litres);
    fuel = full ? fuelCapacity : std::min(fuel, fuelCapacity);
}

void VehicleController::SetFuel(float litres) {
    if (std::isnan(litres)) return;
    fuel = engine::Clamp(litres, 0.0f, fuelCapacity);
}

void VehicleController::SetNitro(float amount) {
    if (std::isnan(amount)) return;
    nitroCapacity = std::max(0.0f, amount);
    nitro = nitroCapacity;
}

void VehicleController::StartEngine() {
    if (engineRunning) return;
    engineRunning = true;
    Emit(VehicleSound::EngineStart);
}

void VehicleController::StopEngine() {
    engineRunning = false;
    boosting = false;
}

void VehicleController::MuteEngineSounds() {
    idleVolume = 0.0f;
    runningVolume = 0.0f;
}

float VehicleController::MaxSteerAngle() const {
    const float share = engine::Clamp01(std::fabs(forwardSpeed) / std::max(1.0f, definition.steerFadeSpeed));
    return engine::Lerp(definition.maxSteerAngle, definition.highSpeedSteerAngle, share);
}

// ---- Wheels ----

float VehicleController::RestingSuspensionLength() const {
    const SuspensionDefinition& s = definition.suspension;
    // Each spring carries a quarter of the car: stiffness * compression = g / 4.
    return std::max(0.05f, s.restLength - kGravity / (4.0f * std::max(1.0f, s.stiffness)));
}

engine::Vector3 VehicleController::WheelMount(int wheel) const {
    const WheelDefinition& w = definition.wheels;
    const float x = (wheel % 2 == 0 ? -0.5f : 0.5f) * w.track;
    const float z = (IsFront(wheel) ? 0.5f : -0.5f) * w.wheelbase;
    return {x, w.radius + RestingSuspensionLength(), z};
}

int VehicleController::WheelsOnGround() const {
    int count = 0;
    for (int i = 0; i < kWheelCount; ++i) count += WheelOnGround(i) ? 1 : 0;
    return count;
}

bool VehicleController::WheelOnGround(int wheel) const {
    assert(wheel >= 0 && wheel < kWheelCount && "a car has four wheels");
    return onGround[std::size_t(wheel)];
}

float VehicleController::SuspensionLength(int wheel) const {
    assert(wheel >= 0 && wheel < kWheelCount && "a car has four wheels");
    if (!raycastVehicle) return definition.suspension.restLength;
    return float(raycastVehicle->getWheelInfo(wheel).m_raycastInfo.m_suspensionLength);
}

engine::Vector3 VehicleController::WheelPosition(int wheel) const {
    assert(wheel >= 0 && wheel < kWheelCount && "a car has four wheels");
    if (!raycastVehicle)
        return GetTransform().TransformPoint(WheelMount(wheel) -
                                             engine::Vector3(0, RestingSuspensionLength(), 0));
    return engine::FromBullet(raycastVehicle->getWheelTransformWS(wheel).getOrigin());
}

// ---- Lifecycle ----

void VehicleController::OnEnable() {
    if (!raycastVehicle && !Attach()) return;
    if (world && action) world->AddAction(*action);
}

void VehicleController::OnDisable() {
    if (world && action) world->RemoveAction(*action);
}

void VehicleController::OnDestroy() {
    Detach();
}

bool VehicleController::Attach() {
    engine::RigidBody* rigid = GetEntity().GetComponent<engine::RigidBody>();
    assert(rigid && "a VehicleController sits on the entity of the car's RigidBody");
    if (!rigid) return false;
    body = rigid;
    rigid->SetMass(definition.mass);
    rigid->SetCentreOfMass(definition.centreOfMass);
    world = &GetScene().System<engine::PhysicsWorld>();
    btRigidBody* chassis = rigid->BulletBody();
    // Painted metal slides along a post or a wall it grazes: gripping them, the body would swing
    // round into what it touched and wedge there.
    chassis->setFriction(kBodyFriction);

    const SuspensionDefinition& s = definition.suspension;
    const WheelDefinition& w = definition.wheels;
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = s.stiffness;
    tuning.m_suspensionCompression = s.dampingCompression;
    tuning.m_suspensionDamping = s.dampingRelaxation;
    tuning.m_maxSuspensionTravelCm = s.maxTravel * 100.0f;
    tuning.m_frictionSlip = w.frictionSlip;
    // Bumps and landings: far above the quarter of the car's weight a spring carries at rest.
    tuning.m_maxSuspensionForce = definition.mass * kGravity * 2.0f;

    raycaster = std::make_unique<VehicleRaycaster>(world->DynamicsWorld(), *chassis);
    raycastVehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
    raycastVehicle->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < kWheelCount; ++i) {
        // Bullet's mounts are relative to the centre of mass; the axle points left so that a positive
        // engine force drives forward (+z) and a positive steering angle turns right.
        const engine::Vector3 mount = WheelMount(i) - definition.centreOfMass;
        btWheelInfo& info =
            raycastVehicle->addWheel(engine::ToBullet(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                     s.restLength, w.radius, tuning, IsFront(i));
        info.m_rollInfluence = s.rollInfluence;
        // A little more grip at the back: pushed too hard, the car runs wide instead of spinning.
        if (!IsFront(i)) info.m_frictionSlip = w.frictionSlip * kRearGripFactor;
    }
    raycastVehicle->resetSuspension();
    for (int i = 0; i < kWheelCount; ++i) raycastVehicle->updateWheelTransform(i, false);
    action = std::make_unique<StepAction>(*this);

    for (int i = 0; i < kWheelCount; ++i) {
        if (engine::Transform* t = GetTransform().Find(kWheelNames[std::size_t(i)]))
            wheelEntities[std::size_t(i)] = &t->GetEntity();
    }
    return true;
}

void VehicleController::Detach() {
    if (world && action) world->RemoveAction(*action);
    action.reset();
    raycastVehicle.reset();
    raycaster.reset();
    world = nullptr;
}

// ---- One physics step ----

float VehicleController::TorqueAt(float rpm) const {
    const auto& curve = definition.engine.torqueCurve;
    if (curve.empty()) return 0.0f;
    if (rpm <= curve.front().rpm) return curve.front().torque;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (rpm <= curve[i].rpm) {
            const float t = engine::InverseLerp(curve[i - 1].rpm, curve[i].rpm, rpm);
            return engine::Lerp(curve[i - 1].torque, curve[i].torque, t);
        }
    }
    return curve.back().torque;
}

void VehicleController::UpdateFinalDrive() {
    // Gearing only ever gets longer: a lower top speed is the governor's job, so that the car pulls
    // away as briskly whatever limit the game sets, and a higher one stays reachable.
    const float wanted = topSpeed * std::max(1.0f, definition.gearbox.topGearHeadroom);
    if (wanted <= gearedSpeed) return;
    gearedSpeed = wanted;
    const auto& ratios = definition.gearbox.ratios;
    const float topRatio = ratios.empty() ? 1.0f : ratios.back();
    const float wheelRadPerSecond = gearedSpeed / kKmhPerMs / definition.wheels.radius;
    const float engineRadPerSecond = definition.engine.revLimit / kRpmPerRadPerSecond;
    finalDrive = engineRadPerSecond / (wheelRadPerSecond * topRatio);
}

void VehicleController::UpdatePowerScale() {
    // A bought top speed must be reachable, even by a van: where the engine as built could not beat
    // drag and rolling resistance there with some to spare, it is tuned up as far as that needs.
    powerScale = 1.0f;
    const auto& ratios = definition.gearbox.ratios;
    const float topRatio = ratios.empty() ? 1.0f : ratios.back();
    const float v = topSpeed / kKmhPerMs;
    const float rpm = definition.engine.revLimit * topSpeed / gearedSpeed;
    const float force =
        TorqueAt(rpm) * definition.engine.efficiency * topRatio * finalDrive / definition.wheels.radius;
    const float resistance = 0.5f * kAirDensity * definition.dragArea * v * v +
                             definition.rollingResistance * definition.mass * kGravity;
    if (force > 0.0f) powerScale = std::max(1.0f, kPowerMargin * resistance / force);
}

void VehicleController::OnFixedUpdate() {
    if (!raycastVehicle || !body) return;
    ApplyControls(engine::Time::FixedDeltaTime());
    UpdateSounds();
}

void VehicleController::ApplyControls(float seconds) {
    btRigidBody& chassis = *raycastVehicle->getRigidBody();
    const EngineDefinition& e = definition.engine;
    const float forwardMs = float(chassis.getLinearVelocity().dot(Forward(chassis)));
    forwardSpeed = forwardMs * kKmhPerMs;

    const float throttleIn = engine::Clamp01(input.throttle);
    const float brakeIn = engine::Clamp01(input.brake);
    // Unsigned differences: the counters may wrap.
    const int upPresses = int(std::min<std::uint32_t>(input.gearUpPresses - seenGearUp, 16));
    const int downPresses = int(std::min<std::uint32_t>(input.gearDownPresses - seenGearDown, 16));
    seenGearUp = input.gearUpPresses;
    seenGearDown = input.gearDownPresses;

    const bool swapped = gearbox.PedalsSwapped();
    throttleDemand = swapped ? brakeIn : throttleIn;
    const float wheelRpm =
        std::fabs(forwardMs) / definition.wheels.radius * gearbox.Ratio() * finalDrive * kRpmPerRadPerSecond;
    const float launchRpm = e.idleRpm + throttleDemand * kLaunchRevShare * (e.revLimit - e.idleRpm);
    engineRpm = engineRunning ? std::max({e.idleRpm, wheelRpm, launchRpm}) : 0.0f;

    // The gearbox judges by the wheels' revs, not by an engine revving against a slipping clutch.
    const float shiftRpm = engineRunning ? std::max(e.idleRpm, wheelRpm) : 0.0f;
    if (gearbox.Update({seconds, shiftRpm, forwardSpeed, throttleIn, brakeIn, upPresses, downPresses})) {
        Emit(VehicleSound::GearChange);
    }
    const bool reverse = gearbox.Gear() == Gearbox::kReverse;
    throttleDemand = gearbox.PedalsSwapped() ? brakeIn : throttleIn;
    const float brakeDemand = gearbox.PedalsSwapped() ? throttleIn : brakeIn;

    // Drive force at the ground, all driven wheels together.
    float drive = 0.0f;
    const bool canDrive =
        engineRunning && fuel > 0.0f && !gearbox.IsShifting() && !input.handbrake && brakeDemand <= 0.0f;
    if (canDrive && engineRpm < e.revLimit) {
        drive = TorqueAt(engineRpm) * powerScale * throttleDemand * gearbox.Ratio() * finalDrive *
                e.efficiency / definition.wheels.radius;
        const float limit = reverse ? definition.gearbox.reverseTopSpeed : topSpeed;
        const float along = reverse ? -forwardSpeed : forwardSpeed;
        drive *= engine::Clamp01((limit - along) / (kGovernorBand * limit));
    }
    // What the drive has left once the engine's own braking is taken off; below zero the driven
    // wheels are held back instead.
    const float net = drive - EngineBraking(wheelRpm);
    const float driveForce = std::max(0.0f, net) * (reverse ? -1.0f : 1.0f);
    const float engineHold = std::max(0.0f, -net);

    int driven = 0;
    for (int i = 0; i < kWheelCount; ++i) driven += IsDriven(definition.drive, i) ? 1 : 0;
    const float targetSteer = engine::Clamp(input.steer, -1.0f, 1.0f) * MaxSteerAngle();
    steerAngle = engine::MoveTowards(steerAngle, targetSteer, kSteerRate * seconds);
    for (int i = 0; i < kWheelCount; ++i) {
        const bool isDriven = IsDriven(definition.drive, i);
        raycastVehicle->applyEngineForce(isDriven ? driveForce / float(driven) : 0.0f, i);
        // Bullet takes a brake as the most impulse a wheel may take from the ground in one step, and
        // uses it only on a wheel without engine force: so it slows the car and never pushes it back.
        float brake = brakeDemand * definition.brakeForce * (IsFront(i) ? kFrontBrakeShare : kRearBrakeShare);
        if (input.handbrake && !IsFront(i)) brake += 0.5f * definition.handbrakeForce;
        if (isDriven) brake += engineHold / float(driven);
        raycastVehicle->setBrake(brake * seconds, i);
        raycastVehicle->setSteeringValue(IsFront(i) ? steerAngle * engine::kDeg2Rad : 0.0f, i);
    }

    const bool wantsBoost = input.nitro && nitro > 0.0f && engineRunning && fuel > 0.0f && !reverse;
    if (wantsBoost && !boosting) Emit(VehicleSound::NitroStart);
    boosting = wantsBoost;

    if (throttleIn > 0.0f || brakeIn > 0.0f || input.handbrake || boosting || input.steer != 0.0f)
        chassis.activate(true);
}

float VehicleController::EngineBraking(float wheelRpm) const {
    // No engine to brake with while the clutch is out: during a shift, and below idle revs, where
    // the clutch slips so that the engine does not stall; it bites fully at twice the idle revs.
    const EngineDefinition& e = definition.engine;
    if (!engineRunning || fuel <= 0.0f || gearbox.IsShifting()) return 0.0f;
    const float clutch = engine::Clamp01((wheelRpm - e.idleRpm) / std::max(1.0f, e.idleRpm));
    const float revs = engine::InverseLerp(e.idleRpm, e.revLimit, std::min(wheelRpm, e.revLimit));
    constexpr float kAtIdle = 1.0f / 3.0f;
    return definition.mass * e.engineBraking * engine::Lerp(kAtIdle, 1.0f, revs) * clutch *
           (1.0f - throttleDemand);
}

void VehicleController::AfterWheels(float seconds) {
    btRigidBody& chassis = *raycastVehicle->getRigidBody();
    const float mass = definition.mass;
    btVector3 velocity = chassis.getLinearVelocity();
    const float metresPerSecond = float(velocity.length());

    // Air drag and rolling resistance, never more than it takes to stop the car.
    float resistance = 0.5f * kAirDensity * definition.dragArea * metresPerSecond * metresPerSecond;
    if (WheelsOnGround() > 0) {
        resistance +=
            definition.rollingResistance * mass * kGravity * engine::Clamp01(metresPerSecond / 0.5f);
    }
    if (metresPerSecond > 1e-4f) {
        const float impulse = std::min(resistance * seconds, mass * metresPerSecond);
        chassis.applyCentralImpulse(-velocity / metresPerSecond * impulse);
    }

    AntiRoll(chassis, 0, 1, seconds);
    AntiRoll(chassis, 2, 3, seconds);
    HoldOnBrakes(chassis, seconds);
    SteadyYaw(chassis, seconds);

    if (boosting) {
        chassis.applyCentralImpulse(Forward(chassis) * (mass * definition.nitroAcceleration * seconds));
        nitro = std::max(0.0f, nitro - definition.nitroPerSecond * seconds);
        if (nitro <= 0.0f) boosting = false;
    } else if (!input.nitro) {
        // Only while the button is let go: held on an empty bottle it must not trickle a boost.
        nitro = std::min(nitroCapacity, nitro + definition.nitroRechargePerSecond * seconds);
    }

    HearKnocks(chassis, seconds);

    // The hard limit: a car moving forward never goes faster than its top speed.
    velocity = chassis.getLinearVelocity();
    const btVector3 forward = Forward(chassis);
    const float limit = topSpeed / kKmhPerMs;
    bool limited = false;
    if (velocity.dot(forward) > 0.0f && velocity.length() > limit) {
        velocity *= limit / velocity.length();
        chassis.setLinearVelocity(velocity);
        limited = true;
    }
    speed = limited ? topSpeed : float(velocity.length()) * kKmhPerMs;
    forwardSpeed = float(velocity.dot(forward)) * kKmhPerMs;

    if (engineRunning && fuel > 0.0f) {
        // A car settling on its springs is not driving anywhere.
        const float moving = velocity.length() > kCreepingSpeed ? float(velocity.length()) : 0.0f;
        const float burn = throttleDemand * definition.fuelPerSecondAtFullThrottle * seconds +
                           moving * seconds * definition.fuelPerMetre;
        fuel = std::max(0.0f, fuel - burn);
    }
}

void VehicleController::SteadyYaw(btRigidBody& chassis, float seconds) {
    // Tyres on the road scrub away a spin that the steering does not ask for, such as the knock of a
    // post the car grazed; Bullet's wheels, sliding, let it go on turning for seconds. The turn the
    // steering asks for is the front wheels' angle over the wheelbase, and is left alone.
    if (WheelsOnGround() < 3) return;
    const btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
    const float yawRate = float(chassis.getAngularVelocity().dot(up));
    const float forwardMs = float(chassis.getLinearVelocity().dot(Forward(chassis)));
    const float asked = forwardMs * std::tan(steerAngle * engine::kDeg2Rad) / definition.wheels.wheelbase;
    // Turning no faster than asked, the tyres are doing their work; a spin the other way, or faster,
    // is taken back to what is asked (or to none).
    const bool sameWay = yawRate * asked > 0.0f;
    if (sameWay && std::fabs(yawRate) <= std::fabs(asked)) return;
    const float excess = yawRate - (sameWay ? asked : 0.0f);
    const float perImpulse = float(up.dot(chassis.getInvInertiaTensorWorld() * up));
    if (perImpulse <= 0.0f) return;
    const float share = 1.0f - std::exp(-seconds / kYawSettleSeconds);
    chassis.applyTorqueImpulse(up * (-excess * share / perImpulse));
}

void VehicleController::HoldOnBrakes(btRigidBody& chassis, float seconds) {
    // Bullet's wheels brake by cancelling the motion they find, a step after gravity has moved the
    // car: left to them, a braked car creeps down any slope. A car (nearly) standing on its brakes is
    // held the way braked tyres hold it, by static friction: its motion along the ground is stopped
    // and the pull of gravity along the ground met in advance, as far as its brakes can hold.
    const float brakeDemand = gearbox.PedalsSwapped() ? input.throttle : input.brake;
    const float holding = (input.handbrake ? definition.handbrakeForce : 0.0f) +
                          engine::Clamp01(brakeDemand) * definition.brakeForce;  // N
    if (holding <= 0.0f || WheelsOnGround() < 3) return;
    const btMatrix3x3& basis = chassis.getWorldTransform().getBasis();
    const btVector3 axes[] = {basis.getColumn(2), basis.getColumn(0)};  // forward, right
    const btVector3 velocity = chassis.getLinearVelocity();
    const btVector3 gravity = chassis.getGravity();
    btVector3 impulse(0, 0, 0);
    for (const btVector3& axis : axes) {
        const float along = float(velocity.dot(axis));
        if (std::fabs(along) > kHoldSpeed) return;  // rolling: the wheels' own braking does it
        impulse -= axis * ((along + float(gravity.dot(axis)) * seconds) * definition.mass);
    }
    const float most = holding * seconds;
    if (float(impulse.length()) > most) impulse *= most / impulse.length();
    chassis.applyCentralImpulse(impulse);
}

void VehicleController::HearKnocks(const btRigidBody& chassis, float seconds) {
    knockQuiet = std::max(0.0f, knockQuiet - seconds);
    btDispatcher& dispatcher = *world->DynamicsWorld().getDispatcher();
    float hardest = 0.0f;  // N s
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getBody0() != &chassis && manifold.getBody1() != &chassis) continue;
        for (int c = 0; c < manifold.getNumContacts(); ++c) {
            hardest = std::max(hardest, float(manifold.getContactPoint(c).getAppliedImpulse()));
        }
    }
    // Told after the step: game code never runs inside Bullet's.
    if (knockQuiet <= 0.0f && hardest / definition.mass > kKnockSpeedChange) {
        knockPending = true;
        knockQuiet = kKnockQuietSeconds;
    }
}

void VehicleController::AntiRoll(btRigidBody& chassis, int left, int right, float seconds) {
    const btWheelInfo& l = raycastVehicle->getWheelInfo(left);
    const btWheelInfo& r = raycastVehicle->getWheelInfo(right);
    if (!l.m_raycastInfo.m_isInContact && !r.m_raycastInfo.m_isInContact) return;
    const float rest = definition.suspension.restLength;
    const float compressionLeft =
        l.m_raycastInfo.m_isInContact ? rest - float(l.m_raycastInfo.m_suspensionLength) : 0.0f;
    const float compressionRight =
        r.m_raycastInfo.m_isInContact ? rest - float(r.m_raycastInfo.m_suspensionLength) : 0.0f;
    // The bar lifts the body on the more compressed side and pulls it down on the other.
    const float force = definition.suspension.antiRoll * (compressionLeft - compressionRight);
    const btVector3 up = chassis.getWorldTransform().getBasis().getColumn(1);
    const btVector3 centre = chassis.getCenterOfMassPosition();
    const btVector3 impulse = up * (force * seconds);
    chassis.applyImpulse(impulse, l.m_raycastInfo.m_hardPointWS - centre);
    chassis.applyImpulse(-impulse, r.m_raycastInfo.m_hardPointWS - centre);
}

void VehicleController::UpdateSounds() {
    if (!soundOn || !engineRunning || fuel <= 0.0f) {
        MuteEngineSounds();
        return;
    }
    const EngineDefinition& e = definition.engine;
    const float revs = engine::InverseLerp(e.idleRpm, e.revLimit, engineRpm);
    const float loudest = engine::Clamp01(definition.engineSoundVolume);
    idleVolume = loudest * (1.0f - revs);
    runningVolume = loudest * revs * (0.5f + 0.5f * throttleDemand);
}

void VehicleController::Emit(VehicleSound sound) {
    if (soundOn && onSound) onSound(sound);
}

// ---- Drawing ----

void VehicleController::OnUpdate() {
    if (knockPending) {
        knockPending = false;
        Emit(VehicleSound::Collision);
    }
    PlaceWheelEntities();
}

void VehicleController::PlaceWheelEntities() {
    if (!raycastVehicle) return;
    for (int i = 0; i < kWheelCount; ++i) {
        engine::Entity* wheel = wheelEntities[std::size_t(i)].Get();
        if (!wheel) continue;
        // As the last step left it: recomputing it here would clear Bullet's ground contacts.
        const btTransform& t = raycastVehicle->getWheelTransformWS(i);
        wheel->GetTransform().SetPositionAndRotation(engine::FromBullet(t.getOrigin()),
                                                     engine::FromBullet(t.getRotation()));
    }
}

}  // namespace vehicle
