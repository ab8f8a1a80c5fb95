// The end of a line: a train that reaches it is taken off whole and a fresh one starts at the
// beginning in the same frame, once per train however many of its cars come in together.

#include "game/driving/RailManager.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/math/Rotation.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/Train.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Vector3;
using game::RailManager;

// Sets up a straight line with the end trigger far from the start, and no train yet. The manager
// makes trains through the factory given to it, and the tests use the same factory for the one
// that arrives.
class RailManagerTest : public ::testing::Test {
protected:
    RailManagerTest() {
        ctx.Scene().System<engine::PhysicsWorld>();
        track = &ctx.Make("Track").AddComponent<railway::RailTrack>(
            std::vector<Vector3>{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1000.0f}}, false);
        settings.speed = 0.0f;  // the trains stand where they are put
        settings.wagonCount = 3;

        engine::Entity& end = ctx.Make("LineEnd");
        end.GetTransform().SetPosition({0.0f, 2.0f, 900.0f});
        // Centred at 900 and 200 m long, the trigger covers the track from 800 to 1000. A new
        // train at 60 is well outside it and cannot set it off again.
        end.AddComponent<engine::BoxCollider>(Vector3(10.0f, 4.0f, 200.0f)).SetTrigger(true);
        manager = &end.AddComponent<RailManager>();
        start = &ctx.Make("TrainPosition");
        start->GetTransform().SetPositionAndRotation({0.0f, 0.0f, 60.0f}, engine::Euler(0.0f, 0.0f, 0.0f));
        manager->trainPosition = start;
        // The factory reads the track and settings from the fixture at each call, so both must
        // outlive the manager's last use of it.
        manager->Train = [this](engine::Scene& scene) -> engine::Entity& {
            return railway::Train::Make(scene, *track, settings);
        };
        ctx.Frames(1);
    }

    std::vector<railway::Train*> Trains() { return ctx.Scene().FindObjectsOfType<railway::Train>(); }

    safar::testing::SceneTestContext ctx;
    railway::RailTrack* track = nullptr;
    railway::TrainSettings settings;
    RailManager* manager = nullptr;
    engine::Entity* start = nullptr;
};

TEST_F(RailManagerTest, ATrainWhoseCarsAllArriveTogetherIsReplacedOnceInTheSameFrame) {
    engine::Entity& arriving = manager->Train(ctx.Scene());
    railway::Train& train = *arriving.GetComponent<railway::Train>();
    // The reference becomes empty once the entity is destroyed, so it can be tested safely where a
    // plain pointer would dangle.
    engine::Ref<engine::Entity> old = &arriving;
    ctx.Frames(1);
    train.SetHeadDistance(960.0f);  // every car inside the end trigger at the next step
    const engine::Ref<engine::Entity> wagon = train.Cars().back();

    int frames = 0;
    // Stops in the very frame the old train disappears, so the checks below see whether its
    // replacement is already there. The limit of ten frames keeps a train that is never removed
    // from hanging the test.
    while (old && frames < 10) {
        ctx.Frames(1);
        ++frames;
    }
    ASSERT_FALSE(old) << "the whole train is gone";
    EXPECT_FALSE(wagon);
    const auto trains = Trains();
    ASSERT_EQ(trains.size(), 1u) << "one new train, not one per car";
    EXPECT_EQ(trains[0]->GetTransform().Position(), start->GetTransform().Position())
        << "made in the frame the old one went, at the start placement";
    EXPECT_NEAR(trains[0]->HeadDistance(), 60.0f, 1e-3f);
}

// The tag alone decides: both boxes are alike and in the same place, but only the tagged one is
// removed. It belongs to no train, so just its own entity goes, and a new train is still made, the
// only one in the scene.
TEST_F(RailManagerTest, ALoneTaggedColliderGoesItselfAndOtherCollidersAreLeftAlone) {
    engine::Entity& lone = ctx.Make("LoneCar");
    lone.SetTag("Train");
    lone.AddComponent<engine::BoxCollider>(Vector3(3.0f, 3.0f, 10.0f));
    engine::Entity& stranger = ctx.Make("Lorry");
    stranger.AddComponent<engine::BoxCollider>(Vector3(3.0f, 3.0f, 10.0f));
    engine::Ref<engine::Entity> loneRef = &lone, strangerRef = &stranger;
    for (engine::Entity* e : {&lone, &stranger}) e->GetTransform().SetPosition({0.0f, 2.0f, 900.0f});
    ctx.Seconds(0.1);
    EXPECT_FALSE(loneRef);
    EXPECT_TRUE(strangerRef) << "no tag, no train";
    EXPECT_EQ(Trains().size(), 1u);
}

}  // namespace
