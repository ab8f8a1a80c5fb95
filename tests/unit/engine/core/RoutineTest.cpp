// Routines: waits in game and real time, frames, children, and their end with their entity.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Behaviour;
using engine::Routine;

// Its routines append numbers to marks, so the contents tell how far each one got and in which
// order they were resumed.
class Runner : public Behaviour {
public:
    std::vector<int> marks;

    Routine WaitThenMark(float seconds, int mark) {
        co_await engine::Wait(seconds);
        marks.push_back(mark);
    }
    Routine FramesThenMark(int frames, int mark) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        marks.push_back(mark);
    }
    // Marks 1 and 2 stand on either side of the wait and the parent's 0 and 3 around the whole
    // child, so a right order reads 0, 1, 2, 3.
    Routine Child() {
        marks.push_back(1);
        co_await engine::Wait(0.5f);
        marks.push_back(2);
    }
    Routine Parent() {
        marks.push_back(0);
        co_await Child();
        marks.push_back(3);
    }
    Routine Forever() {
        for (;;) {
            // The mark is the length before the push, so the routine counts 0, 1, 2 and so on, one
            // for each time it is resumed.
            marks.push_back(int(marks.size()));
            co_await engine::NextFrame();
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    safar::testing::SceneTestContext ctx;
    // Must stay below ctx: members are initialised in the order they are declared, and this one is
    // made from the context.
    Runner& runner = ctx.Make().AddComponent<Runner>();
};

TEST_F(RoutineTest, OneSecondWaitEndsOnFrameSixtyAtSixtyFramesASecond) {
    runner.StartRoutine(runner.WaitThenMark(1.0f, 7));
    // 59 frames are about 0.983 s, so the wait may not be over yet.
    ctx.Frames(59);
    EXPECT_TRUE(runner.marks.empty());
    ctx.Frames(1);
    EXPECT_EQ(runner.marks, std::vector<int>{7});
}

TEST_F(RoutineTest, ZeroTimeScaleHoldsGameTimeWaits) {
    runner.StartRoutine(runner.WaitThenMark(0.5f, 1));
    engine::Time::SetTimeScale(0.0f);
    // Two seconds of real time, four times the wait, and yet no game time has passed.
    ctx.Frames(120);
    EXPECT_TRUE(runner.marks.empty());
    engine::Time::SetTimeScale(2.0f);
    ctx.Frames(15);  // 15 frames at double speed are half a second of game time
    EXPECT_EQ(runner.marks, std::vector<int>{1});
}

TEST_F(RoutineTest, WaitZeroStillYieldsOneFrame) {
    runner.StartRoutine(runner.WaitThenMark(0.0f, 5));
    // Even a wait of zero suspends the routine, so the code behind it does not run inside
    // StartRoutine.
    EXPECT_TRUE(runner.marks.empty());
    ctx.Frames(1);
    EXPECT_EQ(runner.marks, std::vector<int>{5});
}

TEST_F(RoutineTest, StartingRunsUpToTheFirstWait) {
    runner.StartRoutine(runner.Forever());
    // The first mark is there before any frame: StartRoutine itself runs the body up to its first
    // wait. Three frames then add three more.
    EXPECT_EQ(runner.marks, std::vector<int>{0});
    ctx.Frames(3);
    EXPECT_EQ(runner.marks, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
    runner.StartRoutine(runner.Parent());
    // Awaiting the child also runs it at once up to its own wait, so both 0 and 1 are there
    // without a frame.
    EXPECT_EQ(runner.marks, (std::vector<int>{0, 1}));
    // The child's end and the parent's last mark fall in the same frame; going back to the parent
    // costs no extra one.
    ctx.Seconds(0.5);
    EXPECT_EQ(runner.marks, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGood) {
    runner.StartRoutine(runner.Forever());
    // Off and on again with no frame between: the routine has to end at the deactivation itself,
    // and activation does not bring it back.
    runner.GetEntity().SetActive(false);
    runner.GetEntity().SetActive(true);
    ctx.Frames(5);
    EXPECT_EQ(runner.marks, std::vector<int>{0});
}

TEST_F(RoutineTest, InactiveEntityCannotStartARoutine) {
    runner.GetEntity().SetActive(false);
    // 0 is the id for a routine that was not started. The marks stay empty because calling
    // Forever() only makes the routine and runs none of its body.
    EXPECT_EQ(runner.StartRoutine(runner.Forever()), 0u);
    EXPECT_TRUE(runner.marks.empty());
}

TEST_F(RoutineTest, DestroyingTheBehaviourEndsItsRoutinesButNotAnotherOnes) {
    // Both behaviours sit on the same entity, so routines must belong to the behaviour that
    // started them. The other one ends with four marks: one at its start and one for each of three
    // frames.
    auto& other = runner.GetEntity().AddComponent<Runner>();
    runner.StartRoutine(runner.Forever());
    other.StartRoutine(other.Forever());
    engine::Destroy(runner);
    ctx.Frames(3);
    EXPECT_EQ(other.marks.size(), 4u);
}

TEST_F(RoutineTest, StopRoutineFromInsideAnotherRoutineIsSafe) {
    const auto id = runner.StartRoutine(runner.Forever());
    // The captures live in the lambda object and not in the coroutine's frame, so this variable
    // has to outlive the routine made from it.
    auto stopper = [&]() -> Routine {
        co_await engine::NextFrame();
        runner.StopRoutine(id);
    };
    runner.StartRoutine(stopper());
    ctx.Frames(4);
    // Left running, the routine would have five marks after four frames. The check is a bound
    // because the count depends on which routine is resumed first in a frame.
    EXPECT_LE(runner.marks.size(), 3u);
}

TEST_F(RoutineTest, InvokeCallsAfterTheDelay) {
    int calls = 0;
    runner.Invoke([&] { ++calls; }, 2.0f);
    ctx.Seconds(1.99);
    EXPECT_EQ(calls, 0);
    ctx.Frames(1);
    EXPECT_EQ(calls, 1);
    // Three more seconds, longer than the delay, show that the call is made once and does not
    // repeat.
    ctx.Seconds(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
    auto routine = [&]() -> Routine {
        co_await engine::WaitRealtime(0.5f);
        runner.marks.push_back(9);
    };
    runner.StartRoutine(routine());
    // With game time at a standstill, 30 frames of 1/60 s still make up the half second of real
    // time.
    engine::Time::SetTimeScale(0.0f);
    ctx.Frames(30);
    EXPECT_EQ(runner.marks, std::vector<int>{9});
}

TEST_F(RoutineTest, DestroyedRoutineFramesFreeTheirLocals) {
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> watch = token;
    // The token is a parameter and not a capture because parameters are moved into the coroutine's
    // frame and live exactly as long as it does.
    auto holder = [](std::shared_ptr<int> held) -> Routine {
        for (;;) co_await engine::NextFrame();
        (void)held;
    };
    // Moving the token leaves the routine's frame as its only owner, so the watch can expire only
    // when that frame is freed.
    runner.StartRoutine(holder(std::move(token)));
    engine::Destroy(runner.GetEntity());
    ctx.Frames(1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
