// The order and moments of behaviour hooks, and creating and destroying from inside them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Behaviour;
using engine::Entity;
using engine::Ref;

// One list for all recorders, so a test sees the order between behaviours and not just the order
// within one.
std::vector<std::string> journal;

// Writes "label:hook" to the journal for each hook that runs. Tests with several recorders give
// each its own label to tell the entries apart.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    std::function<void()> onUpdate;

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override {
        Note("update");
        // Runs after the note, so anything the callback causes is journaled behind this
        // behaviour's own "update".
        if (onUpdate) onUpdate();
    }
    void OnLateUpdate() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { journal.push_back(label + ":" + what); }
    std::string label;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives the fixture, so entries of an earlier test would otherwise show up in
    // this one.
    LifecycleTest() { journal.clear(); }
    safar::testing::SceneTestContext ctx;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeUpdateAndFixedStepsBeforeUpdate) {
    ctx.Make().AddComponent<Recorder>();
    // Both hooks run inside AddComponent, before any frame; start has to wait for the first frame.
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable"}));
    journal.clear();
    // Two frames of 1/60 s hold one 0.02 s physics step, due in the second frame.
    ctx.Frames(2);
    EXPECT_EQ(journal, (Journal{"r:start", "r:update", "r:late", "r:fixed", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, InactiveEntityCreatesOnFirstActivationAndStartsThen) {
    Entity& e = ctx.Make();
    e.SetActive(false);
    auto& r = e.AddComponent<Recorder>();
    // Three frames are 0.05 s, which holds two steps of 0.02 s. The fourth reaches about 0.067 s
    // and so brings the third step, which the journal below shows.
    ctx.Frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(r.IsStarted());
    e.SetActive(true);
    ctx.Frames(1);
    // The fourth frame holds a physics step; it comes after the start and before the update.
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable", "r:start", "r:fixed", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
    Entity& parent = ctx.Make("parent");
    Entity& child = ctx.Make("child", &parent);
    child.AddComponent<Recorder>("child");
    ctx.Frames(1);
    journal.clear();
    // The child gets its disable hook although only the parent's flag changes, and the two frames
    // that follow add nothing to the journal.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    ctx.Frames(2);
    EXPECT_EQ(journal, (Journal{"child:disable"}));
    journal.clear();
    parent.SetActive(true);
    // This is the fourth frame of the test, so a physics step falls in it. There is no second
    // "start": a behaviour starts once, and enabling it again does not repeat that.
    ctx.Frames(1);
    EXPECT_EQ(journal, (Journal{"child:enable", "child:fixed", "child:update", "child:late"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesButStaysCreated) {
    auto& r = ctx.Make().AddComponent<Recorder>();
    // Disabled before the first frame, so the start hook does not run either; creation had already
    // happened in AddComponent.
    r.SetEnabled(false);
    ctx.Frames(2);
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable", "r:disable"}));
    EXPECT_FALSE(r.IsStarted());
}

TEST_F(LifecycleTest, EntityCreatedInUpdateStartsNextFrame) {
    auto& spawner = ctx.Make().AddComponent<Recorder>("a");
    journal.clear();
    bool made = false;
    spawner.onUpdate = [&] {
        // The callback runs on each update, so without this guard a second frame would add another
        // recorder.
        if (made) return;
        made = true;
        ctx.Make("late").AddComponent<Recorder>("b");
    };
    ctx.Frames(1);
    // The new behaviour is created and enabled in the middle of a's update, but gets no start,
    // update or late hook in this frame.
    EXPECT_EQ(journal, (Journal{"a:start", "a:update", "b:create", "b:enable", "a:late"}));
    journal.clear();
    ctx.Frames(1);
    // Each phase runs through all behaviours before the next phase begins: both fixed steps come
    // before either update, and both updates before either late update.
    EXPECT_EQ(journal,
              (Journal{"b:start", "a:fixed", "b:fixed", "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, DestroyInsideUpdateTakesEffectAtEndOfFrame) {
    Entity& victim = ctx.Make("victim");
    victim.AddComponent<Recorder>("v");
    // The handle reads as empty once the entity is gone, so the callback below can test it before
    // using the entity. A plain reference could not tell.
    Ref<Entity> handle(victim);
    auto& killer = ctx.Make("killer").AddComponent<Recorder>("k");
    killer.onUpdate = [&] {
        if (handle) engine::Destroy(*handle);
    };
    journal.clear();
    // The victim was made first, so its update runs before the killer's. Destroy then takes away
    // its late update, and its disable and destroy hooks follow the killer's "late".
    ctx.Frames(1);
    // Once destroyed the victim gets no more per-frame hooks; it goes at the end of the frame.
    EXPECT_EQ(journal,
              (Journal{"v:start", "k:start", "v:update", "k:update", "k:late", "v:disable", "v:destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(ctx.Scene().Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenFirstAndEmptiesEveryHandle) {
    Entity& parent = ctx.Make("parent");
    parent.AddComponent<Recorder>("p");
    Entity& child = ctx.Make("child", &parent);
    auto& childRecorder = child.AddComponent<Recorder>("c");
    Ref<Entity> childHandle(child);
    // A handle to a component has to empty too when the component goes with an entity above it.
    Ref<Recorder> componentHandle(childRecorder);
    journal.clear();
    // The mark reaches the children at once, as the next check shows, while the hooks and the
    // removal wait for the frame.
    engine::Destroy(parent);
    EXPECT_TRUE(child.IsDestroying());
    ctx.Frames(1);
    // The child is finished completely, disable and destroy, before the parent's own hooks begin,
    // so a parent's hook cannot count on its children.
    EXPECT_EQ(journal, (Journal{"c:disable", "c:destroy", "p:disable", "p:destroy"}));
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(ctx.Scene().EntityCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Entity& e = ctx.Make();
    Ref<Entity> handle(e);
    engine::Destroy(e, 1.0f);
    // 59 frames are about 0.983 s, just short of the delay; the sixtieth reaches one second.
    ctx.Frames(59);
    EXPECT_TRUE(handle);
    ctx.Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheEntity) {
    Entity& e = ctx.Make();
    auto& r = e.AddComponent<Recorder>();
    Ref<Recorder> handle(r);
    // Given a component and not its entity, Destroy takes only that component away; the entity
    // must still be found by name.
    engine::Destroy(r);
    ctx.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(e.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(ctx.Scene().Find("Entity"), nullptr);
}

TEST_F(LifecycleTest, DestroyHookMayCreateAndDestroyMore) {
    // Each destroyed link makes and destroys the next one from its own hook. Depths 0, 1 and 2
    // each add a link and depth 3 stops, so four entities pass through in all.
    struct Chain : Behaviour {
        int depth = 0;
        void OnDestroy() override {
            if (depth < 3) {
                Entity& next = GetScene().CreateEntity("next");
                next.AddComponent<Chain>().depth = depth + 1;
                engine::Destroy(next);
            }
        }
    };
    engine::Destroy(ctx.Make().AddComponent<Chain>().GetEntity());
    // A single frame must clear the whole chain, so the end-of-frame work has to pick up entities
    // that are marked while it is running.
    ctx.Frames(1);
    EXPECT_EQ(ctx.Scene().EntityCount(), 0u);
}

TEST_F(LifecycleTest, ConstructionDefersCreateUntilEveryEntityExists) {
    // Looks for the other entity just once, in its create hook, so the result depends on what
    // exists at that moment.
    struct Finder : Behaviour {
        bool sawOther = false;
        void OnCreate() override { sawOther = GetScene().FindWithTag("Other") != nullptr; }
    };
    // Outside construction, AddComponent would run the create hook at once, before the entity
    // tagged "Other" exists, and the search would find nothing. Inside it, the hook is held back
    // until EndConstruction.
    ctx.Scene().BeginConstruction();
    auto& finder = ctx.Make().AddComponent<Finder>();
    ctx.Make().SetTag("Other");
    EXPECT_FALSE(finder.IsCreated());
    ctx.Scene().EndConstruction();
    EXPECT_TRUE(finder.sawOther);
}

TEST_F(LifecycleTest, EngineShutdownRunsDestroyHooks) {
    ctx.Make().AddComponent<Recorder>();
    // Works without a frame. No frame has run before it either, so the journal holds no "start",
    // yet the disable and destroy hooks still come.
    ctx.Scene().DestroyAll();
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable", "r:disable", "r:destroy"}));
}

}  // namespace
