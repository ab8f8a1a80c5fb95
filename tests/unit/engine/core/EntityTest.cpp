// Entities: activity in the hierarchy, tags, component lookups and finding by tag and kind.

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "tests/support/SceneTestContext.h"

namespace {

// The kinds are empty because the lookups go by type alone. Wheel and Body share no base but
// Behaviour, so neither may turn up in a search for the other.
struct Wheel : engine::Behaviour {};
struct Body : engine::Behaviour {};
struct SportBody : Body {};
// The number tells two lamps on one entity apart in the predicate searches.
struct Lamp final : engine::Behaviour {
    explicit Lamp(int number) : number(number) {}
    int number;
};
// Final, yet with a base of its own above Behaviour, so it has to be found both by its exact type
// and as a Body.
struct TailLamp final : Body {};

class EntityTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with its own context.
    safar::testing::SceneTestContext ctx;
};

TEST_F(EntityTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    auto& root = ctx.Make("root");
    auto& mid = ctx.Make("mid", &root);
    auto& leaf = ctx.Make("leaf", &mid);
    mid.SetActive(false);
    EXPECT_TRUE(root.ActiveInHierarchy());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(leaf.ActiveSelf());
    // The leaf's own flag was never cleared, so moving it out from under the inactive parent is
    // enough to make it active again.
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
    wheelEntity.SetActive(false);
    // Inactive children are passed over unless the argument asks for them.
    EXPECT_EQ(car.GetComponentInChildren<Wheel>(), nullptr);
    EXPECT_EQ(car.GetComponentInChildren<Wheel>(true), &wheel);
    // The two are the SportBody on the car itself and the Wheel on its inactive child: the search
    // starts at the entity it is called on.
    EXPECT_EQ(car.GetComponentsInChildren<engine::Behaviour>(true).size(), 2u);
}

// A final kind is told by its exact type, any other kind by its place in the class tree.
TEST_F(EntityTest, ComponentsOfAFinalKindAreFoundAsThoseOfAnyKind) {
    auto& car = ctx.Make("car");
    car.AddComponent<Wheel>();
    auto& first = car.AddComponent<Lamp>(1);
    auto& tail = car.AddComponent<TailLamp>();
    auto& second = car.AddComponent<Lamp>(2);
    EXPECT_EQ(car.GetComponent<Lamp>(), &first);
    // Both lamps come back in the order they were added, with the TailLamp between them left out.
    EXPECT_EQ(car.GetComponents<Lamp>(), (std::vector<Lamp*>{&first, &second}));
    EXPECT_EQ(car.GetComponent<TailLamp>(), &tail);
    EXPECT_EQ(car.GetComponent<Body>(), &tail);  // a final kind is still found by its base
    // TailLamp and SportBody are both Body, but being siblings in the class tree does not make one
    // pass for the other.
    EXPECT_EQ(car.GetComponent<SportBody>(), nullptr);
    EXPECT_EQ(ctx.Make("bare").GetComponent<Lamp>(), nullptr);
    EXPECT_EQ(car.GetComponentInChildren<Lamp>(), &first);
    EXPECT_EQ(car.FindComponent<Lamp>([](const Lamp& l) { return l.number == 2; }), &second);
    EXPECT_EQ(car.FindComponent<Lamp>([](const Lamp& l) { return l.number == 3; }), nullptr);
    EXPECT_EQ(car.FindComponent<Body>([](const Body&) { return true; }), &tail);
}

TEST_F(EntityTest, FindSkipsInactiveAndDestroyedEntities) {
    auto& hidden = ctx.Make("a");
    hidden.SetTag("Car");
    hidden.SetActive(false);
    auto& dying = ctx.Make("b");
    dying.SetTag("Car");
    dying.AddComponent<Wheel>();
    // No frame runs between this and the searches, so a destroyed entity has to be passed over
    // from the moment of the call. The live one is made last, so a search in order of creation
    // meets both unwanted ones first.
    engine::Destroy(dying);
    auto& live = ctx.Make("c");
    live.SetTag("Car");
    auto& wheel = live.AddComponent<Wheel>();
    EXPECT_EQ(engine::FindWithTag("Car"), &live);
    EXPECT_EQ(engine::FindObjectOfType<Wheel>(), &wheel);
    EXPECT_EQ(ctx.Scene().FindAllWithTag("Car").size(), 1u);
    EXPECT_EQ(engine::FindWithTag("Train"), nullptr);
    EXPECT_EQ(ctx.Make().Tag(), "Untagged");
}

TEST_F(EntityTest, KeepAcrossScenesMarksTheRoot) {
    auto& root = ctx.Make("root");
    auto& child = ctx.Make("child", &root);
    // The call is made on the child but the mark is read on the root, since a child lives and goes
    // with the tree above it.
    child.KeepAcrossScenes();
    EXPECT_TRUE(root.IsKeptAcrossScenes());
}

}  // namespace
