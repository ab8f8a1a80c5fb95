#include "packages/vehicle/VehicleRaycaster.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace vehicle {
namespace {

struct BoxHit {
    btScalar fraction = 1.0f;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

// The exact entry of the segment from -> to into a box, as a share of the segment. A segment that
// starts inside the box does not meet its surface from outside and misses.
bool EnterBox(const btCollisionObject& object, const btBoxShape& box, const btVector3& from,
              const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btTransform inverse = object.getWorldTransform().inverse();
    const btVector3 origin = inverse * from;
    const btVector3 direction = inverse * to - origin;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = 0.0f;
    btScalar leave = 1.0f;
    int axis = -1;
    btScalar side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(direction[i]) < btScalar(1e-9)) {
            if (origin[i] < -half[i] || origin[i] > half[i]) return false;
            continue;
        }
        btScalar near = (-half[i] - origin[i]) / direction[i];
        btScalar far = (half[i] - origin[i]) / direction[i];
        btScalar nearSide = -1.0f;
        if (near > far) {
            std::swap(near, far);
            nearSide = 1.0f;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = nearSide;
        }
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // started inside
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = enter;
    normal = object.getWorldTransform().getBasis() * local;
    return true;
}

class WheelRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis(&chassis) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Judged per object rather than by broadphase groups: the world keeps triggers out of every
    // group, but a ray must not depend on that bookkeeping. Static boxes are met here, exactly:
    // even the convex-cast test misses a fifth of the rays on a 3 km box away from its middle.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == chassis) return false;
        if (!object->hasContactResponse()) return false;
        if (engine::PhysicsWorld::RigidBodyOf(object)) return true;  // another car, a crate
        const engine::Collider* collider = engine::PhysicsWorld::ColliderOf(object);
        if (collider && collider->IsTrigger()) return false;
        if (object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto& box = *static_cast<const btBoxShape*>(object->getCollisionShape());
            btScalar fraction;
            btVector3 normal;
            if (EnterBox(*object, box, m_rayFromWorld, m_rayToWorld, fraction, normal) &&
                fraction < boxHit.fraction) {
                boxHit = {fraction, normal, object};
            }
            return false;
        }
        return true;
    }

    // The nearest of Bullet's hit and the boxes'.
    const btCollisionObject* Nearest(btScalar& fraction, btVector3& normal) const {
        const bool bullet = hasHit() && (!boxHit.object || m_closestHitFraction < boxHit.fraction);
        if (bullet) {
            fraction = m_closestHitFraction;
            normal = m_hitNormalWorld;
            return m_collisionObject;
        }
        fraction = boxHit.fraction;
        normal = boxHit.normal;
        return boxHit.object;
    }

private:
    const btCollisionObject* chassis;
    mutable BoxHit boxHit;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, *chassis);
    world->rayTest(from, to, ray);
    btScalar fraction = 1.0f;
    btVector3 normal(0, 1, 0);
    const btCollisionObject* hit = ray.Nearest(fraction, normal);
    if (!hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, fraction);
    result.m_hitNormalInWorld = normal.safeNormalize();
    result.m_distFraction = fraction;
    return const_cast<btCollisionObject*>(hit);
}

}  // namespace vehicle
