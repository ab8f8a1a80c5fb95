#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vectors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/Train.h"
#include "packages/railway/TrainRespawner.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Vector3;
using railway::Train;

constexpr float kStep = 0.02f;  // s

struct StepCounter : engine::Behaviour {
    int steps = 0;
    void OnFixedUpdate() override { ++steps; }
};

struct Crossing : engine::Behaviour {
    struct Event {
        engine::TriggerPhase phase;
        engine::Entity* car;
        int step;
    };
    const StepCounter* clock = nullptr;
    std::vector<Event> events;
    void OnTriggerEnter(engine::Collider& other) override { Add(engine::TriggerPhase::Enter, other); }
    void OnTriggerExit(engine::Collider& other) override { Add(engine::TriggerPhase::Exit, other); }
    void Add(engine::TriggerPhase phase, engine::Collider& other) {
        events.push_back({phase, &other.GetEntity(), clock->steps});
    }
};

class RailScene : public safar::testing::SceneTestContext {
public:
    RailScene() : clock(Make("clock").AddComponent<StepCounter>()) { Scene().System<engine::PhysicsWorld>(); }

    railway::RailTrack& Track(std::vector<Vector3> points) {
        return Make("track").AddComponent<railway::RailTrack>(std::move(points), false);
    }
    void Steps(int count) {
        const int until = clock.steps + count;
        while (clock.steps < until) Frames(1);
    }

    StepCounter& clock;
};

TEST(Train, PassesThroughATriggerWithEnterAndExitOfEachCarOnTheStepsItsSpeedGives) {
    RailScene scene;
    auto& track = scene.Track({{0, 0, 0}, {0, 0, 1000}});
    railway::TrainSettings settings;
    settings.speed = 10.0f;  // 0.2 m a step
    settings.wagonCount = 2;
    Train& train = *Train::Make(scene.Scene(), track, settings).GetComponent<Train>();
    train.SetHeadDistance(100.0f);
    // A box 4 m deep across the line, from z = 148.1 to 152.1: each boundary falls mid-step.
    engine::Entity& box = scene.Make("crossing");
    box.GetTransform().SetPosition({0.0f, 2.0f, 150.1f});
    box.AddComponent<engine::BoxCollider>(Vector3(10.0f, 4.0f, 4.0f)).SetTrigger(true);
    auto& crossing = box.AddComponent<Crossing>();
    crossing.clock = &scene.clock;

    scene.Steps(900);

    // After step k the front is at 100 + 0.2 k: a car whose front lies `offset` behind it comes in
    // on the first step its front passes 148.1 and leaves on the first its rear passes 152.1.
    const auto firstStepBeyond = [](float z) { return int(std::floor((z - 100.0f) / 0.2f)) + 1; };
    std::vector<Crossing::Event> expected;
    float offset = 0.0f;
    for (const auto& car : train.Cars()) {
        const float length = car->GetComponent<engine::BoxCollider>()->Size().z;
        expected.push_back({engine::TriggerPhase::Enter, car.Get(), firstStepBeyond(148.1f + offset)});
        expected.push_back(
            {engine::TriggerPhase::Exit, car.Get(), firstStepBeyond(152.1f + offset + length)});
        offset += length + settings.coupling;
    }
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.step < b.step; });
    ASSERT_EQ(crossing.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Crossing::Event& got = crossing.events[i];
        EXPECT_EQ(got.phase, expected[i].phase) << i;
        EXPECT_EQ(got.car, expected[i].car) << i;
        EXPECT_EQ(got.step, expected[i].step) << i;
        // What a crossing looks for: the tag, on a child of the train's root.
        EXPECT_TRUE(got.car->CompareTag("Train"));
        EXPECT_EQ(got.car->Parent(), &train.GetEntity());
    }
}

TEST(Train, WagonsKeepTheirCouplingsAndFollowTheRailsThroughACurve) {
    RailScene scene;
    // 100 m straight, half a circle of 60 m radius to the right, 200 m straight back.
    std::vector<Vector3> points{{0, 0, 0}, {0, 0, 100}};
    const Vector3 centre{60.0f, 0.0f, 100.0f};
    for (int degrees = 5; degrees < 180; degrees += 5) {
        const float a = float(degrees) * engine::kDeg2Rad;
        points.push_back(centre + Vector3(-60.0f * std::cos(a), 0.0f, 60.0f * std::sin(a)));
    }
    points.push_back({120, 0, 100});
    points.push_back({120, 0, -100});
    auto& track = scene.Track(points);
    railway::TrainSettings settings;
    settings.speed = 12.0f;
    Train& train = *Train::Make(scene.Scene(), track, settings).GetComponent<Train>();
    train.SetHeadDistance(130.0f);  // the whole train on the rails, its front in the curve
    const railway::RailPath& path = track.Path();

    float worstCoupling = 0.0f, worstTurn = 0.0f, worstOffRail = 0.0f;
    for (int step = 0; step < int(25.0f / kStep); ++step) {  // through the whole curve
        scene.Steps(1);
        const auto& cars = train.Cars();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const engine::Transform& t = cars[i]->GetTransform();
            const float half = cars[i]->GetComponent<engine::BoxCollider>()->Size().z * 0.5f;
            const railway::RailSample rail = path.Sample(path.Closest(t.Position()));
            worstOffRail = std::max(worstOffRail, glm::length(rail.position - t.Position()));
            worstTurn = std::max(worstTurn, engine::Angle(t.Forward(), rail.tangent));
            if (i == 0) continue;
            const engine::Transform& ahead = cars[i - 1]->GetTransform();
            const float aheadHalf = cars[i - 1]->GetComponent<engine::BoxCollider>()->Size().z * 0.5f;
            const float coupling = glm::length((ahead.Position() - ahead.Forward() * aheadHalf) -
                                               (t.Position() + t.Forward() * half));
            worstCoupling = std::max(worstCoupling, std::abs(coupling - settings.coupling));
        }
    }
    // A body spans its bogies: on a 60 m curve the locomotive's middle (13 m between bogies) lies
    // 0.35 m inside the rails, and where the curve begins it points along its bogies, a degree or
    // so off the tangent under its middle.
    EXPECT_LT(worstOffRail, 0.4f);
    EXPECT_LT(worstTurn, 2.0f);       // degrees
    EXPECT_LT(worstCoupling, 0.25f);  // m, of the 1 m coupling
    EXPECT_GT(train.HeadDistance(), 100.0f + 60.0f * engine::kPi + 60.0f);
}

