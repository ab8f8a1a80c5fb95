#pragma once
// A sphere, radius in metres (scaled by the largest axis of the entity's scale).

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius(radius) {}

    float Radius() const { return radius; }
    void SetRadius(float value);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    float radius;
};

}  // namespace engine
