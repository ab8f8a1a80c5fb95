#include "packages/vehicle/VehicleRaycaster.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace vehicle {
namespace {

class WheelRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis(&chassis) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Judged per object rather than by broadphase groups: the world keeps triggers out of every
    // group, but a ray must not depend on that bookkeeping.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == chassis) return false;
        if (!object->hasContactResponse()) return false;
        const engine::Collider* collider = engine::PhysicsWorld::ColliderOf(object);
        return !(collider && collider->IsTrigger() && !engine::PhysicsWorld::RigidBodyOf(object));
    }

private:
    const btCollisionObject* chassis;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, *chassis);
    world->rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.safeNormalize();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace vehicle
