#pragma once
// A height field: a grid of heights (metres) with square cells, its first sample at the entity's
// origin. Sample (column, row) lies at local (column * cellSize, height, row * cellSize), stored at
// heights[row * columns + column]. It never moves with a rigid body. A grid whose sizes do not
// match its heights (or with fewer than 2 by 2 samples, or a cell that is not positive) is refused
// with a warning and collides with nothing.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider final : public Collider {
public:
    struct Grid {
        int columns = 0;        // samples along x
        int rows = 0;           // samples along z
        float cellSize = 1.0f;  // m
        std::vector<float> heights;
    };

    explicit TerrainCollider(Grid grid);

    bool IsValid() const { return valid; }
    const Grid& Heights() const { return grid; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
    Vector3 ShapeOrigin() const override;
    bool CanBePartOfBody() const override { return false; }

private:
    Grid grid;
    bool valid = false;
    float lowest = 0.0f;
    float highest = 0.0f;
};

}  // namespace engine
