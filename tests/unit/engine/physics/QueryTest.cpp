// Rays and overlap queries: the nearest collider, layer masks, triggers counted or not, exact hits on
// very large boxes.

#include <gtest/gtest.h>

#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Rotation.h"
#include "tests/unit/engine/physics/PhysicsScene.h"

namespace {

using engine::QueryTriggers;
using engine::Vector3;
using safar::testing::PhysicsScene;

// Along +x from the origin: a trigger at 3 m, boxes at 5 m (layer 1), 10 m (layer 2), 15 m (layer 2).
class RayLine : public ::testing::Test {
protected:
    // Positions are box centres and each box is 1 m deep, so the face a ray meets lies 0.5 m
    // before the centre: 5.5 gives a hit at 5 m. The order of creation matters too, because the
    // overlap test expects results in that order.
    RayLine() {
        scene.Trigger("zone", {3.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        scene.Box("near", {5.5f, 0.0f, 0.0f}).SetLayer(1);
        scene.Box("middle", {10.5f, 0.0f, 0.0f}).SetLayer(2);
        scene.Box("far", {15.5f, 0.0f, 0.0f}).SetLayer(2);
    }
    PhysicsScene scene;
};

// In the rows without a hit, distance is a filler that the test never reads.
struct RayCase {
    const char* name;
    std::uint32_t mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
};

class RaycastTest : public RayLine, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, HitsTheNearestColliderItIsAllowedToSee) {
    const RayCase& c = GetParam();
    // The direction is 2 units long on purpose. Distances are still expected in metres, so the
    // zone must be reported at 3, not at 1.5 as it would be if measured in lengths of the
    // direction.
    auto hit =
        scene.World().Raycast({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, c.maxDistance, c.mask, c.triggers);
    // Returns here because the checks below dereference the optional, which is empty in these
    // rows.
    if (!c.expected) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetEntity().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along x, so the x of the hit point equals the
    // distance.
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    // The ray strikes the face that looks back towards its origin, hence -x.
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

constexpr std::uint32_t kAll = engine::PhysicsWorld::kAllLayers;

// LayerTwoOnly matches both "middle" and "far" and must give the nearer one. TooShort ends 0.1 m
// before the face of "near" at 5 m; it has to ignore triggers, since the zone at 3 m is within its
// reach.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(RayCase{"TriggersCount", kAll, QueryTriggers::Collide, 100.0f, "zone", 3.0f},
                      RayCase{"TriggersSkipped", kAll, QueryTriggers::Ignore, 100.0f, "near", 5.0f},
                      RayCase{"LayerTwoOnly", 1u << 2, QueryTriggers::Collide, 100.0f, "middle", 10.0f},
                      RayCase{"DefaultLayerOnly", 1u << 0, QueryTriggers::Ignore, 100.0f, nullptr, 0.0f},
                      RayCase{"TooShort", kAll, QueryTriggers::Ignore, 4.9f, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The first call leaves range, mask and trigger handling at their defaults, and the zone is
// expected in the list, so by default triggers count.
TEST_F(RayLine, RaycastAllListsEveryColliderNearestFirst) {
    std::vector<std::string> names;
    std::vector<float> distances;
    for (const auto& hit : scene.World().RaycastAll({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f})) {
        names.push_back(hit.collider->GetEntity().Name());
        distances.push_back(hit.distance);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"zone", "near", "middle", "far"}));
    // Must stop the test on a wrong count, or distances[3] would read past the end of the vector.
    ASSERT_EQ(distances.size(), 4u);
    EXPECT_NEAR(distances[3], 15.0f, 1e-3f);
    // Layer 2 holds "middle" and "far" only, which makes two hits.
    EXPECT_EQ(scene.World().RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, 1u << 2, QueryTriggers::Ignore).size(),
              2u);
}

TEST_F(RayLine, OverlapQueriesFindTheCollidersInsideInTheOrderTheyJoined) {
    // Compares by name rather than by pointer, so that a failure prints which entities were found.
    auto names = [](const std::vector<engine::Collider*>& found) {
        std::vector<std::string> out;
        for (const auto* c : found) out.push_back(c->GetEntity().Name());
        return out;
    };
    // The sphere covers x from 3.3 to 5.7 and so cuts into the zone (3 to 4) and the near box (5
    // to 6).
    EXPECT_EQ(names(scene.World().OverlapSphere({4.5f, 0.0f, 0.0f}, 1.2f)),
              (std::vector<std::string>{"zone", "near"}));
    EXPECT_EQ(names(scene.World().OverlapSphere({4.5f, 0.0f, 0.0f}, 1.2f, kAll, QueryTriggers::Ignore)),
              (std::vector<std::string>{"near"}));
    // Wholly inside a box.
    EXPECT_EQ(names(scene.World().OverlapSphere({5.5f, 0.1f, 0.0f}, 0.1f)),
              (std::vector<std::string>{"near"}));
    // The second argument holds half extents: 0.1 makes a box 0.2 m wide, from 5.4 to 5.6, wholly
    // inside "near".
    EXPECT_EQ(names(scene.World().OverlapBox({5.5f, 0.1f, 0.0f}, {0.1f, 0.1f, 0.1f})),
              (std::vector<std::string>{"near"}));
    // Only touching, not overlapping.
    EXPECT_TRUE(scene.World().OverlapSphere({4.5f, 2.0f, 0.0f}, 1.0f).empty());
    // A long box from 5.8 m to 9.8 m reaches into the near box; turned across the line it reaches nothing.
    EXPECT_EQ(names(scene.World().OverlapBox({7.8f, 0.0f, 0.0f}, {2.0f, 0.3f, 0.3f})),
              (std::vector<std::string>{"near"}));
    // After a quarter turn about y the long side runs along z. On x the box now covers only 7.5 to
    // 8.1, in the gap between "near", which ends at 6, and "middle", which starts at 10.
    EXPECT_TRUE(
        scene.World().OverlapBox({7.8f, 0.0f, 0.0f}, {2.0f, 0.3f, 0.3f}, engine::Euler(0, 90, 0)).empty());
    // Reaches from 5.8 to 12.2 and so into both "near" and "middle"; the layer mask is what leaves
    // only "middle".
    EXPECT_EQ(names(scene.World().OverlapBox({9.0f, 0.0f, 0.0f}, {3.2f, 0.3f, 0.3f},
                                             engine::kQuaternionIdentity, 1u << 2)),
              (std::vector<std::string>{"middle"}));
}

// The rows below are filled in by position, so the order of the fields matters: x, z, then the
// height the ray starts from.
struct GroundRayCase {
    float x;
    float z;
    float height;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of GroundRayCase.
void PrintTo(const GroundRayCase& c, std::ostream* os) {
    *os << "from (" << c.x << ", " << c.height << ", " << c.z << ")";
}

class LargeGroundTest : public ::testing::TestWithParam<GroundRayCase> {};

TEST_P(LargeGroundTest, ARayDownOntoAThousandMetreBoxHitsWithinACentimetre) {
    PhysicsScene scene;
    // With the top at y = 0, the height of the ray's origin is also the exact distance to expect.
    scene.Ground(1000.0f, 0.0f);
    const GroundRayCase& c = GetParam();
    // No range is passed, so the default has to cover the longest case, 900 m.
    auto hit = scene.World().Raycast({c.x, c.height, c.z}, -engine::kVectorUp);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.0f, 0.01f);
    EXPECT_NEAR(hit->distance, c.height, 0.01f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, LargeGroundTest,
    ::testing::Values(GroundRayCase{0.0f, 0.0f, 2.0f}, GroundRayCase{123.4f, -321.7f, 1.0f},
                      GroundRayCase{-480.0f, 470.0f, 50.0f}, GroundRayCase{250.0f, 250.0f, 0.3f},
                      GroundRayCase{-17.0f, 402.5f, 900.0f},
                      // Short rays near the surface, where Bullet's default test
                      // misses by several centimetres.
                      GroundRayCase{-290.0f, -166.7f, 0.5f}, GroundRayCase{-290.0f, 162.1f, 0.5f},
                      GroundRayCase{-290.0f, 38.8f, 0.5f}));

// Both boxes belong to the one body on "car", which has no collider of its own. A hit must name
// the child that was struck, not the entity that carries the body.
TEST(QueryTest, ARayFindsThePartOfABodyItStrikes) {
    PhysicsScene scene;
    engine::Entity& root = scene.Make("car");
    scene.Body(root, false);
    engine::Entity& front = scene.Box("front", {0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 1.0f});
    engine::Entity& back = scene.Box("back", {0.0f, 0.0f, -2.0f}, {1.0f, 1.0f, 1.0f});
    // The boxes already have their colliders when they get their parent, so this also covers
    // colliders that join a body by reparenting.
    front.SetParent(&root);
    back.SetParent(&root);
    front.SetTag("Car");
    auto fromFront = scene.World().Raycast({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f});
    auto fromBack = scene.World().Raycast({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(fromFront && fromBack);
    EXPECT_EQ(&fromFront->collider->GetEntity(), &front);
    EXPECT_EQ(&fromBack->collider->GetEntity(), &back);
    // "front" spans z from 1.5 to 2.5, so a ray from z = 10 travels 7.5 m.
    EXPECT_NEAR(fromFront->distance, 7.5f, 1e-3f);
    // A layer mask applies to each part on its own.
    back.SetLayer(3);
    // "back" stands first in the way but is now on layer 3. The ray has to pass through it and
    // strike "front", which is still on layer 0, from behind.
    auto masked = scene.World().Raycast({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, 1u << 0);
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(&masked->collider->GetEntity(), &front);
}

// Bodies on the line y = 0.5 along +x: "car" at 10 m, "traffic" at 20 m (not asked for), a static
// "wall" at 30 m, and "mover", which joins 50 m off the line and is then moved onto it at 40 m.
TEST(QueryTest, AskingForBodyBoundsOnARaySaysYesWheneverTheRayCouldStrikeSuchABody) {
    PhysicsScene scene;
    scene.Ground();
    scene.Body(scene.Box("car", {10.0f, 0.5f, 0.0f}), false);
    scene.Body(scene.Box("traffic", {20.0f, 0.5f, 0.0f}), false);
    scene.Box("wall", {30.0f, 0.5f, 0.0f});
    engine::Entity& mover = scene.Box("mover", {0.0f, 0.5f, 50.0f});
    scene.Body(mover, false);
    // This step runs with the mover at its first place, so that the later move changes the bounds
    // of a body already in the world instead of merely placing a new one.
    scene.Steps(1);
    mover.GetTransform().SetPosition({40.0f, 0.5f, 0.0f});
    // Lets the world take over the new position before the queries. Bounds left at the old place
    // would fail both rows about the moved body.
    scene.Steps(1);

    const auto wanted = [](engine::RigidBody& b) { return b.GetEntity().Name() != "traffic"; };
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        bool expected;
    };
    // Each box reaches 0.5 m either side of its centre, which decides the ranges: 9 m from the
    // origin stops before the car's face at 9.5, and 8 m from x = 25 passes the wall but ends at
    // 33, short of the mover at 39.5. The first direction is 3 units long, so the range must not
    // scale with it.
    const Case cases[] = {
        {"reaches the car", {0.0f, 0.5f, 0.0f}, {3.0f, 0.0f, 0.0f}, 100.0f, true},
        {"stops short of the car", {0.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 9.0f, false},
        {"meets only the body not asked for", {15.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, false},
        {"meets only a static box", {25.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 8.0f, false},
        {"passes beside every body", {0.0f, 0.5f, 3.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, false},
        {"starts inside the car", {10.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.2f, true},
        {"looks back at the car", {15.0f, 0.5f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 10.0f, true},
        {"reaches the body where it was moved", {35.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, true},
        {"passes where the moved body was", {0.0f, 0.5f, 45.0f}, {0.0f, 0.0f, 1.0f}, 10.0f, false},
        {"comes down onto the car", {10.3f, 5.0f, -0.3f}, {0.0f, -1.0f, 0.0f}, 10.0f, true},
    };
    for (const Case& c : cases) {
        // Names the row in each failure message, as all rows run in one test.
        SCOPED_TRACE(c.name);
        const bool answer = scene.World().AnyBodyBoundsOnRay(c.origin, c.direction, c.maxDistance, wanted);
        EXPECT_EQ(answer, c.expected);
        // The promise that lets a caller skip the ray: no means the ray strikes no such body first.
        const auto hit = scene.World().Raycast(c.origin, c.direction, c.maxDistance,
                                               engine::PhysicsWorld::kAllLayers, QueryTriggers::Ignore);
        // Stays null when nothing is hit, and a collider without a body gives null as well, so the
        // check below concerns bodies only.
        engine::RigidBody* struck = hit ? hit->collider->AttachedRigidBody() : nullptr;
        // Checked in one direction only: a yes without a strike is allowed, because bounds may be
        // larger than the shape, but a strike after a no would make callers miss a hit.
        if (struck && wanted(*struck)) {
            EXPECT_TRUE(answer);
        }
    }
}

TEST(QueryTest, BulletsOwnRayCallbacksNeverStopAtATrigger) {
    PhysicsScene scene;
    scene.Trigger("zone", {0.0f, 2.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    scene.Ground();
    // No step has run since the entities were placed, and the ray below goes straight to Bullet
    // instead of through the world's own queries, so the transforms are brought up to date by
    // hand.
    scene.World().SyncTransforms();
    // Runs from y = 10 down to -10 and so crosses the zone, at 1.5 to 2.5, before it reaches the
    // ground at 0.
    btCollisionWorld::ClosestRayResultCallback callback(btVector3(0, 10, 0), btVector3(0, -10, 0));
    scene.World().DynamicsWorld().rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    ASSERT_TRUE(callback.hasHit());
    // Bullet reports its own collision object; this leads back to the engine's collider, whose
    // entity can be named.
    const engine::Collider* hit = engine::PhysicsWorld::ColliderOf(callback.m_collisionObject);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetEntity().Name(), "ground");
}

}  // namespace
