#pragma once
// Placement of an entity: local position, rotation and scale relative to its parent, and the
// hierarchy links. World placement is derived on demand from the chain of parents.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

class Entity;

class Transform {
public:
    explicit Transform(Entity& owner) : entity(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Entity& GetEntity() const { return *entity; }

    const Vector3& LocalPosition() const { return localPosition; }
    const Quaternion& LocalRotation() const { return localRotation; }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalPosition(const Vector3& p) {
        localPosition = p;
        Touch();
    }
    void SetLocalRotation(const Quaternion& r) {
        localRotation = r;
        Touch();
    }
    void SetLocalScale(const Vector3& s) {
        localScale = s;
        Touch();
    }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& world, const Quaternion& rotation);

    Vector3 Forward() const;  // world +z of this transform
    Vector3 Right() const;    // world +x
    Vector3 Up() const;       // world +y

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Turns by a rotation given in this transform's own frame.
    void Rotate(const Quaternion& localDelta) { SetLocalRotation(localRotation * localDelta); }

    Transform* Parent() const { return parent; }
    Transform& Root();
    // Reparents; with keepWorld the world placement stays as it was (the local one changes).
    // A null parent makes the entity a root. Refuses (returns false) a parent inside its own subtree.
    bool SetParent(Transform* newParent, bool keepWorld = true);
    std::size_t ChildCount() const { return children.size(); }
    Transform& Child(std::size_t i) const { return *children[i]; }
    const std::vector<Transform*>& Children() const { return children; }
    // First direct child with that name, or null.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    std::size_t SiblingIndex() const;

    // Changes whenever the world placement may have changed: a change of this transform's local
    // values or parent, or of any ancestor's. Equal stamps mean an unmoved transform, so a per-step
    // check of many still objects (static colliders) costs a walk up the parents, no arithmetic.
    std::uint64_t PlacementStamp() const;

private:
    friend class Entity;
    void DetachFromParent();
    // Stamps this transform with the next value of one process-wide counter, so a stamp never repeats
    // and the largest along the parents grows with any change among them.
    void Touch();

    Entity* entity;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};
    std::uint64_t changeStamp = 0;
};

}  // namespace engine
