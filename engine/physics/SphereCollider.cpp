/*
 * Makes Bullet's sphere shape and reports a new radius through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
    const float largest = std::max({scale.x, scale.y, scale.z});
    // Radius 0.5 at scale (1, 3, 2) gives 1.5 m; the floor keeps a zero radius positive.
    return std::make_unique<btSphereShape>(std::max(std::abs(radius) * largest, 1e-4f));
}

}  // namespace engine
