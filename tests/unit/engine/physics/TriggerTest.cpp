// Trigger events: one Enter, a Stay on every step inside (the Enter step included), one Exit, sent to
// both entities; a collider that leaves the world ends its pairs.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/physics/TerrainCollider.h"
#include "tests/unit/engine/physics/PhysicsScene.h"

namespace {

using engine::TriggerPhase;
using engine::Vector3;
using safar::testing::PhysicsScene;
using safar::testing::TriggerLog;

// Enter at some step e, then Stay at e, e+1, ..., x-1 and Exit at x, nothing else.
void ExpectOnePassage(const TriggerLog& log, const std::string& other) {
    // These checks are fatal because front() and back() below need a log that is not empty. Once a
    // single Enter and a single Exit are known, the loop has only the events between them to
    // judge.
    ASSERT_EQ(log.Count(TriggerPhase::Enter), 1);
    ASSERT_EQ(log.Count(TriggerPhase::Exit), 1);
    ASSERT_GE(log.Count(TriggerPhase::Stay), 2);
    const int enter = log.events.front().step;
    EXPECT_EQ(log.events.front().phase, TriggerPhase::Enter);
    EXPECT_EQ(log.events.back().phase, TriggerPhase::Exit);
    // Enter and the first Stay share a step, so counting starts at the Enter step itself. With
    // Enter at 4 and Stay at 4, 5 and 6, the counter ends at 7, which is the step the Exit must
    // carry; a skipped or doubled Stay breaks the chain at once.
    int expected = enter;
    // The first and last events are left out. Writing i + 1 < size rather than i < size - 1 keeps
    // the unsigned arithmetic from wrapping on a short log.
    for (std::size_t i = 1; i + 1 < log.events.size(); ++i) {
        EXPECT_EQ(log.events[i].phase, TriggerPhase::Stay);
        EXPECT_EQ(log.events[i].step, expected++);
    }
    EXPECT_EQ(log.events.back().step, expected);
    for (const auto& e : log.events) EXPECT_EQ(e.other, other);
}

// Who moves and how. The first three drive a solid box through a fixed trigger; the last swaps the
// roles, so that the moving box is the trigger and the fixed one is solid.
enum class Mover { DynamicBody, KinematicBody, StaticByTransform, TriggerOnKinematic };

struct PassageCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // characters GoogleTest accepts there.
    const char* name;
    Mover mover;
};

class PassageTest : public ::testing::TestWithParam<PassageCase> {};

// Runs the same straight path for every kind of mover and asks for the same event sequence on both
// sides, so the way a collider is moved must not show in the events.
TEST_P(PassageTest, ColliderDrivenThroughATriggerGetsOneEnterAStayEachStepAndOneExit) {
    PhysicsScene scene;
    const bool moverIsTrigger = GetParam().mover == Mover::TriggerOnKinematic;
    // The fixed volume is a trigger, or a solid wall that a moving trigger sweeps over.
    engine::Entity& gate = moverIsTrigger ? scene.Box("gate", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})
                                          : scene.Trigger("gate", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    // A box from scene.Trigger carries its log already, while a solid box has to be given one.
    // Both logs are in place before the first step, so the Enter cannot be missed.
    TriggerLog& gateLog = moverIsTrigger ? scene.Log(gate) : *gate.GetComponent<TriggerLog>();
    engine::Entity& car = scene.Box("car", {-5.0f, 0.0f, 0.0f});
    TriggerLog& carLog = scene.Log(car);
    // Stays null for StaticByTransform, and the loop below uses that to choose between moving the
    // body and moving the transform.
    engine::RigidBody* body = nullptr;
    if (GetParam().mover != Mover::StaticByTransform) {
        body = &scene.Body(car, false);
        // Kinematic for KinematicBody and TriggerOnKinematic alike; only DynamicBody is left to
        // the solver.
        body->SetKinematic(GetParam().mover != Mover::DynamicBody);
    }
    if (moverIsTrigger) car.GetComponent<engine::BoxCollider>()->SetTrigger(true);

    // 10 m across at 5 m/s: 0.1 m a step.
    for (int step = 1; step <= 100; ++step) {
        // Worked out from the step number instead of added up, so rounding does not build up: step
        // 1 gives -4.9 and step 100 gives 5.0.
        const Vector3 at{-5.0f + 0.1f * float(step), 0.0f, 0.0f};
        if (GetParam().mover == Mover::DynamicBody) {
            // The velocity is given once and has to last: at 0.1 m a step, 100 steps bring the car
            // from -5 to 5 without further help.
            if (step == 1) body->SetVelocity({5.0f, 0.0f, 0.0f});
        } else if (body) {
            body->MovePosition(at);
        } else {
            car.GetTransform().SetPosition(at);
        }
        // One step for one move, so that every position on the path is tested against the gate.
        scene.Steps(1);
    }
    // Half a step's travel is allowed. A mover that stopped or was pushed back by the gate would
    // end far from 5, and the event checks below would then describe another path.
    EXPECT_NEAR(car.GetTransform().Position().x, 5.0f, 0.05f);
    ExpectOnePassage(gateLog, "car");
    ExpectOnePassage(carLog, "gate");
    // Inside while the 1 m box and the 2 m volume overlap: 3 m of the 10, 30 steps or so.
    EXPECT_NEAR(gateLog.Count(TriggerPhase::Stay), 30, 2);
}

