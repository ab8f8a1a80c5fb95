#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
    size = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
    const Vector3 half = glm::max(glm::abs(size) * scale * 0.5f, Vector3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one to keep its size.
    const float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(float(box->getMargin()), 0.2f * smallest));
    return box;
}

}  // namespace engine
