// Building a map: the same world every time, cars stand where they spawn, the ground meets the roads.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/unit/game/scenes/world/MapTestContext.h"

namespace {

using engine::Vector3;

// Compared exactly, floats included. Rotation and components are not part of it, so a difference
// there goes unnoticed.
struct Placed {
    std::string name;
    Vector3 position;
    bool active;
    bool operator==(const Placed&) const = default;
};

// Keeps the scene's own order, so entities made in another order also count as a different world.
// The copies stay valid after the scene is gone.
std::vector<Placed> Snapshot(engine::Scene& scene) {
    std::vector<Placed> out;
    for (const auto& e : scene.Entities())
        out.push_back({e->Name(), e->GetTransform().Position(), e->ActiveSelf()});
    return out;
}

class MapBuildTest : public ::testing::TestWithParam<const char*> {};

// Each build ends with its scope, so the second starts without the first scene. Randomness that
// does not come from the layout's seed would show up here.
TEST_P(MapBuildTest, TheSameLayoutBuildsTheSameWorld) {
    // Prepared twice from the file, not once: the preparation must repeat too.
    std::string error;
    const auto layout = game::LoadMapLayout(safar::testing::MapPath(GetParam()), error);
    ASSERT_TRUE(layout) << error;
    std::vector<Placed> first, second;
    {
        safar::testing::SceneTestContext context;
        game::MapBuilder::Build(context.Scene(), *layout, {});
        first = Snapshot(context.Scene());
    }
    {
        safar::testing::SceneTestContext context;
        game::MapBuilder::Build(context.Scene(), *layout, {});
        second = Snapshot(context.Scene());
    }
    // Two empty snapshots would be equal too; this makes sure there is a world to compare.
    ASSERT_GT(first.size(), 500u);
    EXPECT_LT(first.size(), 5000u) << "builds are loaded many times by the scenario tests";
    EXPECT_TRUE(first == second);
}

TEST_P(MapBuildTest, ACarAtEverySpawnPointRestsOnTheRoad) {
    safar::testing::MapTestContext context;
    const game::MapWorld world = context.Build(GetParam(), false);
    // One car a place: two missionNo values may share a spawn point, and a drive has one car.
    std::vector<vehicle::VehicleController*> cars;
    // Runs in step with cars: cars[i] stands at spawn point points[i]. If point 1 shares the place
    // of point 0, points begins 0, 2 and cars[1] stands at point 2.
    std::vector<std::size_t> points;
    for (std::size_t k = 0; k < world.spawnPoints.size(); ++k) {
        const Vector3 at = world.spawnPoints[k]->GetTransform().Position();
        // Cars set down within 6 m of each other could overlap and be pushed apart by the physics,
        // which would fail the checks for staying put.
        const bool taken = std::any_of(points.begin(), points.end(), [&](std::size_t j) {
            return glm::distance(at, world.spawnPoints[j]->GetTransform().Position()) < 6.0f;
        });
        if (taken) continue;
        points.push_back(k);
        engine::Entity& car =
            vehicle::CarBuilder::BuildChassis(context.Scene(), "Car " + std::to_string(k), {});
        car.GetTransform().SetPositionAndRotation(world.spawnPoints[k]->GetTransform().Position(),
                                                  world.spawnPoints[k]->GetTransform().Rotation());
        cars.push_back(car.GetComponent<vehicle::VehicleController>());
        cars.back()->Input().handbrake = true;  // spawn points may lie on a grade
    }
    // Time for the suspension to settle before anything is measured.
    context.Seconds(3.0);
    auto& physics = context.Scene().System<engine::PhysicsWorld>();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const std::size_t k = points[i];
        SCOPED_TRACE("spawn point " + std::to_string(k));
        const Vector3 spawn = world.spawnPoints[k]->GetTransform().Position();
        const Vector3 at = cars[i]->GetTransform().Position();
        // Only the horizontal distance, since the car may sink or rise a little as it settles.
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(spawn.x, spawn.z)), 1.0f) << "it stays put";
        auto* body = cars[i]->GetEntity().GetComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_LT(glm::length(body->Velocity()), 0.2f) << "it has come to rest";
        // Beneath it, within a wheel's reach, the road.
        const engine::Collider* ground = nullptr;
        // The ray starts 1 m above the car's position and ends 3 m below it, so it can meet the
        // car's own colliders first. Those are passed over, and the first other hit is taken as
        // the nearest, which relies on hits in order of distance.
        for (const auto& hit :
             physics.RaycastAll(at + Vector3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 4.0f,
                                engine::PhysicsWorld::kAllLayers, engine::QueryTriggers::Ignore)) {
            if (hit.collider->AttachedRigidBody() != body) {
                ground = hit.collider;
                break;
            }
        }
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->GetEntity().Name().rfind("Road ", 0), 0u) << ground->GetEntity().Name();
        // Allows a lean of about 18 degrees, so a car on a grade still counts as upright.
        EXPECT_GT(cars[i]->GetTransform().Up().y, 0.95f) << "upright";
    }
}

