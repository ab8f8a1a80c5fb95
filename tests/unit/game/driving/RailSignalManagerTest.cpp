// Level crossings: lamps, barriers, the traffic's limits and the road colliders around a passing
// train, with a real train of several cars on a track and with a lone tagged collider.

#include "game/driving/RailSignalManager.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/Train.h"
#include "packages/traffic/TrafficWaypoint.h"
#include "tests/unit/game/driving/FacilityScene.h"

namespace {

using engine::Vector3;
using game::RailSignalManager;

// Builds one level crossing around a trigger box at z 150 and checks what it does as colliders
// tagged "Train" enter and leave. The manager and an independent counting probe sit on the same
// entity, so both react to the same trigger events, and the tests use the probe's count to know
// when to look. Lamp, traffic limits and bell are expected to change in the frame of the event,
// while barriers and road colliders get one more frame to close. Reopening the road takes five
// seconds from the exit, so the checks stand just before and just after that moment.
constexpr float kCrossingZ = 150.0f;  // m along the line
// Blue serves as the starting lamp colour so that a lamp nobody has written to can be told from
// one set to kTrainPassing or kLineClear.
constexpr engine::Color kUnlit{0.0f, 0.0f, 1.0f, 1.0f};

// Counts the tagged colliders inside the crossing, as the test sees them.
struct TrainProbe : engine::Behaviour {
    int inside = 0;
    int enters = 0;
    // Proves that the train test really had overlapping cars. Without such exits, a crossing that
    // reopened at the first exit would pass unnoticed.
    int exitsWhileOthersInside = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        if (!other.GetEntity().CompareTag("Train")) return;
        ++inside;
        ++enters;
    }
    void OnTriggerExit(engine::Collider& other) override {
        if (!other.GetEntity().CompareTag("Train")) return;
        // The count drops before the comparison: with two cars inside, the first exit leaves 1 and
        // is counted, the second leaves 0 and is not.
        if (--inside > 0) ++exitsWhileOthersInside;
    }
};

class RailCrossingTest : public ::testing::Test {
protected:
    RailCrossingTest() {
        ctx.Scene().System<engine::PhysicsWorld>();
        engine::Entity& zone = ctx.Make("Crossing");
        zone.GetTransform().SetPosition({0.0f, 2.0f, kCrossingZ});
        zone.AddComponent<engine::BoxCollider>(Vector3(10.0f, 4.0f, 4.0f)).SetTrigger(true);
        probe = &zone.AddComponent<TrainProbe>();
        crossing = &zone.AddComponent<RailSignalManager>();

        engine::AnimatorController barrier = safar::testing::BarrierController();
        barrier.defaultState = "Opened";  // a crossing stands open
        for (const char* name : {"BarrierL", "BarrierR"}) {
            engine::Entity& arm = ctx.Make(name, &zone);
            crossing->trainSignal.emplace_back(&arm.AddComponent<engine::Animator>(barrier));
        }
        crossing->signalMaterial =
            std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kStandard), "Lamps");
        crossing->signalMaterial->SetColor("_EmissiveColor", kUnlit);
        // The two limits differ on purpose. After a train has passed, both waypoints are expected
        // to read 60, which shows that the last one's limit is restored to both; equal limits
        // would hide this.
        for (const float limit : {40.0f, 60.0f}) {
            engine::Entity& point = ctx.Make("Waypoint");
            crossing->aiW.emplace_back(&point.AddComponent<traffic::TrafficWaypoint>(limit));
        }
        for (const float x : {-6.0f, 6.0f}) {
            engine::Entity& block = ctx.Make("RoadCollider");
            block.GetTransform().SetPosition({x, 1.0f, kCrossingZ});
            block.AddComponent<engine::BoxCollider>(Vector3(4.0f, 2.0f, 1.0f));
            // The blocks start inactive, matching barriers that start in "Opened", so RoadOpen
            // holds before a train comes.
            block.SetActive(false);
            crossing->stopCollider.emplace_back(&block);
        }
        engine::AudioSourceSettings ring;
        ring.clip = engine::MakeBarrierBellClip();
        ring.loop = true;
        crossing->bell = &zone.AddComponent<engine::AudioSource>(ring);
        // Runs the finished crossing for one frame before a test moves or adds anything, so the
        // tests start from a settled state.
        ctx.Frames(1);
    }

    engine::Color Lamp() const { return crossing->signalMaterial->GetColor("_EmissiveColor"); }
    std::vector<float> Limits() const {
        return {crossing->aiW[0]->SpeedLimit(), crossing->aiW[1]->SpeedLimit()};
    }
    // An empty signal list would count as down, since no animator contradicts it. The test that
    // clears the list therefore leaves this helper out.
    bool BarriersDown() const {
        for (const auto& animator : crossing->trainSignal) {
            if (!animator->IsInState("Closed")) return false;
        }
        return true;
    }
    // Looks at the first block alone, whereas RoadOpen needs both inactive. The two are not exact
    // opposites: with just the second block active, both return false.
    bool RoadClosed() const { return crossing->stopCollider[0]->ActiveSelf(); }
    bool RoadOpen() const {
        return !crossing->stopCollider[0]->ActiveSelf() && !crossing->stopCollider[1]->ActiveSelf();
    }

    // A lone box tagged "Train", standing away from the crossing.
    engine::Entity& LoneTrainCar() {
        engine::Entity& car = ctx.Make("LoneCar");
        car.SetTag("Train");
        car.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        car.AddComponent<engine::BoxCollider>(Vector3(3.0f, 3.0f, 10.0f));
        return car;
    }
    // Steps frames until the probe sees the count change; the frames it took.
    int FramesUntilInside(int count) {
        int frames = 0;
        while (probe->inside != count && frames < 600) {
            ctx.Frames(1);
            ++frames;
        }
        return frames;
    }

    safar::testing::FacilityScene ctx;
    TrainProbe* probe = nullptr;
    RailSignalManager* crossing = nullptr;
};

