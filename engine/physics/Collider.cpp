#include "engine/physics/Collider.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

Collider::~Collider() {
    // Normally gone through OnDisable; an entity freed without its hooks must still leave Bullet.
    if (world) world->Leave(*this, true);
}

void Collider::SetTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    if (world) world->MarkDirty();
}

void Collider::SetCentre(const Vector3& value) {
    centre = value;
    ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const {
    if (world) {
        world->Refresh();
        return body;
    }
    for (Entity* e = &GetEntity(); e; e = e->Parent()) {
        if (auto* found = e->GetComponent<RigidBody>()) return found;
    }
    return nullptr;
}

void Collider::ShapeChanged() {
    shapeDirty = true;
    if (world) world->MarkDirty();
}

void Collider::OnEnable() {
    GetScene().System<PhysicsWorld>().Join(*this);
}

void Collider::OnDisable() {
    if (world) world->Leave(*this, IsDestroying());
}

void Collider::OnDestroy() {
    // Exits queued when it was disabled go out now, while it still exists.
    if (auto* physics = GetScene().FindSystem<PhysicsWorld>()) physics->ForgetDestroyed(*this);
}

}  // namespace engine
