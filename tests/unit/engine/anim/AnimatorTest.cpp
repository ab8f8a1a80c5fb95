/*
 * Checks the animator, a state machine that picks a clip from parameters and writes the clip's
 * tracks to child entities found by path. A controller table lists parameters, states and
 * transitions; tests set parameters, advance the scene context's clock, then read the state's name
 * and the children's transforms or active flags. Parameters take effect in an update, so at least
 * one frame must pass before a result is read. The tables model a barrier, a passenger and a
 * signal, and the last tests feed in malformed tables that must be refused.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "tests/support/SceneTestContext.h"

namespace engine {
namespace {

using safar::testing::SceneTestContext;

constexpr float kClosedAngle = 0.0f;  // degrees about the arm's forward axis
constexpr float kOpenAngle = 80.0f;
constexpr float kSwingSeconds = 1.5f;

// The barrier arm of a toll booth or a crossing: "Open" raises it over kSwingSeconds, "Close" lowers it.
AnimatorController BarrierController() {
    // Either trigger has a transition from one state only, so "Open" does nothing to a barrier
    // that is already open. Both clips name just a target angle and a duration, and neither loops,
    // so the arm rests at its target.
    AnimatorController c;
    c.parameters = {{"Open", AnimatorParameterType::Trigger}, {"Close", AnimatorParameterType::Trigger}};
    c.states = {
        {"Closed",
         {kSwingSeconds, false, {AnimationTrack::RotateTo("Arm", Euler(0, 0, kClosedAngle), kSwingSeconds)}}},
        {"Opened",
         {kSwingSeconds, false, {AnimationTrack::RotateTo("Arm", Euler(0, 0, kOpenAngle), kSwingSeconds)}}},
    };
    c.transitions = {{"Closed", "Opened", {{AnimatorConditionMode::If, "Open"}}},
                     {"Opened", "Closed", {{AnimatorConditionMode::If, "Close"}}}};
    return c;
}

class BarrierTest : public ::testing::Test {
protected:
    // The arm is made before the animator is added, so the "Arm" path has a child to find. The
    // members must keep their order below: the context first, then the booth, then what hangs on
    // it.
    BarrierTest()
        : arm(ctx.Make("Arm", &booth)), animator(booth.AddComponent<Animator>(BarrierController())) {}

    // The angle from the identity rotation has no sign, so it shows how far the arm is raised but
    // not to which side.
    float ArmAngle() const { return Angle(kQuaternionIdentity, arm.GetTransform().LocalRotation()); }

    SceneTestContext ctx;
    Entity& booth = ctx.Make("Booth");
    Entity& arm;
    Animator& animator;
    // Parameters can be reached by this hash or by name; the tests mix the two on purpose.
    const int open = Animator::StringToHash("Open");
    const int close = Animator::StringToHash("Close");
};

TEST_F(BarrierTest, OpenRaisesTheArmOverTheSwingTimeAndItStaysUp) {
    ctx.Seconds(1.0);
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    EXPECT_NEAR(ArmAngle(), kClosedAngle, 1e-3f);

    animator.SetTrigger(open);
    // One frame lets the update see the trigger and enter "Opened". The swing is timed from there.
    ctx.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Opened");
    ctx.Seconds(kSwingSeconds / 2);
    // The arm turns 80 / 1.5 = 53 degrees a second, so one degree of tolerance is worth about
    // 0.019 s, roughly a frame at 60 Hz.
    EXPECT_NEAR(ArmAngle(), kOpenAngle / 2, 1.0f) << "half way through the swing";
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 0.02f);
    ctx.Seconds(kSwingSeconds / 2);
    EXPECT_NEAR(ArmAngle(), kOpenAngle, 1e-2f);
    ctx.Seconds(10.0);
    EXPECT_NEAR(ArmAngle(), kOpenAngle, 1e-2f) << "nothing lowers a paid barrier";
    EXPECT_EQ(animator.CurrentStateName(), "Opened");
    EXPECT_GE(animator.NormalizedTime(), 1.0f);
}

TEST_F(BarrierTest, CloseLowersItAgain) {
    animator.SetTrigger(open);
    // Longer than the 1.5 s swing, so the arm is fully up before it is told to close.
    ctx.Seconds(2.0);
    animator.SetTrigger("Close");
    ctx.Seconds(2.0);
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    EXPECT_NEAR(ArmAngle(), kClosedAngle, 1e-2f);
}

TEST_F(BarrierTest, AStrayTriggerIsDroppedAndCannotReopenLater) {
    // Two tagged colliders of one train each ask the open crossing to open; after it closes, the
    // second request must not raise the arm in front of the next train.
    animator.SetTrigger(open);
    ctx.Seconds(2.0);
    animator.SetTrigger(open);
    ctx.Frames(1);
    // GetBool on a trigger tells whether it is still pending. An update clears it even when no
    // transition from the current state wanted it.
    EXPECT_FALSE(animator.GetBool(open));
    animator.SetTrigger(close);
    ctx.Seconds(3.0);
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    EXPECT_NEAR(ArmAngle(), kClosedAngle, 1e-2f);
}

TEST_F(BarrierTest, ResetTriggerBeforeTheUpdateCancelsIt) {
    animator.SetTrigger(open);
    EXPECT_TRUE(animator.GetBool("Open"));
    // Works only because no frame has run since SetTrigger; after an update the transition would
    // already have been taken.
    animator.ResetTrigger("Open");
    ctx.Seconds(1.0);
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
}

TEST_F(BarrierTest, APausedGameHoldsTheArmMidSwing) {
    animator.SetTrigger(open);
    ctx.Seconds(kSwingSeconds / 2);
    const float held = ArmAngle();
    // The time scale is shared by the whole process, so it is put back to 1 below, both to finish
    // the swing and for tests that follow.
    Time::SetTimeScale(0.0f);
    ctx.Seconds(3.0);
    EXPECT_FLOAT_EQ(ArmAngle(), held);
    Time::SetTimeScale(1.0f);
    // Half a swing remains, so a full swing's time is more than enough.
    ctx.Seconds(kSwingSeconds);
    EXPECT_NEAR(ArmAngle(), kOpenAngle, 1e-2f);
}

TEST_F(BarrierTest, PlayJumpsToAStateWithoutATransition) {
    EXPECT_TRUE(animator.Play("Opened"));
    ctx.Seconds(kSwingSeconds + 0.1);
    EXPECT_NEAR(ArmAngle(), kOpenAngle, 1e-2f);
    // An unknown state is reported by the return value and leaves the playing state alone.
    EXPECT_FALSE(animator.Play("Broken"));
    EXPECT_EQ(animator.CurrentStateName(), "Opened");
}

TEST(AnimatorHash, IsThirtyTwoBitFnv1aAndStable) {
    // Published FNV-1a test vectors, read as signed 32-bit values.
    static_assert(Animator::StringToHash("") == static_cast<int>(0x811c9dc5u));
    // The vectors have their top bit set, so they read as negative ints. A key may therefore be
    // any int, and a negative one is no sign of failure.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
    const std::string name = "PlayerState";
    EXPECT_EQ(Animator::StringToHash(name), Animator::StringToHash("PlayerState"));
    EXPECT_NE(Animator::StringToHash("Open"), Animator::StringToHash("Close"));
}

TEST(AnimatorParameters, NameAndKeyReachTheSameValueAndUnsetOnesReadZero) {
    SceneTestContext ctx;
    // No controller is given, so these parameters are declared nowhere. Setting one is enough to
    // store it.
    Animator& animator = ctx.Make("Passenger").AddComponent<Animator>();
    const int playerState = Animator::StringToHash("PlayerState");
    animator.SetInteger(playerState, 2);
    EXPECT_EQ(animator.GetInteger("PlayerState"), 2);
    animator.SetFloat("Speed", 1.5f);
    EXPECT_EQ(animator.GetFloat(Animator::StringToHash("Speed")), 1.5f);
    animator.SetBool("Seated", true);
    EXPECT_TRUE(animator.GetBool("Seated"));
    EXPECT_EQ(animator.GetInteger("Nothing"), 0);
    EXPECT_FALSE(animator.GetBool("Nothing"));
    EXPECT_EQ(animator.GetInteger("Speed"), 0) << "a float read as an int";
    ctx.Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "") << "no table, nothing to play";
    EXPECT_EQ(animator.GetInteger(playerState), 2) << "an integer outlives updates, unlike a trigger";
}

// A passenger: "PlayerState" 0 stands, 1 walks (a looping bob of the body), 2 sits; "Fidget" above 2
// and "Lying" below 0 show the other comparisons.
AnimatorController PassengerController() {
    AnimationClip walk{0.5f, true, {}};
    AnimationTrack bob;
    bob.path = "Body";
    // The body rises 0.1 over the first quarter second and is back down at 0.5, where the loop
    // starts again without a jump because the first and last keys are equal.
    bob.positionKeys = {{0.0f, {0, 0, 0}}, {0.25f, {0, 0.1f, 0}}, {0.5f, {0, 0, 0}}};
    walk.tracks.push_back(bob);
    AnimatorController c;
    c.parameters = {{"PlayerState", AnimatorParameterType::Int}};
    c.states = {{"Idle", {0.2f, false, {AnimationTrack::MoveTo("Body", {0, 0, 0}, 0.2f)}}},
                {"Walk", walk},
                {"Sit", {0.2f, false, {AnimationTrack::MoveTo("Body", {0, -0.4f, 0}, 0.2f)}}},
                {"Fidget", {}},
                {"Lying", {}}};
    const auto when = [](AnimatorConditionMode mode, float value, std::string to) {
        // The empty source name means "from any state", so one transition per target covers every
        // pose.
        return AnimatorTransition{"", std::move(to), {{mode, "PlayerState", value}}};
    };
    c.transitions = {
        when(AnimatorConditionMode::Equals, 0, "Idle"), when(AnimatorConditionMode::Equals, 1, "Walk"),
        when(AnimatorConditionMode::Equals, 2, "Sit"), when(AnimatorConditionMode::Greater, 2, "Fidget"),
        when(AnimatorConditionMode::Less, 0, "Lying")};
    return c;
}

struct StateCase {
    int playerState;
    const char* state;
};
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << "PlayerState " << c.playerState << " -> " << c.state;
}

class PassengerStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(PassengerStates, IntegerChoosesTheState) {
    SceneTestContext ctx;
    Entity& passenger = ctx.Make("Passenger");
    ctx.Make("Body", &passenger);
    Animator& animator = passenger.AddComponent<Animator>(PassengerController());
    // From each of the other poses, so every transition is taken from a state that is not its own.
    for (const int from : {0, 1, 2, 5, -1}) {
        if (from == GetParam().playerState) continue;
        animator.SetInteger("PlayerState", from);
        // Two frames bring the passenger into the starting pose; after the real value is set, a
        // single frame has to be enough.
        ctx.Frames(2);
        animator.SetInteger("PlayerState", GetParam().playerState);
        ctx.Frames(1);
        EXPECT_EQ(animator.CurrentStateName(), GetParam().state) << "from " << from;
    }
}

INSTANTIATE_TEST_SUITE_P(Animator, PassengerStates,
                         ::testing::Values(StateCase{0, "Idle"}, StateCase{1, "Walk"}, StateCase{2, "Sit"},
                                           StateCase{3, "Fidget"}, StateCase{7, "Fidget"},
                                           StateCase{-4, "Lying"}));

TEST(PassengerAnimation, WalkLoopsAndHoldingTheValueDoesNotRestartIt) {
    SceneTestContext ctx;
    Entity& passenger = ctx.Make("Passenger");
    Transform& body = ctx.Make("Body", &passenger).GetTransform();
    Animator& animator = passenger.AddComponent<Animator>(PassengerController());
    animator.SetInteger("PlayerState", 1);
    // The walk loops every 0.5 s, so 0.75 s is 0.25 s into the second loop, where the key puts the
    // body at 0.1.
    ctx.Seconds(0.75);  // one and a half steps: the top of the second bob
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_NEAR(animator.StateTime(), 0.75f, 1e-3f) << "the state was not re-entered while the value held";
    EXPECT_NEAR(body.LocalPosition().y, 0.1f, 1e-3f);
    ctx.Seconds(0.25);
    EXPECT_NEAR(body.LocalPosition().y, 0.0f, 1e-3f);
    // Normalized time counts finished loops instead of wrapping: 1.0 s / 0.5 s = 2.
    EXPECT_NEAR(animator.NormalizedTime(), 2.0f, 0.01f);

    animator.SetInteger("PlayerState", 2);
    ctx.Seconds(0.5);
    EXPECT_NEAR(body.LocalPosition().y, -0.4f, 1e-3f);
}

TEST(SignalAnimation, LampsFlashInTurnWhileClosedAndGoDarkWhenOpen) {
    // A crossing signal: two lamps that alternate every half second while a train passes.
    AnimationTrack left{"Left", {}, {}, {{0.0f, true}, {0.5f, false}}};
    AnimationTrack right{"Right", {}, {}, {{0.0f, false}, {0.5f, true}}};
    AnimationTrack leftOff{"Left", {}, {}, {{0.0f, false}}};
    AnimationTrack rightOff{"Right", {}, {}, {{0.0f, false}}};
    AnimatorController c;
    c.parameters = {{"Open", AnimatorParameterType::Trigger}, {"Close", AnimatorParameterType::Trigger}};
    // "Dark" comes first and no default is named, so the animator starts there. Its clip has no
    // length, yet its keys at time 0 are still applied, which turns both lamps off.
    c.states = {{"Dark", {0.0f, false, {leftOff, rightOff}}}, {"Flashing", {1.0f, true, {left, right}}}};
    c.transitions = {{"", "Flashing", {{AnimatorConditionMode::If, "Close"}}},
                     {"", "Dark", {{AnimatorConditionMode::If, "Open"}}}};

    SceneTestContext ctx;
    Entity& signal = ctx.Make("Signal");
    Entity& l = ctx.Make("Left", &signal);
    Entity& r = ctx.Make("Right", &signal);
    Animator& animator = signal.AddComponent<Animator>(c);
    ctx.Frames(1);
    EXPECT_FALSE(l.ActiveSelf());
    EXPECT_FALSE(r.ActiveSelf());

    animator.SetTrigger("Close");
    ctx.Frames(1);
    // Samples fall in the middle of each half second, away from the switching points: 0.25 s left,
    // 0.75 s right, then 1.25 s, which wraps to 0.25 s and lights the left lamp again.
    ctx.Seconds(0.25);
    EXPECT_TRUE(l.ActiveSelf());
    EXPECT_FALSE(r.ActiveSelf());
    ctx.Seconds(0.5);
    EXPECT_FALSE(l.ActiveSelf());
    EXPECT_TRUE(r.ActiveSelf());
    ctx.Seconds(0.5);
    EXPECT_TRUE(l.ActiveSelf()) << "the second cycle";

    animator.SetTrigger("Open");
    ctx.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Dark");
    EXPECT_FALSE(l.ActiveSelf());
    EXPECT_FALSE(r.ActiveSelf());
}

TEST(AnimatorTransitions, ExitTimeChainsIntoTheNextState) {
    AnimatorController c;
    c.parameters = {{"Go", AnimatorParameterType::Trigger}};
    c.states = {{"Rest", {}}, {"Swing", {1.0f, false, {}}}, {"Done", {}}};
    // The trailing 1.0f is an exit time in lengths of the clip. It lets "Swing" leave without a
    // condition once its one second has played: still swinging at 0.5 s, done by 1.1 s.
    c.transitions = {{"Rest", "Swing", {{AnimatorConditionMode::If, "Go"}}}, {"Swing", "Done", {}, 1.0f}};
    SceneTestContext ctx;
    Animator& animator = ctx.Make("Gate").AddComponent<Animator>(c);
    animator.SetTrigger("Go");
    ctx.Seconds(0.5);
    EXPECT_EQ(animator.CurrentStateName(), "Swing");
    ctx.Seconds(0.6);
    EXPECT_EQ(animator.CurrentStateName(), "Done");
}

TEST(AnimatorTargets, AMissingChildIsLoggedAndSkipped) {
    SceneTestContext ctx;
    Entity& booth = ctx.Make("Booth");
    // The booth has no "Arm" child here. The state machine must still run its course, and the log
    // names the entity, the path and the state.
    Animator& animator = booth.AddComponent<Animator>(BarrierController());
    animator.SetTrigger("Open");
    ctx.Seconds(2.0);
    EXPECT_EQ(animator.CurrentStateName(), "Opened");
    EXPECT_TRUE(Log::Contains("Animator on \"Booth\" finds no \"Arm\" for state \"Opened\""));
}

TEST(AnimatorTargets, NestedPathsReachGrandchildren) {
    AnimatorController c;
    // A slash steps down one level of children. As the only state it is also the starting one, so
    // it plays without a trigger.
    c.states = {{"Up", {1.0f, false, {AnimationTrack::MoveTo("Post/Arm", {0, 2, 0}, 1.0f)}}}};
    SceneTestContext ctx;
    Entity& booth = ctx.Make("Booth");
    // The inner Make runs first, so "Post" exists under the booth before "Arm" is hung on it.
    Entity& arm = ctx.Make("Arm", &ctx.Make("Post", &booth));
    booth.AddComponent<Animator>(c);
    ctx.Seconds(1.1);
    EXPECT_NEAR(arm.GetTransform().LocalPosition().y, 2.0f, 1e-4f);
}

struct BadTable {
    const char* what;
    AnimatorController controller;
};
void PrintTo(const BadTable& c, std::ostream* out) {
    *out << c.what;
}

// A small valid table apart from the transitions passed in, so a case built on it has one mistake
// to be refused for.
AnimatorController With(std::vector<AnimatorTransition> transitions) {
    AnimatorController c;
    c.parameters = {{"Open", AnimatorParameterType::Trigger}, {"State", AnimatorParameterType::Int}};
    c.states = {{"A", {}}, {"B", {}}};
    c.transitions = std::move(transitions);
    return c;
}

class AnimatorProblems : public ::testing::TestWithParam<BadTable> {};

TEST_P(AnimatorProblems, AreRefusedAndTheOldTableStays) {
    ASSERT_TRUE(GetParam().controller.Problem().has_value());
    SceneTestContext ctx;
    // Starts from a table known to be valid, so there is something to keep. Its two states and the
    // current state "A" must survive the refused call.
    Animator& animator = ctx.Make("Booth").AddComponent<Animator>(With({}));
    EXPECT_FALSE(animator.SetController(GetParam().controller));
    EXPECT_EQ(animator.Controller().states.size(), 2u);
    EXPECT_EQ(animator.CurrentStateName(), "A");
}

// A transition needs something to wait for: with neither a condition nor an exit time it would be
// taken at once. Equals stays true from update to update, so a state leading to itself on it would
// restart over and over. Conditions must also suit their parameter's type, a looping clip needs a
// length to wrap its time by, and key times must rise.
const BadTable kBadTables[] = {
    {"no states", AnimatorController{}},
    {"unknown target", With({{"A", "C", {{AnimatorConditionMode::If, "Open"}}}})},
    {"unknown source", With({{"C", "A", {{AnimatorConditionMode::If, "Open"}}}})},
    {"nothing to wait for", With({{"A", "B", {}}})},
    {"self on a lasting condition", With({{"A", "A", {{AnimatorConditionMode::Equals, "State", 1}}}})},
    {"number test of a trigger", With({{"A", "B", {{AnimatorConditionMode::Greater, "Open", 1}}}})},
    {"bool test of an int", With({{"A", "B", {{AnimatorConditionMode::If, "State"}}}})},
    {"duplicate state",
     [] {
         AnimatorController c = With({});
         c.states.push_back({"A", {}});
         return c;
     }()},
    {"unknown default",
     [] {
         // Without a default the first state is used, so only a name that is set and matches no
         // state is a mistake.
         AnimatorController c = With({});
         c.defaultState = "Z";
         return c;
     }()},
    {"loop of no length",
     [] {
         AnimatorController c = With({});
         c.states[0].clip = {0.0f, true, {}};
         return c;
     }()},
    {"keys out of order",
     [] {
         AnimatorController c = With({});
         AnimationTrack t{"Arm", {{1.0f, {}}, {0.5f, {}}}, {}, {}};
         c.states[0].clip = {1.0f, false, {t}};
         return c;
     }()},
};

INSTANTIATE_TEST_SUITE_P(Animator, AnimatorProblems, ::testing::ValuesIn(kBadTables));

TEST(AnimatorProblems, AWellFormedTableHasNone) {
    // The counterpart to the refusals: a check that rejected everything would fail here. The last
    // table differs from the refused self-transition only in waiting for a trigger, which is used
    // up when taken and so restarts the state once.
    EXPECT_EQ(BarrierController().Problem(), std::nullopt);
    EXPECT_EQ(PassengerController().Problem(), std::nullopt);
    EXPECT_EQ(With({{"A", "A", {{AnimatorConditionMode::If, "Open"}}}}).Problem(), std::nullopt)
        << "a trigger may restart its own state";
}

}  // namespace
}  // namespace engine