TEST_F(RailCrossingTest, ALongTrainKeepsTheCrossingClosedUntilItsLastCarHasPassed) {
    auto& track = ctx.Make("Track").AddComponent<railway::RailTrack>(
        std::vector<Vector3>{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1000.0f}}, false);
    railway::TrainSettings settings;
    settings.speed = 20.0f;
    settings.wagonCount = 3;
    railway::Train& train =
        *railway::Train::Make(ctx.Scene(), track, settings).GetComponent<railway::Train>();
    // The head starts 50 m short of the crossing's centre, so the train begins outside and its
    // entry is observed too.
    train.SetHeadDistance(100.0f);

    bool closedOnce = false;
    int framesInside = 0;
    // The first condition keeps the loop running until the train arrives, the second until the
    // count returns to zero. Should the crossing ever be empty between two cars, the loop would
    // end early and the check for four entries would fail.
    while (probe->enters == 0 || probe->inside > 0) {
        ctx.Frames(1);
        // Skips the approach, and also the frame in which the last car leaves; that frame's state
        // is checked after the loop.
        if (probe->inside == 0) continue;
        ++framesInside;
        ASSERT_EQ(Lamp(), RailSignalManager::kTrainPassing) << "frame " << framesInside;
        ASSERT_EQ(Limits(), (std::vector<float>{0.0f, 0.0f})) << "frame " << framesInside;
        // Barriers and road colliders follow one frame after the entry, so the first frame inside
        // is exempt.
        if (framesInside > 1) {
            ASSERT_TRUE(BarriersDown()) << "frame " << framesInside;
            ASSERT_TRUE(RoadClosed()) << "frame " << framesInside;
        }
        closedOnce = true;
        // Bounds the loop in case the train stops on the crossing or an exit is never reported.
        ASSERT_LT(framesInside, 1000);
    }
    ASSERT_TRUE(closedOnce);
    EXPECT_EQ(probe->enters, 4) << "the locomotive and three wagons";
    EXPECT_GT(probe->exitsWhileOthersInside, 0) << "cars left while others were still inside";

    // No frame runs between the last exit and these two checks, so lamp and limits must have
    // changed with the exit itself.
    EXPECT_EQ(Lamp(), RailSignalManager::kLineClear);
    EXPECT_EQ(Limits(), (std::vector<float>{60.0f, 60.0f})) << "the one saved limit, the last waypoint's";
    ctx.Frames(1);
    EXPECT_FALSE(BarriersDown());
    // One frame plus 4.9 s is about 4.92 s after the exit, still short of five; the next 0.1 s
    // carries it to about 5.02 s.
    ctx.Seconds(4.9);
    EXPECT_TRUE(RoadClosed());
    ctx.Seconds(0.1);
    EXPECT_TRUE(RoadOpen()) << "five seconds after the last car left";
}

