// Bodies fall, rest, stay upright when told, follow the game's teleports and are stopped by every
// kind of static ground.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/unit/engine/physics/PhysicsScene.h"

namespace {

using engine::Vector3;
using safar::testing::PhysicsScene;

constexpr float kRestTolerance = 0.03f;  // m: Bullet lets resting bodies sink a little

// Turning about the vertical axis leaves up where it is, so heading does not count as tilt.
float TiltDegrees(const engine::Quaternion& q) {
    // Angle between the body's up and the world's up.
    const Vector3 up = q * engine::kVectorUp;
    // Rounding can leave up.y slightly above 1, for which acos returns NaN, and every comparison
    // with NaN fails.
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

TEST(RigidBodyTest, ADroppedBoxComesToRestOnTheGround) {
    PhysicsScene scene;
    scene.Ground();
    engine::Entity& box = scene.Box("box", {0.0f, 3.0f, 0.0f});
    engine::RigidBody& body = scene.Body(box);
    scene.Seconds(3.0);
    // A unit box at rest has its centre half a metre above the ground's top at y = 0.
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, kRestTolerance);
    EXPECT_NEAR(box.GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
    EXPECT_LT(TiltDegrees(box.GetTransform().Rotation()), 0.5f);
}

TEST(RigidBodyTest, MoreBoxesTouchingTheGroundThanBulletKeepsPairsReadyForAllComeToRest) {
    // Each resting box is a pair in contact with the ground; past the pool, the pairs come from the heap.
    PhysicsScene scene;
    scene.Ground(200.0f);
    // Derived from the pool's size, so the test still goes past the pool if that size changes.
    const int count = engine::PhysicsWorld::kPooledContacts + 88;
    const int across = 25;
    std::vector<engine::Entity*> boxes;
    for (int i = 0; i < count; ++i) {
        // Columns come from the remainder, rows from the integer division: box 27 is column 2, row
        // 1, at x = -30, z = -33. Unit boxes 3 m apart leave gaps of 2 m, so they touch the ground
        // and not each other.
        const Vector3 at{float(i % across) * 3.0f - 36.0f, 1.0f, float(i / across) * 3.0f - 36.0f};
        boxes.push_back(&scene.Box("box" + std::to_string(i), at));
        scene.Body(*boxes.back());
    }
    scene.Seconds(2.0);
    // Counts instead of checking each box, so a failure gives one number rather than hundreds of
    // messages.
    int resting = 0;
    for (const engine::Entity* box : boxes)
        resting += std::abs(box->GetTransform().Position().y - 0.5f) < kRestTolerance ? 1 : 0;
    EXPECT_EQ(resting, count);
}

// The root has a body but no collider, so only the child's shape can stop its fall.
TEST(RigidBodyTest, AColliderOnAChildEntityIsPartOfItsParentsBody) {
    PhysicsScene scene;
    scene.Ground();
    engine::Entity& root = scene.Make("car");
    root.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    scene.Body(root);
    engine::Entity& shell = scene.Box("shell", {0.0f, 2.6f, 0.0f}, {2.0f, 1.0f, 4.0f});
    // Parented after both are placed, which fixes the offset at 0.6 m: the shell's centre at 2.6
    // against the root at 2.0.
    shell.SetParent(&root);
    scene.Seconds(3.0);
    // The shell's bottom is 0.1 m above the root: the root settles 0.1 m below the ground's top.
    EXPECT_NEAR(root.GetTransform().Position().y, -0.1f, kRestTolerance);
    // The child's transform has to follow the body that its parent carries.
    EXPECT_NEAR(shell.GetTransform().Position().y, 0.5f, kRestTolerance);
    EXPECT_EQ(shell.GetComponent<engine::BoxCollider>()->AttachedRigidBody(),
              root.GetComponent<engine::RigidBody>());
}

// "frozen" is the setting under test, "tips" the outcome expected from it.
struct TiltCase {
    const char* name;
    bool frozen;
    bool tips;
};

class FrozenRotationTest : public ::testing::TestWithParam<TiltCase> {};

TEST_P(FrozenRotationTest, ATallBoxOnASlopeTipsOnlyWhenItsRotationIsFree) {
    PhysicsScene scene;
    engine::Entity& slope = scene.Box("slope", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    // The tower starts upright above the slope and is far too slender to stand on it: half its
    // width over half its height is 0.2 / 1.5, a balance angle of about 8 degrees against a slope
    // of 35.
    slope.GetTransform().SetRotation(engine::Euler(0.0f, 0.0f, 35.0f));
    engine::Entity& tower = scene.Box("tower", {0.0f, 2.5f, 0.0f}, {0.4f, 3.0f, 0.4f});
    engine::RigidBody& body = scene.Body(tower);
    body.SetFreezeRotation(GetParam().frozen);
    scene.Seconds(1.5);
    const float tilt = TiltDegrees(tower.GetTransform().Rotation());
    if (GetParam().tips) {
        // Well above the balance angle, so a tower that merely rocks does not pass.
        EXPECT_GT(tilt, 10.0f);
    } else {
        EXPECT_LT(tilt, 0.01f);
        // Compared exactly: frozen rotation means no spin at all, not just a little.
        EXPECT_EQ(body.AngularVelocity(), engine::kVectorZero);
    }
}

INSTANTIATE_TEST_SUITE_P(Slope, FrozenRotationTest,
                         ::testing::Values(TiltCase{"Frozen", true, false}, TiltCase{"Free", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBodyTest, FreezingOneAxisLeavesTheOthersFree) {
    PhysicsScene scene;
    engine::Entity& e = scene.Make("spinner");
    engine::RigidBody& body = scene.Body(e, false);
    // The factor scales rotation per axis: 0 blocks x and z, 1 leaves y as it is.
    body.SetAngularFactor({0.0f, 1.0f, 0.0f});
    // The same torque goes to all three axes, so any difference in the result comes from the
    // factor. VelocityChange takes the body's mass out of it.
    body.AddTorque({5.0f, 5.0f, 5.0f}, engine::ForceMode::VelocityChange);
    scene.Steps(1);
    EXPECT_FLOAT_EQ(body.AngularVelocity().x, 0.0f);
    // The limit is 4 rather than 5 to leave room for damping during the step.
    EXPECT_GT(body.AngularVelocity().y, 4.0f);
    EXPECT_FLOAT_EQ(body.AngularVelocity().z, 0.0f);
}

TEST(RigidBodyTest, SettingTheTransformOfARestingBodyTeleportsItAndItFallsFromThere) {
    PhysicsScene scene;
    scene.Ground();
    engine::Entity& box = scene.Box("box", {0.0f, 0.5f, 0.0f});
    engine::RigidBody& body = scene.Body(box);
    scene.Seconds(4.0);
    // A precondition: unless the body is asleep here, the fall after the teleport would not show
    // that moving the transform wakes it.
    ASSERT_TRUE(body.IsSleeping());

    box.GetTransform().SetPosition({20.0f, 4.0f, -5.0f});
    // One step is enough to show both halves: x proves the jump was taken over, and y below 4
    // proves gravity acts again.
    scene.Steps(1);
    EXPECT_NEAR(box.GetTransform().Position().x, 20.0f, 1e-3f);
    EXPECT_LT(box.GetTransform().Position().y, 4.0f);  // it woke and fell
    ASSERT_TRUE(scene.World().Raycast({20.0f, 10.0f, -5.0f}, -engine::kVectorUp).has_value());
    scene.Seconds(3.0);
    EXPECT_NEAR(box.GetTransform().Position().x, 20.0f, 1e-2f);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, kRestTolerance);
}

TEST(RigidBodyTest, AKinematicBodyReachesItsTargetAndPushesADynamicBox) {
    PhysicsScene scene;
    scene.Ground();
    engine::Entity& pusher = scene.Box("pusher", {-3.0f, 0.5f, 0.0f});
    engine::RigidBody& kinematic = scene.Body(pusher);
    kinematic.SetKinematic(true);
    engine::Entity& crate = scene.Box("crate", {0.0f, 0.5f, 0.0f});
    scene.Body(crate);
    // Gives both boxes a few steps to settle before the pushing starts.
    scene.Steps(5);
    // The target is worked out from the start each time, so rounding does not add up. After 100
    // moves of 0.04 m the pusher's centre is at x = 1.
    for (int i = 1; i <= 100; ++i) {
        kinematic.MovePosition({-3.0f + 0.04f * float(i), 0.5f, 0.0f});  // 2 m/s
        scene.Steps(1);
        // Asserts, so that the first missed target ends the loop instead of failing on every later
        // step.
        ASSERT_NEAR(pusher.GetTransform().Position().x, -3.0f + 0.04f * float(i), 1e-4f);
    }
    // Only targets were given, never a velocity; it has to follow from the motion: 0.04 m in a
    // step of 1/50 s.
    EXPECT_NEAR(kinematic.Velocity().x, 2.0f, 0.01f);
    // The pusher's front face ends at x = 1.5 and the crate is half a metre deep on either side of
    // its centre, so in contact its centre lies near 2.
    EXPECT_GT(crate.GetTransform().Position().x, 1.5f);  // shoved ahead of the pusher
}

TEST(RigidBodyTest, DragSlowsABodyDown) {
    PhysicsScene scene;
    engine::Entity& e = scene.Make("puck");
    engine::RigidBody& body = scene.Body(e, false);
    body.SetDrag(1.0f);
    body.SetVelocity({10.0f, 0.0f, 0.0f});
    scene.Steps(50);  // one second
    // Drag 1 for one second leaves 10 / e, about 3.68. Taking off 2 % at each of the 50 steps
    // would give 3.64, which the tolerance also admits.
    EXPECT_NEAR(body.Velocity().x, 10.0f * std::exp(-1.0f), 0.05f);
}

// The name does double duty: it labels the case and tells MakeGround what to build.
struct GroundCase {
    const char* name;
    float restHeight;  // of the sphere's centre
};

class StaticGroundTest : public ::testing::TestWithParam<GroundCase> {};

// Any kind other than "Mesh" gives terrain, so a new kind needs its own branch here.
engine::Entity& MakeGround(PhysicsScene& scene, const std::string& kind) {
    engine::Entity& e = scene.Make(kind);
    if (kind == "Mesh") {
        // Two triangles, 40 m square, lifted 1 m, facing up.
        e.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        // The index order decides which way a triangle faces. For 0, 2, 1 the cross product of the
        // edges to vertices 2 and 1 points along +y; swapping two indices would turn it downwards.
        e.AddComponent<engine::MeshCollider>(
            std::vector<Vector3>{{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}},
            std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
    } else {
        // A 5 by 5 grid of 10 m cells at 2 m, starting at (-20, 0, -20).
        e.GetTransform().SetPosition({-20.0f, 0.0f, -20.0f});
        // The counts are samples, not cells: five samples 10 m apart span 40 m, from -20 to 20,
        // and need 5 * 5 = 25 heights.
        e.AddComponent<engine::TerrainCollider>(
            engine::TerrainCollider::Grid{5, 5, 10.0f, std::vector<float>(25, 2.0f)});
    }
    return e;
}

TEST_P(StaticGroundTest, AFallingSphereStopsOnIt) {
    PhysicsScene scene;
    MakeGround(scene, GetParam().name);
    engine::Entity& ball = scene.Make("ball");
    // Over both kinds of ground, and off the diagonal x = z where the mesh's two triangles meet.
    ball.GetTransform().SetPosition({3.0f, 6.0f, -4.0f});
    ball.AddComponent<engine::SphereCollider>(0.5f);
    scene.Body(ball);
    scene.Seconds(3.0);
    // The surface height plus the radius of 0.5: 1.5 on the mesh, 2.5 on the terrain. The extra
    // 0.04 widens the allowance for this test alone.
    EXPECT_NEAR(ball.GetTransform().Position().y, GetParam().restHeight, kRestTolerance + 0.04f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 3.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StaticGroundTest,
                         ::testing::Values(GroundCase{"Mesh", 1.5f}, GroundCase{"Terrain", 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four columns by three rows, with an origin that differs on each axis, so swapped axes or a lost
// offset cannot pass unnoticed.
TEST(TerrainColliderTest, SamplesLieWhereTheGridSaysAlongXAndZ) {
    PhysicsScene scene;
    engine::Entity& land = scene.Make("land");
    land.GetTransform().SetPosition({100.0f, 5.0f, 200.0f});
    // Height = column + 10 * row, so each sample tells where it is.
    engine::TerrainCollider::Grid grid{4, 3, 2.0f, {}};
    // Heights are stored row by row with the column running fastest, so sample (column, row) has
    // index row * 4 + column.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) grid.heights.push_back(float(column + 10 * row));
    }
    land.AddComponent<engine::TerrainCollider>(grid);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Nudged a millimetre inwards: a ray down the grid's very border may slip past it.
            const float dx = column == 0 ? 1e-3f : -1e-3f, dz = row == 0 ? 1e-3f : -1e-3f;
            const Vector3 above{100.0f + 2.0f * float(column) + dx, 100.0f, 200.0f + 2.0f * float(row) + dz};
            auto hit = scene.World().Raycast(above, -engine::kVectorUp);
            ASSERT_TRUE(hit.has_value()) << column << ", " << row;
            // Column 2, row 1 has height 12 and so lies at y = 17, at x = 104, z = 202. The ground
            // rises 5 m per metre along z, so the nudge shifts the hit by about 5 mm, within the
            // tolerance.
            EXPECT_NEAR(hit->point.y, 5.0f + float(column + 10 * row), 0.02f) << column << ", " << row;
        }
    }
    // One metre before the grid's edge at x = 100, though within its range on z.
    EXPECT_FALSE(scene.World().Raycast({99.0f, 100.0f, 201.0f}, -engine::kVectorUp).has_value());
}

TEST(TerrainColliderTest, AGridThatDoesNotMatchItsHeightsCollidesWithNothing) {
    PhysicsScene scene;
    // Four by four samples need 16 heights and get 15. The mismatch shows in IsValid and in the
    // ray below, which would strike the grid if it were built.
    auto& land = scene.Make("land").AddComponent<engine::TerrainCollider>(
        engine::TerrainCollider::Grid{4, 4, 1.0f, std::vector<float>(15, 0.0f)});
    EXPECT_FALSE(land.IsValid());
    EXPECT_FALSE(scene.World().Raycast({1.0f, 10.0f, 1.0f}, -engine::kVectorUp).has_value());
}

TEST(MeshColliderTest, TrianglesWithMissingVerticesAreDropped) {
    PhysicsScene scene;
    // Of the seven indices, 0, 2, 1 make a proper triangle, 0, 7, 1 name a vertex that does not
    // exist, and the last one is left over without a full triangle.
    auto& mesh = scene.Make("mesh").AddComponent<engine::MeshCollider>(
        std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 7, 1, 2});
    EXPECT_EQ(mesh.TriangleCount(), 1u);
    // Dropping the bad indices must not cost the good triangle: (2, 2) lies inside it, since its
    // long edge runs along x + z = 10.
    EXPECT_TRUE(scene.World().Raycast({2.0f, 5.0f, 2.0f}, -engine::kVectorUp).has_value());
}

}  // namespace
