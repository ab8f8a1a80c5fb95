// Trains on the map's lines: each crossing sees a train come once before it reaches the road and go
// once its last wagon has cleared it, and a train meets the end trigger of its line before it stops.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/Train.h"
#include "tests/unit/game/scenes/world/MapTestContext.h"

namespace {

using engine::Vector3;

// Notes where the watched train's front was along its line at each "Train" contact.
struct TrainWatch final : engine::Behaviour {
    engine::Ref<railway::Train> train;
    std::vector<float> enters, exits;
    void OnTriggerEnter(engine::Collider& other) override {
        if (other.GetEntity().CompareTag("Train") && train) enters.push_back(train->HeadDistance());
    }
    void OnTriggerExit(engine::Collider& other) override {
        if (other.GetEntity().CompareTag("Train") && train) exits.push_back(train->HeadDistance());
    }
};

class MapRailwayTest : public ::testing::TestWithParam<const char*>, public safar::testing::MapTestContext {
protected:
    // The line through a point, and how far along it the point lies.
    const game::RailLineSite& LineThrough(const game::MapWorld& world, const Vector3& at, float& distance) {
        const game::RailLineSite* best = nullptr;
        float nearest = 1e30f;
        for (const auto& line : world.railLines) {
            const float d = line.track->Path().Closest(at);
            const float off = glm::distance(line.track->Path().Sample(d).position, at);
            if (off < nearest) {
                nearest = off;
                best = &line;
                distance = d;
            }
        }
        return *best;
    }
};

TEST_P(MapRailwayTest, ACrossingSeesATrainOnceFromBeforeTheRoadTillItsLastWagonHasCleared) {
    const game::MapWorld world = Build(GetParam(), false);
    ASSERT_FALSE(world.crossings.empty());
    for (std::size_t i = 0; i < world.crossings.size(); ++i) {
        SCOPED_TRACE("crossing " + std::to_string(i));
        const game::LevelCrossingSite& x = world.crossings[i];
        float at = 0.0f;
        const game::RailLineSite& line = LineThrough(world, x.centre, at);
        railway::Train* train = line.train->GetComponent<railway::Train>();
        ASSERT_NE(train, nullptr);
        auto& watch = x.trigger->AddComponent<TrainWatch>();
        watch.train = train;
        train->SetSpeed(40.0f);
        train->SetHeadDistance(at - 80.0f);
        Seconds((80.0f + train->Length() + 40.0f) / 40.0f);
        ASSERT_EQ(watch.enters.size(), 1u) << "one tagged collider a train";
        ASSERT_EQ(watch.exits.size(), 1u);
        const float road =
            8.0f;  // m along the line either side of the crossing point that roads take at most
        EXPECT_LT(watch.enters[0], at - road) << "the barriers close before the train reaches the road";
        EXPECT_GT(watch.exits[0] - train->Length(), at + road) << "and open once its last wagon is past";
        engine::Destroy(watch);
    }
}

TEST_P(MapRailwayTest, ATrainMeetsItsLineEndBeforeItStops) {
    const game::MapWorld world = Build(GetParam(), false);
    for (const game::RailLineSite& line : world.railLines) {
        railway::Train* train = line.train->GetComponent<railway::Train>();
        auto& watch = line.endTrigger->AddComponent<TrainWatch>();
        watch.train = train;
        train->SetSpeed(40.0f);
        train->SetHeadDistance(line.track->Length() - 80.0f);
        Seconds(2.5);
        ASSERT_EQ(watch.enters.size(), 1u);
        EXPECT_LT(watch.enters[0], line.track->Length() - 1.0f);
        EXPECT_TRUE(train->HasReachedEnd());

        // A fresh train from the line's template starts where the start placement is.
        const auto& start = line.start->GetTransform();
        engine::Entity& fresh = engine::Spawn(Scene(), line.makeTrain, start.Position(), start.Rotation());
        Frames(1);
        auto* made = fresh.GetComponent<railway::Train>();
        ASSERT_NE(made, nullptr);
        EXPECT_NEAR(made->HeadDistance(), 0.0f, 1.0f);
        ASSERT_GE(made->Cars().size(), 2u);
        EXPECT_TRUE(made->Cars()[0]->CompareTag("Train"));
        for (std::size_t k = 1; k < made->Cars().size(); ++k)
            EXPECT_FALSE(made->Cars()[k]->CompareTag("Train"));
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapRailwayTest, ::testing::Values("plains", "coast"));

}  // namespace
