// Placement in the hierarchy: world and local values, reparenting, lookups.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Entity.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// +90 degrees about up: forward (0, 0, 1) turns to right (1, 0, 0).
const Quaternion kQuarterTurnRight{0.70710678f, 0.0f, 0.70710678f, 0.0f};

// Compares each component within 1e-4, since the turn's rounded factors do not give exact values.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    safar::testing::SceneTestContext ctx;
};

TEST_F(TransformTest, ChildWorldPlacementFollowsParentTurnAndScale) {
    auto& parent = ctx.Make("parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(kQuarterTurnRight);
    parent.SetLocalScale({2, 2, 2});
    auto& child = ctx.Make("child", &parent.GetEntity()).GetTransform();
    child.SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and moves by (10, 0, 0). Scale
    // has to come first, then the turn, then the shift.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    // The same path backwards: less the parent's position this is (0, 0, -4), turned back (4, 0,
    // 0), and halved by the scale (2, 0, 0).
    child.SetPosition({10, 0, -4});
    ExpectNear(child.LocalPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementUnlessToldNot) {
    auto& a = ctx.Make("a").GetTransform();
    a.SetPosition({5, 1, 0});
    auto& b = ctx.Make("b").GetTransform();
    b.SetPosition({0, 0, 3});
    // By default the entity stays where it is in the world and its local value is worked out anew:
    // (0, 0, 3) less (5, 1, 0) is (-5, -1, 3).
    b.SetParent(&a);
    ExpectNear(b.Position(), {0, 0, 3});
    ExpectNear(b.LocalPosition(), {-5, -1, 3});
    // With false the local value is kept instead, so (-5, -1, 3) becomes the world position and
    // the entity jumps.
    b.SetParent(nullptr, false);
    ExpectNear(b.Position(), {-5, -1, 3});
}

TEST_F(TransformTest, RefusesAParentInsideItsOwnSubtree) {
    auto& root = ctx.Make("root");
    auto& child = ctx.Make("child", &root);
    auto& grandchild = ctx.Make("grandchild", &child);
    // Hanging the root under its own grandchild would close a loop with no top. The call returns
    // false and leaves the hierarchy as it was; the entity itself is refused as a parent in the
    // same way.
    EXPECT_FALSE(root.SetParent(&grandchild));
    EXPECT_FALSE(root.SetParent(&root));
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_TRUE(grandchild.GetTransform().IsChildOf(root.GetTransform()));
    EXPECT_EQ(root.GetTransform().Find("child"), &child.GetTransform());
    // Given a plain name, Find looks only at direct children, not deeper.
    EXPECT_EQ(root.GetTransform().Find("grandchild"), nullptr);
}

TEST_F(TransformTest, DestroyedChildLeavesItsParentsList) {
    auto& root = ctx.Make("root");
    engine::Destroy(ctx.Make("child", &root));
    // The child leaves the list when it is removed at the end of the frame.
    ctx.Frames(1);
    EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
}

TEST_F(TransformTest, PointsAndDirectionsRoundTrip) {
    auto& t = ctx.Make().GetTransform();
    // Neither the position nor the turn is trivial, so a step left out or done in the wrong order
    // would spoil the round trip.
    t.SetPositionAndRotation({1, 2, 3}, kQuarterTurnRight);
    const Vector3 p{0.5f, -1, 4};
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
    // The position (1, 2, 3) must not show up here: directions turn with the transform but do not
    // shift.
    ExpectNear(t.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(t.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, PlacementStampChangesWithEveryMoveOfItselfOrAnAncestor) {
    auto& root = ctx.Make("root").GetTransform();
    auto& mid = ctx.Make("mid", &root.GetEntity()).GetTransform();
    auto& leaf = ctx.Make("leaf", &mid.GetEntity()).GetTransform();
    auto& other = ctx.Make("other").GetTransform();
    // The stamp's value means nothing by itself; the test only asks whether it differs from the
    // last one seen.
    std::uint64_t stamp = leaf.PlacementStamp();
    (void)leaf.Position();
    EXPECT_EQ(leaf.PlacementStamp(), stamp);  // reading moves nothing
    // Makes one move and tells whether the leaf's stamp changed. It keeps the new stamp, so each
    // check below builds on the moves before it and their order matters.
    const auto changes = [&](auto&& move) {
        move();
        const std::uint64_t now = leaf.PlacementStamp();
        const bool changed = now != stamp;
        stamp = now;
        return changed;
    };
    EXPECT_TRUE(changes([&] { root.SetPosition({1, 0, 0}); }));
    // A change of scale in an ancestor counts as well, not just a change of position.
    EXPECT_TRUE(changes([&] { mid.SetLocalScale({2, 2, 2}); }));
    EXPECT_TRUE(changes([&] { leaf.Rotate(kQuarterTurnRight); }));
    // Local values are kept, and the stamp must change for the new parent all the same. From here
    // on the leaf depends on the other entity and no longer on the root.
    EXPECT_TRUE(changes([&] { leaf.SetParent(&other, false); }));
    EXPECT_FALSE(changes([&] { root.SetPosition({5, 0, 0}); }));          // no longer an ancestor
    EXPECT_TRUE(changes([&] { other.SetRotation(kQuarterTurnRight); }));  // its new parent
}

}  // namespace
