// Scene changes: the build list, progress while preparing, the switch, and what survives it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Entity;
using engine::Ref;
using engine::Scene;

// Counts its starts so that a test can tell a behaviour that is created from one that has started.
struct Marker : engine::Behaviour {
    int starts = 0;
    void OnStart() override { ++starts; }
};

// A builder that needs a given number of frames of preparation.
class SteppedBuilder : public engine::SceneBuilder {
public:
    SteppedBuilder(int steps, const char* entityName) : steps(steps), entityName(entityName) {}
    // Returns the share of the work done: with 4 steps the calls give 0.25, 0.5, 0.75 and 1. The
    // minimum keeps any further call at 1.
    float Prepare() override {
        done = std::min(done + 1, steps);
        // A builder with no steps is ready on its first call, and this also avoids dividing by
        // zero.
        return steps == 0 ? 1.0f : float(done) / float(steps);
    }
    void Build(Scene& scene) override { scene.CreateEntity(entityName).AddComponent<Marker>(); }

private:
    int steps;
    int done = 0;
    // Only the pointer is kept, so the text must outlive the builder; the string literals passed
    // below do.
    const char* entityName;
};

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        // The position in this list is the build index: 0 is the menu and 1 the map. Each entry is
        // a function that makes a new builder, since a builder keeps count of its steps and could
        // not be used again.
        ctx.Engine().Scenes().SetBuildList({
            {"menu", [] { return std::make_unique<SteppedBuilder>(0, "menu-thing"); }},
            {"map", [] { return std::make_unique<SteppedBuilder>(4, "map-thing"); }},
        });
    }
    safar::testing::SceneTestContext ctx;
};

TEST_F(SceneManagerTest, ProgressClimbsToNineTenthsThenTheSceneSwitches) {
    auto load = ctx.Engine().Scenes().LoadAsync(1);
    std::vector<float> seen;
    // The limit of 20 keeps a load that never finishes from hanging the test.
    while (!load->isDone && seen.size() < 20) {
        ctx.Frames(1);
        seen.push_back(load->progress);
    }
    // Preparation fills the first nine tenths: 0.25 of the work shows as 0.225 and all of it as
    // 0.9. The last tenth comes with the switch, one frame after the fourth step.
    const std::vector<float> expected{0.225f, 0.45f, 0.675f, 0.9f, 1.0f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6f) << "frame " << i;
    EXPECT_EQ(ctx.Engine().Scenes().ActiveBuildIndex(), 1);
    EXPECT_EQ(ctx.Scene().Name(), "map");
    EXPECT_NE(ctx.Scene().Find("map-thing"), nullptr);
}

TEST_F(SceneManagerTest, SwitchEndsOldEntitiesButKeepsThoseKeptAcrossScenes) {
    Ref<Entity> plain(ctx.Make("plain"));
    auto& keptEntity = ctx.Make("kept");
    keptEntity.KeepAcrossScenes();
    Ref<Entity> kept(keptEntity);
    ctx.Engine().Scenes().Load(0);
    // The menu needs no preparation steps, so one frame is enough for the load and the switch.
    ctx.Frames(1);
    EXPECT_FALSE(plain);
    EXPECT_TRUE(kept);
    EXPECT_EQ(ctx.Engine().Scenes().ActiveBuildIndex(), 0);
}

TEST_F(SceneManagerTest, NewSceneBehavioursStartOnTheFollowingFrame) {
    ctx.Engine().Scenes().Load(0);
    // The switch happens in this frame and the new behaviour is created in it, but its start waits
    // for the next frame.
    ctx.Frames(1);
    auto* marker = engine::FindObjectOfType<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsCreated());
    EXPECT_EQ(marker->starts, 0);
    ctx.Frames(1);
    EXPECT_EQ(marker->starts, 1);
}

TEST_F(SceneManagerTest, UnknownIndexIsReportedAndNeverFinishes) {
    // The list holds only indices 0 and 1. The caller still gets a load object to look at, but it
    // stays unfinished for good, so code that waits for isDone alone would wait for ever.
    auto load = ctx.Engine().Scenes().LoadAsync(7);
    ctx.Frames(3);
    EXPECT_FALSE(load->isDone);
    // -1 means that no scene of the build list is active yet.
    EXPECT_EQ(ctx.Engine().Scenes().ActiveBuildIndex(), -1);
    EXPECT_TRUE(engine::Log::Contains("no scene with build index 7 in the build list"));
}

TEST_F(SceneManagerTest, RoutineOfTheOldSceneEndsWithTheSwitch) {
    struct Poller : engine::Behaviour {
        int polls = 0;
        // Shares ownership of the load, so the routine can go on reading it whoever else lets go.
        engine::Routine Poll(std::shared_ptr<const engine::AsyncLoad> load) {
            while (!load->isDone) {
                ++polls;
                co_await engine::NextFrame();
            }
            ++polls;
        }
    };
    auto& poller = ctx.Make().AddComponent<Poller>();
    Ref<Poller> handle(poller);
    poller.StartRoutine(poller.Poll(ctx.Engine().Scenes().LoadAsync(1)));
    // The map switches in the fifth frame, so ten are well past it. The poller was not marked to
    // be kept and goes with the old scene.
    ctx.Frames(10);
    EXPECT_FALSE(handle);
}

}  // namespace
