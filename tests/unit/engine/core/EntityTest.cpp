// Entities: activity in the hierarchy, tags, component lookups and finding by tag and kind.

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "tests/support/SceneTestContext.h"

namespace {

// Empty on purpose: the lookups in these tests go by type alone, so each struct serves only as a
// key to search for.
struct Wheel : engine::Behaviour {};
struct Body : engine::Behaviour {};
// Derives from Body so that a search for the base can be seen to return the derived component.
struct SportBody : Body {};

class EntityTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one works in its own context.
    safar::testing::SceneTestContext ctx;
};

TEST_F(EntityTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    auto& root = ctx.Make("root");
    auto& mid = ctx.Make("mid", &root);
    auto& leaf = ctx.Make("leaf", &mid);
    // Only the middle entity is switched off; the leaf keeps its own flag and is inactive just
    // through its ancestor.
    mid.SetActive(false);
    EXPECT_TRUE(root.ActiveInHierarchy());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());
    // Moving the leaf out from under the inactive entity makes it active again with no call to
    // SetActive, so the state follows the present ancestors.
    leaf.SetParent(&root);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
}

TEST_F(EntityTest, ComponentsAreFoundOnSelfParentsAndChildren) {
    auto& car = ctx.Make("car");
    auto& body = car.AddComponent<SportBody>();
    auto& wheelEntity = ctx.Make("wheel", &car);
    auto& wheel = wheelEntity.AddComponent<Wheel>();
    EXPECT_EQ(car.GetComponent<Body>(), &body);  // found by its base kind
    EXPECT_EQ(wheelEntity.GetComponentInParent<Body>(), &body);
    EXPECT_EQ(car.GetComponentInChildren<Wheel>(), &wheel);
    // The plain search in children now passes over the wheel; the argument true brings inactive
    // entities back in.
    wheelEntity.SetActive(false);
    EXPECT_EQ(car.GetComponentInChildren<Wheel>(), nullptr);
    EXPECT_EQ(car.GetComponentInChildren<Wheel>(true), &wheel);
    // The two are the SportBody on the car and the Wheel on its child: the search covers the
    // entity it starts from as well.
    EXPECT_EQ(car.GetComponentsInChildren<engine::Behaviour>(true).size(), 2u);
}

TEST_F(EntityTest, FindSkipsInactiveAndDestroyedEntities) {
    auto& hidden = ctx.Make("a");
    hidden.SetTag("Car");
    hidden.SetActive(false);
    auto& dying = ctx.Make("b");
    dying.SetTag("Car");
    dying.AddComponent<Wheel>();
    // No frame runs after this, so the entity has not reached its end of frame; the finds must
    // pass over it from the moment it is marked.
    engine::Destroy(dying);
    auto& live = ctx.Make("c");
    live.SetTag("Car");
    auto& wheel = live.AddComponent<Wheel>();
    EXPECT_EQ(engine::FindWithTag("Car"), &live);
    EXPECT_EQ(engine::FindObjectOfType<Wheel>(), &wheel);
    // Three entities carry the tag, but one is inactive and one is being destroyed, which leaves
    // one.
    EXPECT_EQ(ctx.Scene().FindAllWithTag("Car").size(), 1u);
    EXPECT_EQ(engine::FindWithTag("Train"), nullptr);
    EXPECT_EQ(ctx.Make().Tag(), "Untagged");
}

TEST_F(EntityTest, KeepAcrossScenesMarksTheRoot) {
    auto& root = ctx.Make("root");
    auto& child = ctx.Make("child", &root);
    // Called on the child but checked on the root, because the mark goes to the top of the
    // hierarchy.
    child.KeepAcrossScenes();
    EXPECT_TRUE(root.IsKeptAcrossScenes());
}

}  // namespace
