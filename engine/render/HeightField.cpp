/*
 * Stores grid heights in one row-by-row array and answers height, position and normal queries from
 * it. Readings in world space are turned into grid units by subtracting the origin and dividing by
 * the cell size, then blended from the corners of one cell. Reads clamp to the grid while writes
 * must be inside it.
 */
#include "engine/render/HeightField.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/math/Vectors.h"

namespace engine {

HeightField::HeightField(int columns, int rows, float cellSize, Vector3 origin)
    : columns(columns), rows(rows), cellSize(cellSize), origin(origin) {
    assert(columns >= 2 && rows >= 2 && "a height field has at least one cell");
    assert(cellSize > 0.0f && "cells have a positive size");
    // The cast comes before the multiplication so that the product is computed as size_t, not int.
    heights.assign(static_cast<std::size_t>(columns) * rows, 0.0f);
}

float HeightField::GetHeight(int x, int z) const {
    x = Clamp(x, 0, columns - 1);
    z = Clamp(z, 0, rows - 1);
    return heights[static_cast<std::size_t>(z) * columns + x];
}

void HeightField::SetHeight(int x, int z, float height) {
    assert(x >= 0 && z >= 0 && x < columns && z < rows && "grid point out of range");
    heights[static_cast<std::size_t>(z) * columns + x] = height;
}

Vector3 HeightField::PointPosition(int x, int z) const {
    return {origin.x + float(x) * cellSize, origin.y + GetHeight(x, z), origin.z + float(z) * cellSize};
}

bool HeightField::Contains(float worldX, float worldZ) const {
    const float u = worldX - origin.x, v = worldZ - origin.z;
    return u >= 0.0f && v >= 0.0f && u <= Width() && v <= Depth();
}

float HeightField::HeightAt(float worldX, float worldZ) const {
    const float u = Clamp((worldX - origin.x) / cellSize, 0.0f, float(columns - 1));
    const float v = Clamp((worldZ - origin.z) / cellSize, 0.0f, float(rows - 1));
    // The last point starts no cell, so the far edge belongs to the cell before it: with 5
    // columns, u = 4 gives x = 3 and fx = 1, and x + 1 stays in the grid.
    const int x = std::min(int(u), columns - 2);
    const int z = std::min(int(v), rows - 2);
    // With h00 = 0, h01 = 2, h11 = 4, fx = 0.25 and fz = 0.75, the upper triangle gives 0.75 * 2 +
    // 0.25 * 2 = 2.
    const float fx = u - float(x), fz = v - float(z);
    const float h00 = GetHeight(x, z), h10 = GetHeight(x + 1, z);
    const float h01 = GetHeight(x, z + 1), h11 = GetHeight(x + 1, z + 1);
    // The triangle (00, 01, 11) above the diagonal, (00, 11, 10) below it.
    const float h =
        fz >= fx ? h00 + fz * (h01 - h00) + fx * (h11 - h01) : h00 + fx * (h10 - h00) + fz * (h11 - h10);
    return origin.y + h;
}

Vector3 HeightField::PointNormal(int x, int z) const {
    // Inside the grid the neighbours are two cells apart, at an edge one; the slopes divide by the
    // actual span, which the 2-point minimum keeps above zero for grid points.
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, columns - 1);
    const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, rows - 1);
    const float slopeX = (GetHeight(x1, z) - GetHeight(x0, z)) / (float(x1 - x0) * cellSize);
    const float slopeZ = (GetHeight(x, z1) - GetHeight(x, z0)) / (float(z1 - z0) * cellSize);
    return Normalized({-slopeX, 1.0f, -slopeZ});
}

}  // namespace engine
