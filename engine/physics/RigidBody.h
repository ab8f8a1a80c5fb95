#pragma once
// A body that the physics world moves (dynamic) or that the game moves and that pushes others
// (kinematic). Its shape is made of the solid colliders on its entity and on the entities below it.
// After each step the simulated placement of a dynamic body is written to its transform; setting
// the transform of a dynamic body from the game teleports it at the next step, keeping its velocity.
//
// Units: kilograms, metres, seconds; angular values in radians per second about world axes.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, applied over the next step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

class RigidBody final : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float Mass() const { return mass; }
    void SetMass(float kilograms);
    // Kinematic bodies follow their transform (or MovePosition) and push dynamic ones; nothing
    // pushes them back.
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);

    Vector3 Velocity() const;  // metres per second
    void SetVelocity(const Vector3& value);
    Vector3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vector3& value);

    // 1 lets the body turn about that world axis, 0 freezes it.
    const Vector3& AngularFactor() const { return angularFactor; }
    void SetAngularFactor(const Vector3& factor);
    bool FreezeRotation() const { return angularFactor == kVectorZero; }
    void SetFreezeRotation(bool frozen) { SetAngularFactor(frozen ? kVectorZero : kVectorOne); }

    // Per second: velocity decays as dv/dt = -drag * v.
    float Drag() const { return drag; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float perSecond);

    // In metres, in the entity's own axes; by default the entity's origin.
    std::optional<Vector3> CentreOfMass() const { return centreOfMass; }
    void SetCentreOfMass(std::optional<Vector3> local);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // For kinematic bodies: the placement reached at the end of the next step, moving through the
    // space between (so it pushes what is in the way). A dynamic body is teleported there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();

    // The Bullet body, for the vehicle package. It is the same object for the life of this
    // component; its shape is brought up to date first.
    btRigidBody* BulletBody();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class OverlapQuery;

    // Pushes the settings to the Bullet body (the world re-adds it when its kind changes).
    void ApplySettings();
    void SettingsChanged(bool kindChanged);
    Vector3 CentreOffset() const { return centreOfMass.value_or(kVectorZero); }

    float mass = 1.0f;  // kg
    bool kinematic = false;
    bool useGravity = true;
    Vector3 angularFactor{1.0f};
    float drag = 0.0f;          // per second
    float angularDrag = 0.05f;  // per second
    std::optional<Vector3> centreOfMass;
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;

    // Bullet objects: the shapes outlive the body that points at them.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> emptyShape;  // while the body has no solid collider
    std::unique_ptr<btRigidBody> body;

    // The world's bookkeeping, valid while world is set.
    PhysicsWorld* world = nullptr;
    std::uint64_t serial = 0;
    std::vector<Collider*> parts;  // its compound's children, in order
    bool partsDirty = true;
    bool inWorld = false;
    Vector3 lastPosition{0.0f};  // as read back after the last write, to see the game's own moves
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
