/*
 * Derives world placement by recursing up the parent links, and turns world values into local ones
 * through the parent's inverse. The world setters end in the local setters, which stamp the
 * change. SetParent and DetachFromParent keep the parent pointer and the parent's child list in
 * step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace engine {
namespace {

// An axis scaled to 0 cannot be undone, so it gives 0 instead of infinity or NaN.
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

Vector3 Transform::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

Quaternion Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

Vector3 Transform::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const {
    return Rotation() * Vector3(0.0f, 0.0f, 1.0f);
}
Vector3 Transform::Right() const {
    return Rotation() * Vector3(1.0f, 0.0f, 0.0f);
}
Vector3 Transform::Up() const {
    return Rotation() * Vector3(0.0f, 1.0f, 0.0f);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scales, rotates, then moves: (1, 0, 0) under scale 2, no rotation and position (5, 0, 0)
    // gives (7, 0, 0). InverseTransformPoint undoes these in reverse order.
    return Position() + Rotation() * (LossyScale() * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return SafeDivide(glm::inverse(Rotation()) * (world - Position()), LossyScale());
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return Rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

bool Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent) return true;
    // Such a parent would close a loop and the walks up the parents would never end. IsChildOf
    // counts the transform itself, so self-parenting is refused as well.
    if (newParent && newParent->IsChildOf(*this)) return false;
    // World values and the active state must be read before the links change, as they depend on
    // the old parents.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = entity->ActiveInHierarchy();
    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    Touch();
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent of scale 2 becomes local 3.
        SetLocalScale(parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale);
    }
    entity->OnHierarchyActiveMaybeChanged(wasActive);
    return true;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children) {
        if (child->entity->Name() == name) return child;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

std::size_t Transform::SiblingIndex() const {
    // A root answers 0, the same as a first child.
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return std::size_t(it - parent->children.begin());
}

void Transform::DetachFromParent() {
    if (!parent) return;
    auto& siblings = parent->children;
    // The remaining siblings keep their order.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
    Touch();
}

std::uint64_t Transform::PlacementStamp() const {
    std::uint64_t stamp = changeStamp;
    // Own stamp 5 under a parent stamped 9 gives 9. Detaching stamps this transform anew, so
    // leaving that parent still raises the result.
    for (const Transform* t = parent; t; t = t->parent) stamp = std::max(stamp, t->changeStamp);
    return stamp;
}

void Transform::Touch() {
    // Frame thread only, as every scene change is.
    static std::uint64_t counter = 0;
    changeStamp = ++counter;
}

}  // namespace engine
