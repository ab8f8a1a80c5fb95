#pragma once
// A box, size in metres along the entity's axes (scaled with it).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const Vector3& size = kVectorOne) : size(size) {}

    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    Vector3 size;
};

}  // namespace engine
