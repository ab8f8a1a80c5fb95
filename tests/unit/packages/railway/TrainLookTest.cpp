#include "packages/railway/TrainLook.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <tuple>

#include "packages/railway/Train.h"

namespace {

struct CarCase {
    std::string name;
    bool locomotive;
    float coupling;  // m
};

class CarMesh : public ::testing::TestWithParam<CarCase> {};

// Every triangle is wound to face the way its normals point, and those point out of the part they
// close: a face turned inward is culled from outside, or lit from the wrong side and drawn black.
TEST_P(CarMesh, FacesOutwardWithTheWindingItsNormalsGive) {
    railway::TrainSettings settings;
    settings.coupling = GetParam().coupling;
    const engine::Mesh mesh = railway::MakeCarMesh(settings, GetParam().locomotive);
    ASSERT_TRUE(mesh.IsValid());
    ASSERT_GT(mesh.TriangleCount(), 0u);
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    const auto& index = mesh.Indices();
    // Each part is a box of 24 vertices; its centre is the mean of them.
    ASSERT_EQ(p.size() % 24, 0u);
    for (std::size_t t = 0; t + 2 < index.size(); t += 3) {
        const std::uint32_t a = index[t], b = index[t + 1], c = index[t + 2];
        const engine::Vector3 face = glm::normalize(engine::Mesh::FaceNormal(p[a], p[b], p[c]));
        for (std::uint32_t v : {a, b, c}) EXPECT_GT(glm::dot(face, n[v]), 0.99f) << "triangle " << t / 3;
        engine::Vector3 centre{0.0f};
        const std::size_t first = a / 24 * 24;
        for (std::size_t v = first; v < first + 24; ++v) centre += p[v] / 24.0f;
        EXPECT_GT(glm::dot(face, (p[a] + p[b] + p[c]) / 3.0f - centre), 0.0f) << "triangle " << t / 3;
    }
}

// The car stands on the rails inside its collider's width and height, and lengthwise reaches less
// than halfway into the coupling at each end, so neighbouring cars show a gap and never touch.
TEST_P(CarMesh, StandsOnTheRailsAndLeavesAGapToTheNextCar) {
    railway::TrainSettings settings;
    settings.coupling = GetParam().coupling;
    const engine::Vector3 size = GetParam().locomotive ? settings.locomotiveSize : settings.wagonSize;
    const engine::Mesh mesh = railway::MakeCarMesh(settings, GetParam().locomotive);
    const engine::Bounds& b = mesh.GetBounds();
    EXPECT_GE(b.min.y, 0.0f);
    EXPECT_LE(b.max.y, size.y + 1e-4f);
    EXPECT_LE(b.max.x, size.x * 0.5f + 0.05f) << "the windows stand out a few centimetres at most";
    EXPECT_GE(b.min.x, -size.x * 0.5f - 0.05f);
    EXPECT_LT(b.max.z, size.z * 0.5f + settings.coupling * 0.5f + 1e-4f);
    EXPECT_GT(b.min.z, -size.z * 0.5f - settings.coupling * 0.5f - 1e-4f);
    EXPECT_GE(b.max.z, size.z * 0.5f - 1e-4f) << "the body reaches the car's ends";
}

// Paint, windows, roof and underframe are told apart by their vertex colours: one material draws them.
TEST_P(CarMesh, CarriesTheSettingsColours) {
    railway::TrainSettings settings;
    settings.coupling = GetParam().coupling;
    const engine::Mesh mesh = railway::MakeCarMesh(settings, GetParam().locomotive);
    ASSERT_EQ(mesh.Colors().size(), mesh.Positions().size());
    std::set<std::tuple<float, float, float>> seen;
    for (const engine::Color& c : mesh.Colors()) seen.insert({c.r, c.g, c.b});
    const engine::Color paint = GetParam().locomotive ? settings.locomotiveColor : settings.wagonColor;
    for (const engine::Color& c : {paint, settings.windowColor, settings.roofColor, settings.underframeColor}) {
        EXPECT_TRUE(seen.count({c.r, c.g, c.b})) << c.r << " " << c.g << " " << c.b;
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, CarMesh,
                         ::testing::Values(CarCase{"Locomotive", true, 1.0f}, CarCase{"Wagon", false, 1.0f},
                                           CarCase{"WagonCloseCoupled", false, 0.0f},
                                           CarCase{"LocomotiveWideCoupling", true, 3.0f}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