TEST(Train, StopsAtTheEndOfItsTrackAndSaysSoOnce) {
    RailScene scene;
    auto& track = scene.Track({{0, 0, 0}, {0, 0, 100}});
    railway::TrainSettings settings;
    settings.speed = 20.0f;
    Train& train = *Train::Make(scene.Scene(), track, settings).GetComponent<Train>();
    int calls = 0;
    train.SetOnReachedEnd([&](Train&) { ++calls; });
    scene.Steps(int(4.9f / kStep));
    EXPECT_FALSE(train.HasReachedEnd());
    scene.Steps(20);
    EXPECT_TRUE(train.HasReachedEnd());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(train.HeadDistance(), 100.0f);
    const Vector3 front = train.Cars()[0]->GetTransform().Position() +
                          train.Cars()[0]->GetTransform().Forward() * (settings.locomotiveSize.z * 0.5f);
    EXPECT_NEAR(front.z, 100.0f, 1e-3f);
}

TEST(Train, MadeAtAPlaceBesideTheLineStartsOnTheNearestPointOfIt) {
    RailScene scene;
    auto& track = scene.Track({{0, 0, 0}, {0, 0, 500}});
    const engine::Template make = [&track](engine::Scene& s) -> engine::Entity& {
        return Train::Make(s, track, railway::TrainSettings{});
    };
    engine::Entity& root =
        engine::Spawn(scene.Scene(), make, {1.0f, 0.0f, 250.0f}, engine::kQuaternionIdentity);
    EXPECT_NEAR(root.GetComponent<Train>()->HeadDistance(), 250.0f, 1e-3f);
}

class Respawning : public ::testing::Test {
protected:
    Respawning() {
        track = &scene.Track({{0, 0, 0}, {0, 0, 300}});
        respawner = &scene.Make("rail end").AddComponent<railway::TrainRespawner>();
        railway::TrainSettings settings;
        settings.speed = 20.0f;
        respawner->SetTemplate([this, settings](engine::Scene& s) -> engine::Entity& {
            return Train::Make(s, *track, settings);
        });
        respawner->SetStart({0.0f, 0.0f, 0.0f}, engine::kQuaternionIdentity);
    }

    std::vector<Train*> Trains() { return scene.Scene().FindObjectsOfType<Train>(); }

    RailScene scene;
    railway::RailTrack* track = nullptr;
    railway::TrainRespawner* respawner = nullptr;
};

TEST_F(Respawning, ATrainAtTheEndIsReplacedByAFreshOneAtTheStartInTheSameFrame) {
    respawner->SetRespawnAtEnd(true);
    engine::Ref<engine::Entity> first = &respawner->SpawnTrain();
    scene.Frames(1);
    // 300 m at 20 m/s: 15 s. At the end of every frame there is exactly one train.
    int frames = 0;
    while (respawner->Spawned() < 2 && frames < 2000) {
        scene.Frames(1);
        ++frames;
        ASSERT_EQ(Trains().size(), 1u) << frames;
    }
    EXPECT_NEAR(float(frames) / 60.0f, 15.0f, 0.05f);
    // The old one went with the frame in which it reached the end, and the fresh one came in it.
    EXPECT_EQ(respawner->Spawned(), 2);
    engine::Ref<engine::Entity> second = respawner->Latest();
    ASSERT_TRUE(second);
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_FALSE(first);  // destroyed at the end of that frame
    ASSERT_EQ(Trains().size(), 1u);
    EXPECT_LT(second->GetComponent<Train>()->HeadDistance(), 1.0f);
    // And so on, train after train.
    scene.Steps(int(15.5f / kStep));
    EXPECT_EQ(respawner->Spawned(), 3);
    EXPECT_EQ(Trains().size(), 1u);
}

TEST_F(Respawning, RespawnFromAnyCarTakesTheWholeTrainOffOnceInAFrame) {
    engine::Entity& first = respawner->SpawnTrain();
    scene.Frames(1);
    Train& train = *first.GetComponent<Train>();
    // Two wagons reach the line's end in one frame: the train is replaced once.
    EXPECT_NE(respawner->Respawn(*train.Cars()[1]), nullptr);
    EXPECT_EQ(respawner->Respawn(*train.Cars()[2]), nullptr);
    scene.Frames(1);
    EXPECT_EQ(Trains().size(), 1u);
    EXPECT_EQ(respawner->Spawned(), 2);
    EXPECT_EQ(scene.Scene().FindAllWithTag("Train").size(), 7u);  // one locomotive and six wagons
}

}  // namespace