INSTANTIATE_TEST_SUITE_P(Movers, PassageTest,
                         ::testing::Values(PassageCase{"DynamicBody", Mover::DynamicBody},
                                           PassageCase{"KinematicBody", Mover::KinematicBody},
                                           PassageCase{"StaticMovedByItsTransform", Mover::StaticByTransform},
                                           PassageCase{"TriggerOnAKinematicBody", Mover::TriggerOnKinematic}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way for a pair to end without the colliders moving apart.
struct LeaveCase {
    const char* name;
    // Does the leaving. It gets the scene as well as both entities because destroying goes through
    // the scene, while switching off needs the entity alone.
    std::function<void(PhysicsScene&, engine::Entity& trigger, engine::Entity& car)> leave;
    bool atOnce;  // Exit before the next step
};

class LeaveTest : public ::testing::TestWithParam<LeaveCase> {};

// The car starts inside the booth and does not have to travel, so an Exit here can only come from
// the leaving itself.
TEST_P(LeaveTest, AColliderThatLeavesTheWorldSendsExitToBothSides) {
    PhysicsScene scene;
    engine::Entity& booth = scene.Trigger("booth", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    engine::Entity& car = scene.Box("car", {0.0f, 0.0f, 0.0f});
    scene.Body(car, false);
    TriggerLog& boothLog = *booth.GetComponent<TriggerLog>();
    TriggerLog& carLog = scene.Log(car);
    scene.Steps(3);
    // The Enter step sends a Stay too, so three steps make three. This also proves that the pair
    // exists before it is broken up.
    ASSERT_EQ(boothLog.Count(TriggerPhase::Stay), 3);

    const engine::Ref<engine::Entity> carLeft(car);  // reads empty once the car is destroyed
    GetParam().leave(scene, booth, car);
    // Lets a requested destruction take effect before the steps that follow, so the atOnce check
    // sees what arrived without them.
    scene.Frames(1);
    if (GetParam().atOnce) {
        // Asked only of the cases that destroy the car. The others make no claim here, and their
        // Exit is looked for after the steps below.
        EXPECT_EQ(boothLog.Count(TriggerPhase::Exit), 1);
    }
    // The extra steps give a second Exit or a late Stay the chance to appear; the count and the
    // last event then rule both out.
    scene.Steps(3);
    EXPECT_EQ(boothLog.Count(TriggerPhase::Exit), 1);
    EXPECT_EQ(boothLog.events.back().phase, TriggerPhase::Exit);
    EXPECT_EQ(boothLog.Count(TriggerPhase::Enter), 1);
    // The car's own behaviour hears of it unless its entity is the one switched off or gone.
    if (carLeft && carLeft->ActiveInHierarchy()) {
        // The log is a component of the car, so this reference may be used only while the car
        // exists. The two cases that merely disable a collider get this far.
        EXPECT_EQ(carLog.Count(TriggerPhase::Exit), 1);
        EXPECT_EQ(carLog.events.back().phase, TriggerPhase::Exit);
    }
    // Sending the Exit is not enough: the world must also have dropped the pair, or it would keep
    // a record of a collider that is gone.
    EXPECT_EQ(scene.World().TriggerPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"OtherDeactivated",
                  [](PhysicsScene&, engine::Entity&, engine::Entity& car) { car.SetActive(false); }, false},
        LeaveCase{"OtherColliderDisabled",
                  [](PhysicsScene&, engine::Entity&, engine::Entity& car) {
                      // Only the collider goes; the entity stays active, so the car's own log must
                      // hear the Exit as well.
                      car.GetComponent<engine::BoxCollider>()->SetEnabled(false);
                  },
                  false},
        LeaveCase{"OtherDestroyed",
                  [](PhysicsScene& s, engine::Entity&, engine::Entity& car) { s.Scene().Destroy(car); },
                  true},
        LeaveCase{"OtherDeactivatedThenDestroyed",
                  [](PhysicsScene& s, engine::Entity&, engine::Entity& car) {
                      // Two reasons to leave, one after the other, for the same pair: together
                      // they must still produce a single Exit.
                      car.SetActive(false);
                      s.Scene().Destroy(car);
                  },
                  true},
        // The exit queued by the booth's own leaving goes out when the car is destroyed before the
        // next step (as when one Update does both), once.
        LeaveCase{"TriggerColliderDisabledThenOtherDestroyedBeforeAStep",
                  [](PhysicsScene& s, engine::Entity& booth, engine::Entity& car) {
                      booth.GetComponent<engine::BoxCollider>()->SetEnabled(false);
                      s.Scene().Destroy(car);
                      // Carries out the destruction inside the case, so both departures are
                      // complete before the test runs its own frame.
                      s.Scene().EndOfFrame();
                  },
                  true},
        LeaveCase{"TriggerColliderDisabled",
                  [](PhysicsScene&, engine::Entity& booth, engine::Entity&) {
                      // Here the trigger is the side that leaves. Its entity stays active, so both
                      // logs are still expected to receive the Exit.
                      booth.GetComponent<engine::BoxCollider>()->SetEnabled(false);
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerTest, TheOtherColliderKnowsItsTagItsParentAndTheBodyItBelongsTo) {
    PhysicsScene scene;
    // Covers x from 7 to 13 and y from 0.1 to 3.1, so its lower face stays just above a ground at
    // height 0.
    engine::Entity& finish = scene.Trigger("finish", {10.0f, 1.6f, 0.0f}, {6.0f, 3.0f, 6.0f});
    scene.Ground();
    engine::Entity& root = scene.Make("car root");
    root.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    // The only body of the car. The shell and the bay get none of their own and belong to this one
    // through their parent.
    engine::RigidBody& body = scene.Body(root);
    engine::Entity& shell = scene.Box("shell", {0.0f, 0.5f, 0.0f}, {1.8f, 1.0f, 4.0f});
    shell.SetParent(&root);
    shell.SetTag("Car");
    // A trigger bay on the car itself never reports the car's own shell.
    engine::Entity& bay = scene.Trigger("bay", {0.0f, 0.5f, 0.0f}, {3.0f, 1.5f, 5.0f});
    bay.SetParent(&root);
    scene.Steps(2);
    body.SetVelocity({8.0f, 0.0f, 0.0f});
    // At 8 m/s this is 12 m at most if nothing speeds the car up. The shell enters once the root
    // passes 6.1 and would leave only at 13.9, so it is still inside when the overlap query below
    // looks for it.
    scene.Seconds(1.5);

    TriggerLog& log = *finish.GetComponent<TriggerLog>();
    ASSERT_GE(log.Count(TriggerPhase::Enter), 1);
    ASSERT_NE(log.lastOther, nullptr);
    // Names are kept in the order of their Enter events. Along x the bay reaches 1.5 m ahead of
    // the root and the shell 0.9 m, so the bay must come first.
    std::vector<std::string> names;
    for (const auto& e : log.events) {
        if (e.phase == TriggerPhase::Enter) names.push_back(e.other);
    }
    // The bay (a trigger riding on the car, longer than the shell) and the shell (a part of the car's
    // body); never the ground, which the finish volume does not reach.
    EXPECT_EQ(names, (std::vector<std::string>{"bay", "shell"}));
    engine::Collider* shellCollider = nullptr;
    // The centre of the finish volume with its size halved on each axis.
    for (engine::Collider* c : scene.World().OverlapBox({10.0f, 1.6f, 0.0f}, {3.0f, 1.5f, 3.0f})) {
        // The bay overlaps this box too; the tag, set on the shell alone, tells them apart.
        if (c->GetEntity().CompareTag("Car")) shellCollider = c;
    }
    ASSERT_NE(shellCollider, nullptr);
    EXPECT_EQ(shellCollider->GetEntity().Parent(), &root);
    // The collider's entity is the child, but its body is the root's. Code that wants the whole
    // car from a trigger event has to go through the body or the parent.
    EXPECT_EQ(shellCollider->AttachedRigidBody(), &body);
    for (const auto& e : bay.GetComponent<TriggerLog>()->events) EXPECT_NE(e.other, "shell");
}

TEST(TriggerTest, AStaticTriggerSeesAStaticColliderPlacedInsideIt) {
    PhysicsScene scene;
    engine::Entity& booth = scene.Trigger("booth", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    engine::Entity& barrier = scene.Box("barrier", {0.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 3.0f});
    // Switched off before the first step, so the trigger is known to start empty and the later
    // Enter can only come from the activation.
    barrier.SetActive(false);
    scene.Steps(2);
    EXPECT_TRUE(booth.GetComponent<TriggerLog>()->events.empty());
    barrier.SetActive(true);
    scene.Steps(2);
    EXPECT_EQ(booth.GetComponent<TriggerLog>()->Count(TriggerPhase::Enter), 1);
    // The first step after the activation sends Enter and Stay, the second a Stay alone.
    EXPECT_EQ(booth.GetComponent<TriggerLog>()->Count(TriggerPhase::Stay), 2);
}

// A trigger that stands still does not test the static colliders inside it again until one of them
// joins, leaves or moves, or it moves itself: each change here must show in the very next step.
TEST(TriggerTest, AStaticTriggerFollowsTheStaticCollidersThatComeGoAndMove) {
    PhysicsScene scene;
    engine::Entity& ground = scene.Make("ground");
    // 81 heights for 9 by 9 points, all zero, make a flat ground that passes through the middle of
    // the zone.
    ground.AddComponent<engine::TerrainCollider>(
        engine::TerrainCollider::Grid{9, 9, 5.0f, std::vector<float>(81, 0.0f)});
    // Reaches from 3 to 7 on x and z and from -2 to 2 on y; the post at 15 starts well outside.
    engine::Entity& zone = scene.Trigger("zone", {5.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 4.0f});
    engine::Entity& post = scene.Box("post", {15.0f, 0.0f, 15.0f});
    // Null until the row that makes the crate. The later rows reach it through this variable,
    // which is why they must come after that row.
    engine::Entity* crate = nullptr;
    const TriggerLog& log = *zone.GetComponent<TriggerLog>();

    using Names = std::set<std::string>;
    // A change together with the complete set of colliders that must be inside after it, not just
    // the one that changed.
    struct Change {
        const char* name;
        std::function<void()> make;
        Names inside;
    };
    // The rows run in order, and each starts from the state the row before it left. The crate at
    // 7.4 reaches in to 6.9, just past the zone's edge at 7; shrunk to a tenth it reaches only
    // 7.35. The last row widens the zone to 17, which takes in the crate at 15.
    const Change changes[] = {
        {"the ground alone", [] {}, {"ground"}},
        {"the post moved in", [&] { post.GetTransform().SetPosition({5.5f, 0.0f, 5.0f}); }, {"ground", "post"}},
        {"the post's collider off",
         [&] { post.GetComponent<engine::BoxCollider>()->SetEnabled(false); },
         {"ground"}},
        {"and on again", [&] { post.GetComponent<engine::BoxCollider>()->SetEnabled(true); }, {"ground", "post"}},
        {"a crate made inside", [&] { crate = &scene.Box("crate", {7.4f, 0.0f, 5.0f}); },
         {"ground", "post", "crate"}},
        {"the post destroyed", [&] { scene.Scene().Destroy(post); }, {"ground", "crate"}},
        {"the crate shrunk out of reach", [&] { crate->GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f}); },
         {"ground"}},
        {"the crate grown again", [&] { crate->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f}); },
         {"ground", "crate"}},
        {"the zone moved away", [&] { zone.GetTransform().SetPosition({25.0f, 0.0f, 25.0f}); }, {"ground"}},
        {"and back", [&] { zone.GetTransform().SetPosition({5.0f, 0.0f, 5.0f}); }, {"ground", "crate"}},
        {"the ground lowered", [&] { ground.GetTransform().SetPosition({0.0f, -10.0f, 0.0f}); }, {"crate"}},
        {"the crate moved out", [&] { crate->GetTransform().SetPosition({15.0f, 0.0f, 15.0f}); }, {}},
        {"the zone grown over it",
         [&] { zone.GetComponent<engine::BoxCollider>()->SetSize({24.0f, 4.0f, 24.0f}); },
         {"crate"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.make();
        // A single step, so a change noticed one step late fails its row.
        scene.Steps(1);
        Names inside;
        for (const auto& e : log.events) {
            // The log is not cleared between rows, so only the current step counts. Stay is the
            // phase to read: a newcomer gets one in its Enter step, and a collider that has left
            // gets none.
            if (e.step == scene.Steps() && e.phase == TriggerPhase::Stay) inside.insert(e.other);
        }
        EXPECT_EQ(inside, c.inside);
    }
}

TEST(TriggerTest, EventsFollowTheOrderTheCollidersJoined) {
    PhysicsScene scene;
    engine::Entity& zone = scene.Trigger("zone", {0.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 10.0f});
    // Names out of alphabetical order and boxes in the same place, so neither sorting by name nor
    // by position would give the expected order.
    for (const char* name : {"c", "a", "d", "b"}) scene.Box(name, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    scene.Steps(1);
    std::vector<std::string> order;
    for (const auto& e : zone.GetComponent<TriggerLog>()->events) order.push_back(e.other);
    // Each name appears twice because one step sends Enter and then Stay for a pair before it
    // turns to the next pair.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "c", "a", "a", "d", "d", "b", "b"}));
}

TEST(TriggerTest, TwoOverlappingTriggersMakeOnePair) {
    PhysicsScene scene;
    engine::Entity& a = scene.Trigger("a", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    // The two volumes share the space from x = 0 to 1.
    engine::Entity& b = scene.Trigger("b", {1.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    scene.Steps(1);
    EXPECT_EQ(a.GetComponent<TriggerLog>()->Count(TriggerPhase::Enter), 1);
    EXPECT_EQ(b.GetComponent<TriggerLog>()->Count(TriggerPhase::Enter), 1);
    // Both logs have their Enter, yet the world holds one record: a with b and b with a must not
    // count as two pairs.
    EXPECT_EQ(scene.World().TriggerPairCount(), 1u);
}

TEST(TriggerTest, ABodyAsleepInsideATriggerKeepsGettingStay) {
    PhysicsScene scene;
    scene.Ground();
    engine::Entity& start = scene.Trigger("start", {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    // A 1 m box with its centre at 0.5 rests on the ground from the start, so it has little to do
    // but fall asleep.
    engine::Entity& car = scene.Box("car", {0.5f, 0.5f, 0.0f});
    engine::RigidBody& body = scene.Body(car);
    scene.Seconds(5.0);
    // Fatal, because with an awake body the counts below would prove nothing about sleep.
    ASSERT_TRUE(body.IsSleeping());
    TriggerLog& log = *start.GetComponent<TriggerLog>();
    const int before = log.Count(TriggerPhase::Stay);
    scene.Steps(10);
    EXPECT_TRUE(body.IsSleeping());
    // Ten steps add exactly ten, so sleeping neither stops the events nor lets a second pair add
    // its own.
    EXPECT_EQ(log.Count(TriggerPhase::Stay), before + 10);
    EXPECT_EQ(log.Count(TriggerPhase::Exit), 0);
    EXPECT_EQ(log.events.back().other, "car");
}

}  // namespace
