/*
 * Wraps one Bullet rigid body as a component. Setters store their value here, then reach Bullet by
 * one of two paths: ApplySettings at once, or, in a world, partsDirty and MarkDirty when the body
 * must be re-added or its compound laid out again. Velocities and forces go straight to the Bullet
 * body, while move targets are only stored. OnEnable joins the world; OnDisable and the destructor
 * leave it.
 */
#include "engine/physics/RigidBody.h"

#include <cassert>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Bullet damps by a fraction per second, v *= (1 - d)^dt; ours is a decay rate, v *= exp(-drag dt).
btScalar BulletDamping(float perSecond) {
    // (1 - d)^dt then equals exp(-drag)^dt: a drag of 0.05 gives d = 0.0488. A negative drag
    // counts as 0, so d never drops below Bullet's lower limit.
    return btScalar(1.0f - std::exp(-std::max(perSecond, 0.0f)));
}

// A body slower than this for two seconds sleeps until something touches it. Bullet's own 0.8 m/s
// would stop a slowly rolling car dead.
constexpr btScalar kSleepLinear = 0.1f;   // m/s
constexpr btScalar kSleepAngular = 0.1f;  // rad/s

}  // namespace

RigidBody::RigidBody()
    : compound(std::make_unique<btCompoundShape>()), emptyShape(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, emptyShape.get(), btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(this);
    body->setUserIndex(PhysicsWorld::kBodyObjectTag);
    body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    ApplySettings();
}

RigidBody::~RigidBody() {
    // The world keeps raw pointers to its bodies, so one that is still joined must leave before
    // its Bullet objects are freed.
    if (world) world->Leave(*this);
}

void RigidBody::SetMass(float kilograms) {
    assert(kilograms > 0.0f && "a rigid body needs a positive mass");
    // A zero mass would make the body static in Bullet, so the old mass stays even where assert is
    // compiled out.
    if (kilograms <= 0.0f) return;
    mass = kilograms;
    SettingsChanged(true);
}

void RigidBody::SetKinematic(bool value) {
    if (kinematic == value) return;
    kinematic = value;
    SettingsChanged(true);
}

void RigidBody::SetUseGravity(bool value) {
    useGravity = value;
    SettingsChanged(false);
}

void RigidBody::SetAngularFactor(const Vector3& factor) {
    angularFactor = factor;
    SettingsChanged(false);
}

void RigidBody::SetDrag(float perSecond) {
    drag = perSecond;
    SettingsChanged(false);
}

void RigidBody::SetAngularDrag(float perSecond) {
    angularDrag = perSecond;
    SettingsChanged(false);
}

void RigidBody::SetCentreOfMass(std::optional<Vector3> local) {
    centreOfMass = local;
    // The compound is laid out around the centre of mass.
    partsDirty = true;
    if (world) world->MarkDirty();
}

Vector3 RigidBody::Velocity() const {
    return FromBullet(body->getLinearVelocity());
}

void RigidBody::SetVelocity(const Vector3& value) {
    body->setLinearVelocity(ToBullet(value));
    // Setting a velocity does not wake a Bullet body by itself; a zero one leaves a sleeping body
    // asleep.
    if (value != kVectorZero) body->activate(true);
}

Vector3 RigidBody::AngularVelocity() const {
    return FromBullet(body->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const Vector3& value) {
    body->setAngularVelocity(ToBullet(value));
    if (value != kVectorZero) body->activate(true);
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (kinematic) return;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Bullet's force and impulse calls apply the linear factor themselves; a velocity
            // written directly needs it here.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    body->activate(true);
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (kinematic) return;
    const btVector3 t = ToBullet(torque) * body->getAngularFactor();
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration, and inverting the inverse tensor gives
            // the inertia: 2 kg m² at 3 rad/s² takes 6 N m.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t);
            break;
    }
    body->activate(true);
}

void RigidBody::MovePosition(const Vector3& position) {
    movePosition = position;
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
    moveRotation = rotation;
}

bool RigidBody::IsSleeping() const {
    return body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    body->activate(true);
}

btRigidBody* RigidBody::BulletBody() {
    if (world) world->Refresh();
    return body.get();
}

void RigidBody::OnEnable() {
    GetScene().System<PhysicsWorld>().Join(*this);
}

void RigidBody::OnDisable() {
    if (world) world->Leave(*this);
}

void RigidBody::SettingsChanged(bool kindChanged) {
    // Outside a world there is no broadphase entry to replace, so even a change of kind applies at
    // once.
    if (kindChanged && world) {
        // Static, kinematic and dynamic bodies sit in different broadphase groups: re-add it.
        partsDirty = true;
        world->MarkDirty();
        return;
    }
    ApplySettings();
}

void RigidBody::ApplySettings() {
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(1, 1, 1);
        btCollisionShape* shape = body->getCollisionShape();
        if (shape == compound.get() && compound->getNumChildShapes() > 0) {
            compound->calculateLocalInertia(mass, inertia);
        } else {
            // The empty shape has no extent to work from, so 2 kg simply gives (2, 2, 2).
            inertia *= mass;
        }
        body->setMassProps(mass, inertia);
        // setActivationState cannot leave DISABLE_DEACTIVATION, so it takes the forced call to let
        // a formerly kinematic body sleep again.
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
    }
    // flags was read before setMassProps, which marks a massless body static; writing it back
    // afterwards drops that mark from a kinematic body.
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();
    // The world's gravity for a body that uses it is set when the body joins or gravity changes.
    if (useGravity) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (world) body->setGravity(ToBullet(world->Gravity()));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The flag only stops the world from setting gravity; Bullet goes on applying the value
        // the body last had, so it must be zeroed.
        body->setGravity(btVector3(0, 0, 0));
    }
    body->setDamping(BulletDamping(drag), BulletDamping(angularDrag));
    body->setAngularFactor(ToBullet(angularFactor));
    body->activate(true);
}

}  // namespace engine
