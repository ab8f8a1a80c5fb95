#pragma once
// Ground heights on a square grid: columns x rows points, cellSize metres apart, the first point at
// origin (x and z; origin.y is added to every height). The same grid feeds the terrain mesh, the
// roads laid on it and the physics height field.
//
// Each cell is split along its diagonal from (x, z) to (x + 1, z + 1) (as the terrain mesh is), and
// HeightAt samples those two triangles, so a point on the drawn ground is at the sampled height.

#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

class HeightField {
public:
    // At least 2 x 2 points and a positive cell size; heights start at 0.
    HeightField(int columns, int rows, float cellSize, Vector3 origin = Vector3{0.0f});

    int Columns() const { return columns; }      // points along x
    int Rows() const { return rows; }            // points along z
    float CellSize() const { return cellSize; }  // metres
    const Vector3& Origin() const { return origin; }
    float Width() const { return cellSize * float(columns - 1); }  // metres along x
    float Depth() const { return cellSize * float(rows - 1); }     // metres along z

    // Heights of grid points (relative to origin.y), row by row: index z * columns + x.
    float GetHeight(int x, int z) const;
    void SetHeight(int x, int z, float height);
    const std::vector<float>& Heights() const { return heights; }

    // The world position of a grid point.
    Vector3 PointPosition(int x, int z) const;
    // Whether a world (x, z) lies over the grid.
    bool Contains(float worldX, float worldZ) const;
    // The world height of the ground under a world (x, z); outside the grid the nearest edge's.
    float HeightAt(float worldX, float worldZ) const;
    // The smooth normal of a grid point from its neighbours' heights (one-sided at the edges).
    Vector3 PointNormal(int x, int z) const;

private:
    int columns;
    int rows;
    float cellSize;
    Vector3 origin;
    std::vector<float> heights;
};

}  // namespace engine