TEST_F(RailCrossingTest, ALoneTaggedColliderClosesAtEntryAndOpensAtExit) {
    engine::Entity& car = LoneTrainCar();
    ctx.Frames(1);
    EXPECT_FALSE(crossing->bell->IsPlaying()) << "an open crossing is quiet";
    car.GetTransform().SetPosition({0.0f, 2.0f, kCrossingZ});
    FramesUntilInside(1);
    EXPECT_TRUE(crossing->bell->IsPlaying());
    EXPECT_EQ(Lamp(), RailSignalManager::kTrainPassing);
    EXPECT_EQ(Limits(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(RoadOpen()) << "the road colliders wait for the next frame";
    ctx.Frames(1);
    EXPECT_TRUE(RoadClosed());
    EXPECT_TRUE(crossing->stopCollider[1]->ActiveSelf());
    EXPECT_TRUE(BarriersDown());
    ctx.Seconds(2.5);  // past the bell clip's second: it rings on
    EXPECT_TRUE(crossing->bell->IsPlaying());

    // The car jumps straight out instead of driving, so entry and exit are single events with no
    // other collider involved.
    car.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    FramesUntilInside(0);
    EXPECT_FALSE(crossing->bell->IsPlaying());
    EXPECT_EQ(Lamp(), RailSignalManager::kLineClear);
    EXPECT_EQ(Limits(), (std::vector<float>{60.0f, 60.0f}));
    ctx.Seconds(4.9);
    EXPECT_TRUE(RoadClosed());
    // The barriers have already left "Closed" while the colliders still block the road: the five
    // seconds apply to the colliders alone.
    EXPECT_FALSE(BarriersDown());
    ctx.Seconds(0.1);
    EXPECT_TRUE(RoadOpen());
}

TEST_F(RailCrossingTest, WithoutSignalsTheLampKeepsItsColourButTrafficAndRoadFollowTheTrain) {
    // With no animators listed, the lamp is expected to stay untouched, while limits and road
    // colliders must still respond to the train.
    crossing->trainSignal.clear();
    engine::Entity& car = LoneTrainCar();
    ctx.Frames(1);
    car.GetTransform().SetPosition({0.0f, 2.0f, kCrossingZ});
    FramesUntilInside(1);
    ctx.Frames(1);
    EXPECT_EQ(Lamp(), kUnlit);
    EXPECT_EQ(Limits(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(RoadClosed());
    car.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    FramesUntilInside(0);
    EXPECT_EQ(Lamp(), kUnlit);
    EXPECT_EQ(Limits(), (std::vector<float>{60.0f, 60.0f}));
    ctx.Seconds(5.0);
    EXPECT_TRUE(RoadOpen());
}

TEST_F(RailCrossingTest, TheLastTrainsRoadTimerRunsOutWhileTheNextTrainIsInside) {
    engine::Entity& car = LoneTrainCar();
    ctx.Frames(1);
    car.GetTransform().SetPosition({0.0f, 2.0f, kCrossingZ});
    FramesUntilInside(1);
    car.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    FramesUntilInside(0);
    ctx.Seconds(2.0);
    car.GetTransform().SetPosition({0.0f, 2.0f, kCrossingZ});  // the next train, 2 s later
    FramesUntilInside(1);
    // The timer began at the first exit: 2.0 s, the few frames of re-entry and 2.9 s make a little
    // over 4.9 s. Another 0.2 s passes five. This works while re-entry takes fewer than six
    // frames, or 0.1 s.
    ctx.Seconds(2.9);
    EXPECT_TRUE(RoadClosed());
    ctx.Seconds(0.2);
    EXPECT_TRUE(RoadOpen()) << "five seconds after the earlier train left";
    EXPECT_EQ(Lamp(), RailSignalManager::kTrainPassing);
    EXPECT_EQ(Limits(), (std::vector<float>{0.0f, 0.0f}));
}

}  // namespace
