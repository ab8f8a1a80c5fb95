// The map's animated props move as the game's triggers and parameters ask.

#include "game/scenes/world/MapModels.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/math/Colors.h"
#include "engine/math/Rotation.h"
#include "game/scenes/world/MapAssets.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Vector3;

// Deriving from the scene context lets test bodies call Scene(), Seconds() and Frames() directly.
// GoogleTest makes a new fixture for each test, so each starts with its own scene.
class MapModelsTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    std::shared_ptr<engine::Material> paint = engine::Material::Colored("Paint", engine::kColorWhite);

    // How far the arm is raised, in degrees from lying across the lanes.
    static float ArmAngle(engine::Entity& barrier) {
        // Depends on the barrier having a child named "Arm" whose unturned local rotation is the
        // lowered pose; 0 means closed to traffic.
        return engine::Angle(barrier.GetTransform().Find("Arm")->LocalRotation(),
                             engine::kQuaternionIdentity);
    }
};

TEST_F(MapModelsTest, TheTollBarrierRisesOnOpenAndStaysUp) {
    engine::Entity& barrier = game::MapModels::MakeBarrier(
        Scene(), nullptr, "Barrier", 6.0f, false, game::MapModels::TollBarrierController(), paint, paint);
    auto& animator = *barrier.GetComponent<engine::Animator>();
    // Time passes before the trigger so that an arm rising by itself would be noticed.
    Seconds(1.0);
    EXPECT_NEAR(ArmAngle(barrier), 0.0f, 0.5f);
    animator.SetTrigger("Open");
    Seconds(2.0);
    EXPECT_NEAR(ArmAngle(barrier), game::MapModels::kArmRaisedDegrees, 0.5f);
    animator.SetTrigger("Open");  // a second payment changes nothing
    Seconds(2.0);
    // The angle alone would not show whether the animator had moved on to another state with the
    // arm up.
    EXPECT_TRUE(animator.IsInState("Open"));
    EXPECT_NEAR(ArmAngle(barrier), game::MapModels::kArmRaisedDegrees, 0.5f);
}

// The opposite of the toll barrier: this one rests raised and has to be told to close. Each wait
// must outlast the arm's movement, or the angle is read halfway.
TEST_F(MapModelsTest, ACrossingBarrierLowersOnCloseAndRisesOnOpen) {
    engine::Entity& barrier = game::MapModels::MakeBarrier(
        Scene(), nullptr, "Barrier", 4.0f, true, game::MapModels::CrossingBarrierController(), paint, paint);
    auto& animator = *barrier.GetComponent<engine::Animator>();
    Seconds(0.5);
    EXPECT_NEAR(ArmAngle(barrier), game::MapModels::kArmRaisedDegrees, 0.5f)
        << "raised while the line is clear";
    animator.SetTrigger("Close");
    Seconds(3.5);
    EXPECT_NEAR(ArmAngle(barrier), 0.0f, 0.5f);
    animator.SetTrigger("Close");  // each wagon's contact repeats it
    Seconds(0.5);
    EXPECT_NEAR(ArmAngle(barrier), 0.0f, 0.5f);
    animator.SetTrigger("Open");
    Seconds(3.5);
    EXPECT_NEAR(ArmAngle(barrier), game::MapModels::kArmRaisedDegrees, 0.5f);
}

TEST_F(MapModelsTest, SignalLampsFlashInTurnWhileClosedAndShineWhenClear) {
    engine::Entity& signal = game::MapModels::MakeSignal(Scene(), nullptr, "Signal", paint, paint);
    auto& animator = *signal.GetComponent<engine::Animator>();
    engine::Entity& a = signal.GetTransform().Find("LampA")->GetEntity();
    engine::Entity& b = signal.GetTransform().Find("LampB")->GetEntity();
    Frames(2);
    EXPECT_TRUE(a.ActiveSelf() && b.ActiveSelf());
    animator.SetTrigger("Close");
    // Frames in which just one lamp, or both, are lit. Frames with neither are not counted, but
    // the limits below bound them: at least 41 + 41 of the 120 are taken, leaving at most 38.
    int onlyA = 0, onlyB = 0, both = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        onlyA += a.ActiveSelf() && !b.ActiveSelf();
        onlyB += b.ActiveSelf() && !a.ActiveSelf();
        both += a.ActiveSelf() && b.ActiveSelf();
    }
    EXPECT_GT(onlyA, 40);
    EXPECT_GT(onlyB, 40);
    // Counting starts with the first frame after the trigger, so the steady light must end within
    // that frame.
    EXPECT_EQ(both, 0);
    animator.SetTrigger("Open");
    Frames(3);
    EXPECT_TRUE(a.ActiveSelf() && b.ActiveSelf());
}

struct PoseCase {
    int playerState;
    const char* state;
    float hipHeight;  // m above the walker's origin
};

void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << "PlayerState " << c.playerState;
}

// Takes the parameter through WithParamInterface because MapModelsTest is already a
// ::testing::Test; TestWithParam would bring in that base a second time.
class PassengerPose : public MapModelsTest, public ::testing::WithParamInterface<PoseCase> {};

// Seated, the hips drop to the origin, which the game puts on the car's seat.
TEST_P(PassengerPose, PlayerStatePosesTheWalker) {
    engine::Entity& walker = game::MapModels::MakePassenger(Scene(), nullptr, "Passenger", paint, paint);
    auto& animator = *walker.GetComponent<engine::Animator>();
    animator.SetInteger(game::MapModels::kPlayerState, GetParam().playerState);
    Seconds(1.0);
    EXPECT_TRUE(animator.IsInState(GetParam().state)) << animator.CurrentStateName();
    // The hip height is read from the left leg's local position, as the leg hangs from the hip.
    EXPECT_NEAR(walker.GetTransform().Find("LegL")->LocalPosition().y, GetParam().hipHeight, 0.01f);
}

// Standing and walking share one hip height, so only the state's name tells those two cases apart.
INSTANTIATE_TEST_SUITE_P(States, PassengerPose,
                         ::testing::Values(PoseCase{0, "Stand", 0.85f}, PoseCase{1, "Walk", 0.85f},
                                           PoseCase{2, "Sit", 0.0f}));

TEST_F(MapModelsTest, AWalkingPassengerSwingsItsLegs) {
    engine::Entity& walker = game::MapModels::MakePassenger(Scene(), nullptr, "Passenger", paint, paint);
    walker.GetComponent<engine::Animator>()->SetInteger(game::MapModels::kPlayerState, 1);
    // The widest angle over 60 frames is kept, because a swinging leg passes through the upright
    // and a single frame could catch it there.
    float widest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        widest = std::max(widest, engine::Angle(walker.GetTransform().Find("LegL")->LocalRotation(),
                                                engine::kQuaternionIdentity));
    }
    EXPECT_GT(widest, 20.0f);
}

}  // namespace
