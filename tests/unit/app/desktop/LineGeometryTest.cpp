#include "app/desktop/LineGeometry.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/desktop/MeshCache.h"

namespace {

using engine::Vector3;
using game::LineGeometry;

constexpr int kStride = game::MeshCache::kFloatsPerVertex;

Vector3 PositionAt(const std::vector<float>& v, int vertex) {
    return {v[vertex * kStride], v[vertex * kStride + 1], v[vertex * kStride + 2]};
}

float RedAt(const std::vector<float>& v, int vertex) {
    return v[vertex * kStride + 8];
}

TEST(LineGeometry, ARibbonOfTheLinesWidthFacingTheEye) {
    // A route line along the ground, seen from straight above: its ribbon lies flat, 2 m wide at the
    // start and 4 m at the end, and fades from red to black.
    const std::vector<float> v = LineGeometry::Build({{0, 0, 0}, {0, 0, 10}}, false, 2.0f, 4.0f, {1, 0, 0, 1},
                                                     {0, 0, 0, 1}, {0, 50, 5});
    ASSERT_EQ(v.size(), std::size_t(6 * kStride));
    // Vertices 0 and 5 are the start's two edges; 1 and 2 the end's.
    EXPECT_NEAR(glm::length(PositionAt(v, 0) - PositionAt(v, 5)), 2.0f, 1e-4f);
    EXPECT_NEAR(glm::length(PositionAt(v, 1) - PositionAt(v, 2)), 4.0f, 1e-4f);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(PositionAt(v, i).y, 0.0f, 1e-4f) << "flat under an eye above";
    EXPECT_FLOAT_EQ(RedAt(v, 0), 1.0f);
    EXPECT_FLOAT_EQ(RedAt(v, 1), 0.0f);
}

TEST(LineGeometry, LoopsCloseAndShortLinesAreNothing) {
    EXPECT_TRUE(LineGeometry::Build({{0, 0, 0}}, false, 1, 1, {}, {}, {0, 10, 0}).empty());
    EXPECT_TRUE(LineGeometry::Build({}, true, 1, 1, {}, {}, {0, 10, 0}).empty());
    const std::vector<Vector3> square{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    EXPECT_EQ(LineGeometry::Build(square, false, 1, 1, {}, {}, {0, 10, 0}).size(),
              std::size_t(3 * 6 * kStride));
    EXPECT_EQ(LineGeometry::Build(square, true, 1, 1, {}, {}, {0, 10, 0}).size(),
              std::size_t(4 * 6 * kStride));
    // Two points in one place give no direction; the ribbon is still made, without NaNs.
    const std::vector<float> still =
        LineGeometry::Build({{1, 1, 1}, {1, 1, 1}}, false, 1, 1, {}, {}, {0, 10, 0});
    for (float f : still) EXPECT_FALSE(std::isnan(f));
}

}  // namespace
