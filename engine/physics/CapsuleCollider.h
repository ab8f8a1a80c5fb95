#pragma once
// A capsule along one of the entity's axes: height is the whole length, end caps included, in metres.

#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, CapsuleAxis axis = CapsuleAxis::Y)
        : radius(radius), height(height), axis(axis) {}

    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    CapsuleAxis Axis() const { return axis; }
    void SetAxis(CapsuleAxis value);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    float radius;
    float height;
    CapsuleAxis axis;
};

}  // namespace engine
