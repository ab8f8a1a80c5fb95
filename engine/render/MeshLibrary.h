#pragma once
// Procedural meshes the scene builders make the world from. All are centred on their own origin unless
// said otherwise, y up, faces wound clockwise seen from outside (see Mesh), with smooth or flat normals
// as the shape needs and uvs 0..1 across each face unless said otherwise. They touch no shared state,
// so scene preparation may build meshes on a worker thread.

#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/HeightField.h"
#include "engine/render/Mesh.h"

namespace engine {

// 6 faces of 4 vertices (flat normals): 24 vertices, 36 indices.
Mesh MakeBox(const Vector3& size);
// Boxes of their own colours (as vertex colours) in one mesh, so a model of several coloured parts
// is drawn in one call with one white material: 24 vertices and 36 indices a box, in order.
struct ColoredBox {
    Vector3 centre;
    Vector3 size;
    Color color;
};
Mesh MakeColoredBoxes(const std::vector<ColoredBox>& boxes, std::string name = "Boxes");
// A level rectangle facing up, size.x along x and size.y along z, in segmentsX x segmentsZ cells:
// (segmentsX + 1) (segmentsZ + 1) vertices, 6 segmentsX segmentsZ indices. Segments below 1 count as 1.
Mesh MakePlane(const Vector2& size, int segmentsX = 1, int segmentsZ = 1);
// A box whose top is a smaller (or larger) rectangle than its bottom, for shapes with sloped sides such
// as a car's cabin: bottom.x by bottom.y (along x and z) at y = -height/2, top.x by top.y at y = height/2
// with its centre moved topShiftZ along z. Six flat faces of 4 vertices: 24 vertices, 36 indices. A top
// or bottom of no width or length leaves faces of no area.
Mesh MakeTaperedBox(const Vector2& bottom, const Vector2& top, float height, float topShiftZ = 0.0f);
// Upright along y, from -height/2 to height/2, with flat caps. The side has segments + 1 columns (the
// seam is doubled for the uvs); each cap has a centre and a ring: 4 (segments + 1) vertices and
// 12 segments indices. Fewer than 3 segments count as 3.
Mesh MakeCylinder(float radius, float height, int segments = 16);
// A uv sphere: (longitude + 1) (latitude + 1) vertices, one triangle per segment at each pole and two
// elsewhere: 6 longitude (latitude - 1) indices. At least 3 longitude and 2 latitude segments.
Mesh MakeSphere(float radius, int longitudeSegments = 12, int latitudeSegments = 8);

// The ground of a height field in world coordinates: one vertex per grid point, two triangles per
// cell split as HeightField samples them, normals from the neighbouring heights. Uvs run in metres
// divided by uvMetres from the field's origin, so that tiles join without a seam in the texture.
Mesh MakeTerrain(const HeightField& field, float uvMetres = 10.0f);
// One tile of cellsX x cellsZ cells starting at a grid point, clipped to the field; a tile wholly
// outside it is empty. Tiles let the view distance cull the ground piece by piece.
Mesh MakeTerrainTile(const HeightField& field, int firstColumn, int firstRow, int cellsX, int cellsZ,
                     float uvMetres = 10.0f);

// A ribbon of the given width along a polyline (world positions, in driving order), facing up: two
// vertices per point (left edge, right edge), two triangles per segment. On a ground the edges sit at
// the ground's height under them, else at the point's own height; lift raises the ribbon above it
// (metres) so that it does not flicker into the ground. u is 0 on the left edge and 1 on the right; v
// runs along the road in road widths, so that markings repeat at the same spacing on every road.
// Points less than a millimetre from the previous one across the ground are dropped; fewer than two points
// left, or a width of 0 or less, give an empty mesh.
Mesh MakeRoadStrip(const std::vector<Vector3>& centreLine, float width, const HeightField* ground = nullptr,
                   float lift = 0.05f);

}  // namespace engine