// Nothing solid stands on a road's lanes but what is meant to stop cars there.
TEST_P(MapBuildTest, TheLanesAreClearOfBuildingsTreesAndProps) {
    safar::testing::MapTestContext context;
    const game::MapWorld world = context.Build(GetParam(), false);
    auto& physics = context.Scene().System<engine::PhysicsWorld>();
    const auto& layout = safar::testing::PreparedMap(GetParam()).layout;
    for (std::size_t r = 0; r < world.roadLines.size(); ++r) {
        const auto& line = world.roadLines[r];
        // Lines and layout roads share the index r. Half a metre is left free at each edge: a road
        // 10 m wide gives 4.5 m either side of the line.
        const float half = layout.roadTypes.at(layout.roads[r].type).width * 0.5f - 0.5f;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Vector3 along = line[i] - line[i - 1];
            // A segment this short has no dependable direction to turn the box by.
            if (glm::length(along) < 0.1f) continue;
            // With a half height of 1 m the box spans 0.5 to 2.5 m above the line's middle, clear
            // of the surface but low enough to meet posts and walls.
            const Vector3 centre = (line[i] + line[i - 1]) * 0.5f + Vector3(0.0f, 1.5f, 0.0f);
            // The slope is dropped from the direction, so the box turns with the road but stays
            // upright.
            const auto rotation = engine::LookRotation({along.x, 0.0f, along.z});
            for (engine::Collider* hit :
                 physics.OverlapBox(centre, {half, 1.0f, glm::length(along) * 0.5f}, rotation,
                                    engine::PhysicsWorld::kAllLayers, engine::QueryTriggers::Ignore)) {
                const std::string& name = hit->GetEntity().Name();
                // Roads and the ground are under it; trains cross; the toll lanes' stop boxes block on
                // purpose.
                if (name.rfind("Road ", 0) == 0 || name == "TerrainCollider" || name == "StopCollider")
                    continue;
                if (hit->AttachedRigidBody()) continue;
                // Does not end the test, so one run lists every obstacle.
                ADD_FAILURE() << name << " stands on road " << layout.roads[r].id << " near (" << centre.x
                              << ", " << centre.z << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapBuildTest, ::testing::Values("plains", "coast"));

}  // namespace

namespace {

// Runs on both maps although it stands after the instantiation: gtest joins the two only when the
// tests start.
TEST_P(MapBuildTest, TheGroundAndTreesHoldNoArraysUntilDrawnAndAreMadeAgainWhole) {
    const game::MapGeometry& map = safar::testing::PreparedMap(GetParam());
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    for (const auto& tile : map.tiles) meshes.push_back(tile.mesh);
    for (const auto& batch : map.trees) meshes.push_back(batch.mesh);
    ASSERT_FALSE(map.trees.empty());
    for (const auto& mesh : meshes) {
        ASSERT_TRUE(mesh->IsDrawOnly());
        EXPECT_FALSE(mesh->HasArrays()) << mesh->Name();
        ASSERT_GT(mesh->VertexCount(), 0u) << mesh->Name();
        // Known while the arrays are absent, and read before they are remade so that there is
        // something to compare with.
        const engine::Bounds bounds = mesh->GetBounds();
        mesh->RemakeArrays();
        ASSERT_TRUE(mesh->HasArrays()) << mesh->Name();
        EXPECT_EQ(mesh->Positions().size(), mesh->VertexCount()) << mesh->Name();
        EXPECT_TRUE(mesh->IsValid()) << mesh->Name();
        // The shared mesh is const, so the bounds are worked out on a copy, which must be made
        // while the arrays are there.
        engine::Mesh copy = *mesh;
        copy.RecalculateBounds();
        EXPECT_EQ(copy.GetBounds().min, bounds.min) << mesh->Name();
        EXPECT_EQ(copy.GetBounds().max, bounds.max) << mesh->Name();
        mesh->ReleaseArrays();  // as the drawer leaves it
    }
}

TEST(MapPrepareFileTest, KeepsOnePreparedMapPerFileAndRefusesABadOne) {
    std::string error;
    const auto first = game::MapBuilder::PrepareFile(safar::testing::MapPath("coast"), error);
    const auto again = game::MapBuilder::PrepareFile(safar::testing::MapPath("coast"), error);
    ASSERT_NE(first, nullptr) << error;
    // The same object, not merely an equal map.
    EXPECT_EQ(first, again);
    EXPECT_EQ(game::MapBuilder::PrepareFile("/nonexistent/maps/none.json", error), nullptr);
    // The message carries the file's name without its folders.
    EXPECT_EQ(error.rfind("none.json: ", 0), 0u) << error;
}

}  // namespace
