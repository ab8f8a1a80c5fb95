#pragma once
// The common part of every collider: whether it is a trigger, its centre, the entity it sits on and
// the rigid body it belongs to. A solid collider on the entity of a RigidBody, or on any entity below
// it, is part of that body (the nearest one upward); a collider with no body above it is static and
// follows its transform. A trigger never pushes anything; it reports the colliders inside it.
//
// A collider joins its scene's PhysicsWorld when it becomes enabled and active, and leaves it when it
// is disabled, deactivated or destroyed. Its size is read with the entity's scale when it joins and
// whenever its transform moves.

#include <cstdint>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    // In the entity's own axes and units (scaled with it).
    const Vector3& Centre() const { return centre; }
    void SetCentre(const Vector3& value);

    // The body this collider is part of (a trigger moves with it but adds nothing to it), or null when
    // the collider is static.
    RigidBody* AttachedRigidBody() const;
    // Its own collision object: for static colliders and triggers. Null for a solid part of a body,
    // which lives in the body's compound shape, and while the collider is out of the world.
    btCollisionObject* BulletObject() const { return object.get(); }
    // Bullet's shape of it, as built for the entity's scale; null until it first joins the world.
    btCollisionShape* BulletShape() const { return shape.get(); }

protected:
    Collider() = default;

    // A fresh shape for the given (absolute) entity scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
    // Where the shape's own origin lies in the entity's unscaled local space, before the centre.
    virtual Vector3 ShapeOrigin() const { return kVectorZero; }
    // Triangle meshes and height fields only ever stand still.
    virtual bool CanBePartOfBody() const { return true; }
    // Subclasses call it when a dimension changes.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class TriggerTracker;
    friend class OverlapQuery;

    bool trigger = false;
    Vector3 centre{0.0f};

    // The world's bookkeeping, valid while world is set.
    PhysicsWorld* world = nullptr;
    std::uint64_t serial = 0;  // order of first joining: events and query results follow it
    std::size_t slot = 0;      // its place in the world's list of colliders
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Vector3 shapeScale{1.0f};
    enum class Role : std::uint8_t {
        None,     // not in Bullet yet
        Static,   // its own object, following its transform
        Trigger,  // its own object, following its transform; body is the one it moves with
        Part,     // a child of body's compound shape
    };
    Role role = Role::None;
    bool shapeDirty = true;
    bool needsAttach = true;
    RigidBody* body = nullptr;
    int childIndex = -1;  // in the body's compound shape, for a solid part
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t lastPlacementStamp = 0;  // the transform's stamp when lastPosition was read
    Vector3 lastPartPosition{0.0f};        // placement relative to the body, for a part on another entity
    Quaternion lastPartRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
