/*
 * Checks a height grid once, at construction, and builds a Bullet height field from it. The
 * verdict and height range found there steer both MakeShape and ShapeOrigin, so a refused grid
 * gives an empty shape at zero offset.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/Log.h"

namespace engine {

TerrainCollider::TerrainCollider(Grid heights) : grid(std::move(heights)) {
    valid = grid.columns >= 2 && grid.rows >= 2 && grid.cellSize > 0.0f && std::isfinite(grid.cellSize) &&
            grid.heights.size() == std::size_t(grid.columns) * std::size_t(grid.rows) &&
            std::all_of(grid.heights.begin(), grid.heights.end(), [](float h) { return std::isfinite(h); });
    if (!valid) {
        Log::Warning("terrain collider: a grid of " + std::to_string(grid.columns) + " by " +
                     std::to_string(grid.rows) + " samples with " + std::to_string(grid.heights.size()) +
                     " heights is refused");
        return;
    }
    const auto [low, high] = std::minmax_element(grid.heights.begin(), grid.heights.end());
    lowest = *low;
    highest = *high;
}

Vector3 TerrainCollider::ShapeOrigin() const {
    // Bullet centres a height field on its bounding box.
    if (!valid) return kVectorZero;
    // With 5 columns of 2 m cells, x is 0.5 * 4 * 2 = 4 m.
    return {0.5f * float(grid.columns - 1) * grid.cellSize, 0.5f * (lowest + highest),
            0.5f * float(grid.rows - 1) * grid.cellSize};
}

std::unique_ptr<btCollisionShape> TerrainCollider::MakeShape(const Vector3& scale) const {
    if (!valid) return std::make_unique<btEmptyShape>();
    // Bullet keeps a pointer to the heights instead of copying them, so the grid must stay
    // unchanged while the shape lives.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(grid.columns, grid.rows, grid.heights.data(),
                                                             lowest, highest, 1, false);
    // Bullet spaces samples one unit apart, so cellSize goes into x and z; heights are already
    // metres.
    shape->setLocalScaling(btVector3(grid.cellSize * scale.x, scale.y, grid.cellSize * scale.z));
    return shape;
}

}  // namespace engine
