/*
 * Pins down how raw feeds from the window become the input a game reads in a frame. Feeds such as
 * key presses, pointer moves and touches gather in an Input, and BeginFrame turns them into a
 * snapshot of held states, edges, axes and touch phases that stands until the next BeginFrame.
 * Most tests therefore feed, begin a frame and then read, and a second frame with nothing fed
 * shows what lasts and what was only momentary. Tilt and Reset are the exceptions, as both show at
 * once. Apart from the last test, which uses the process-wide Input, each works on its own.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s

// Held, went down, went up: one frame's view of a key.
struct Edges {
    // The three are independent: a key tapped between two frames went down and up without being
    // held at either, which reads {false, true, true}.
    bool held, down, up;
    // Comparing all three flags at once lets one EXPECT_EQ check a whole frame, and the operator
    // below makes a failure readable.
    friend bool operator==(const Edges&, const Edges&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Edges& e) {
        return out << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
    }
};

// This reads the snapshot, so feeds made since the last BeginFrame do not show in it.
Edges KeyEdges(const Input& input, KeyCode key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

Edges PointerEdges(const Input& input, int button) {
    return {input.GetPointerButton(button), input.GetPointerButtonDown(button),
            input.GetPointerButtonUp(button)};
}

TEST(InputKeys, PressHoldReleaseOverFrames) {
    Input input;
    input.PressKey(KeyCode::Q);
    EXPECT_EQ(KeyEdges(input, KeyCode::Q), (Edges{false, false, false})) << "nothing shows before the frame";
    input.BeginFrame(kFrame);
    EXPECT_EQ(KeyEdges(input, KeyCode::Q), (Edges{true, true, false}));
    input.BeginFrame(kFrame);
    EXPECT_EQ(KeyEdges(input, KeyCode::Q), (Edges{true, false, false}));
    input.ReleaseKey(KeyCode::Q);
    EXPECT_EQ(KeyEdges(input, KeyCode::Q), (Edges{true, false, false})) << "the frame's snapshot stands";
    input.BeginFrame(kFrame);
    EXPECT_EQ(KeyEdges(input, KeyCode::Q), (Edges{false, false, true}));
    // The up edge lasts for one frame, just as the down edge did.
    input.BeginFrame(kFrame);
    EXPECT_EQ(KeyEdges(input, KeyCode::Q), (Edges{false, false, false}));
    EXPECT_EQ(KeyEdges(input, KeyCode::T), (Edges{false, false, false})) << "other keys untouched";
}

TEST(InputKeys, TwoPressesInTwoFramesGiveTwoDownEdges) {
    // A light toggled by Q flips on each of these frames and nowhere else.
    Input input;
    int toggles = 0;
    // Reads the edge once a frame, as game code would. The four frames see a press, a release, a
    // press and a hold, so only the first and third count.
    const auto frame = [&] {
        input.BeginFrame(kFrame);
        if (input.GetKeyDown(KeyCode::Q)) ++toggles;
    };
    input.PressKey(KeyCode::Q);
    frame();
    input.ReleaseKey(KeyCode::Q);
    frame();
    input.PressKey(KeyCode::Q);
    frame();
    frame();
    EXPECT_EQ(toggles, 2);
}

TEST(InputKeys, TapBetweenTwoFramesIsNotLost) {
    Input input;
    input.PressKey(KeyCode::H);
    input.ReleaseKey(KeyCode::H);
    input.BeginFrame(kFrame);
    // Comparing the held state of two frames would miss this tap, as the key is up in both. The
    // edges have to be noted when the feeds arrive.
    EXPECT_EQ(KeyEdges(input, KeyCode::H), (Edges{false, true, true}));
}

TEST(InputKeys, KeyRepeatIsNotANewPress) {
    Input input;
    input.PressKey(KeyCode::L);
    input.BeginFrame(kFrame);
    input.PressKey(KeyCode::L);  // the platform repeats a held key
    input.BeginFrame(kFrame);
    EXPECT_EQ(KeyEdges(input, KeyCode::L), (Edges{true, false, false}));
}

TEST(InputKeys, UnmappedKeyIsIgnored) {
    Input input;
    input.PressKey(KeyCode::None);
    // Neither value stands for a key that can be held, so feeding it and asking about it must both
    // be harmless.
    input.PressKey(KeyCode::Count);
    input.BeginFrame(kFrame);
    EXPECT_FALSE(input.GetKey(KeyCode::None));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Count));
}

TEST(InputKeys, ReleaseAllGivesUpEdgesForWhatWasHeld) {
    Input input;
    input.PressKey(KeyCode::W);
    input.PressPointerButton(0);
    input.BeginFrame(kFrame);
    // No release of either the key or the button is fed, yet both get their up edge in the next
    // frame, so code waiting for a release still sees one.
    input.ReleaseAll();
    input.BeginFrame(kFrame);
    EXPECT_EQ(KeyEdges(input, KeyCode::W), (Edges{false, false, true}));
    EXPECT_EQ(PointerEdges(input, 0), (Edges{false, false, true}));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::S)) << "keys not held get no up edge";
}

TEST(InputPointer, ButtonsHaveTheSameEdgesAsKeys) {
    Input input;
    input.PressPointerButton(1);
    input.BeginFrame(kFrame);
    EXPECT_EQ(PointerEdges(input, 1), (Edges{true, true, false}));
    EXPECT_EQ(PointerEdges(input, 0), (Edges{false, false, false}));
    input.ReleasePointerButton(1);
    input.BeginFrame(kFrame);
    EXPECT_EQ(PointerEdges(input, 1), (Edges{false, false, true}));
    // Buttons the pointer does not have are never held, whatever is fed.
    input.PressPointerButton(7);
    // Indexes past either end are ignored by the feed and read as not held by the queries.
    input.PressPointerButton(-1);
    input.BeginFrame(kFrame);
    EXPECT_FALSE(input.GetPointerButton(7));
    EXPECT_FALSE(input.GetPointerButtonDown(-1));
}

TEST(InputPointer, MouseAxesAreThisFramesMovementScaled) {
    Input input;
    input.MovePointer({100.0f, 100.0f});  // first position: nothing to move from
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.PointerPosition(), (Vector2{100.0f, 100.0f}));

    input.MovePointer({130.0f, 90.0f});
    // The two moves are (30, -10) and (20, -10), together (50, -20). The axes are a tenth of that,
    // 5 and -2, and the raw axis gives the same value because pointer movement is not eased.
    input.MovePointer({150.0f, 80.0f});  // several moves in one frame add up
    input.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 5.0f);   // 50 pixels right
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2.0f);  // 20 pixels down
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 5.0f);
    EXPECT_EQ(input.PointerDelta(), (Vector2{50.0f, -20.0f}));
    EXPECT_EQ(input.PointerPosition(), (Vector2{150.0f, 80.0f}));

    input.BeginFrame(kFrame);  // a still pointer reads 0 again
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f);
}

TEST(InputPointer, PlatformMeasuredMovementIsUsedAsGiven) {
    Input input;
    // The position gives nothing to measure from, so the movement can only come from the second
    // argument: -30 and 12 pixels become -3 and 1.2.
    input.MovePointer({0.0f, 0.0f}, {-30.0f, 12.0f});  // held against the window's corner
    input.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -3.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 1.2f);
}

TEST(InputAxes, RawKeyAxesFollowTheKeysAtOnce) {
    struct Case {
        KeyCode key;
        const char* axis;
        float value;
    };
    // Space is bound to neither axis and shows that an unrelated key leaves them at 0.
    const Case cases[] = {{KeyCode::D, "Horizontal", 1.0f},    {KeyCode::RightArrow, "Horizontal", 1.0f},
                          {KeyCode::A, "Horizontal", -1.0f},   {KeyCode::LeftArrow, "Horizontal", -1.0f},
                          {KeyCode::W, "Vertical", 1.0f},      {KeyCode::UpArrow, "Vertical", 1.0f},
                          {KeyCode::S, "Vertical", -1.0f},     {KeyCode::DownArrow, "Vertical", -1.0f},
                          {KeyCode::Space, "Horizontal", 0.0f}};
    for (const Case& c : cases) {
        // A fresh Input for each row keeps the previous row's key from still being held.
        Input input;
        input.PressKey(c.key);
        input.BeginFrame(kFrame);
        EXPECT_EQ(input.GetAxisRaw(c.axis), c.value) << c.axis << " with key " << static_cast<int>(c.key);
    }
}

TEST(InputAxes, OppositeKeysCancel) {
    Input input;
    input.PressKey(KeyCode::A);
    input.PressKey(KeyCode::D);
    input.BeginFrame(kFrame);
    // The two keys add up to 0; the one pressed last does not win.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST(InputAxes, KeyAxesEaseInAndBackToRest) {
    Input input;
    input.PressKey(KeyCode::D);
    // The eased axis moves by 3 times the frame's length: 0.1 s gives 0.3, and 0.2 s more gives
    // 0.9.
    input.BeginFrame(0.1f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-6f);  // 3 units a second
    input.BeginFrame(0.2f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.9f, 1e-6f);
    // Another 0.6 would make 1.5, so the axis stops at 1. The exact comparison holds because the
    // value is clamped.
    input.BeginFrame(0.2f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);

    input.ReleaseKey(KeyCode::D);
    // The way back runs at the same rate, 1 - 0.3 = 0.7, while the raw axis drops to 0 at once.
    input.BeginFrame(0.1f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.7f, 1e-6f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    // A whole second is worth 3 units, far more than the 0.7 left, and the axis must stop at 0
    // without swinging to the other side.
    input.BeginFrame(1.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST(InputAxes, ReversingJumpsThroughZero) {
    Input input;
    input.PressKey(KeyCode::W);
    input.BeginFrame(1.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
    input.ReleaseKey(KeyCode::W);
    input.PressKey(KeyCode::S);
    // Easing on from 1 would leave 0.7 after this frame. The axis starts from 0 instead, so the
    // first frame of the new direction already reads -0.3.
    input.BeginFrame(0.1f);
    EXPECT_NEAR(input.GetAxis("Vertical"), -0.3f, 1e-6f);
}

TEST(InputAxes, StickFeedsTheNamedAxesPastItsDeadZone) {
    Input input;
    input.SetControllerConnected(true);
    // Inside the dead zone the named axis reads 0, while GetControllerAxis still gives the stick's
    // own value. Past the zone the value goes through unscaled, so -0.6 stays -0.6.
    input.SetControllerAxis(ControllerAxis::LeftX, 0.1f);  // a worn stick at rest
    input.SetControllerAxis(ControllerAxis::LeftY, -0.6f);
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetControllerAxis(ControllerAxis::LeftX), 0.1f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -0.6f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), -0.6f);
    // Keys and stick together: the larger wins.
    input.PressKey(KeyCode::W);
    // Larger means larger in size, whatever the sign. The raw key value 1 beats -0.6, but the
    // eased one has only reached 3 / 60 = 0.05, so the stick still decides GetAxis.
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -0.6f) << "the eased keys are still small";
}

TEST(InputAxesDeathTest, UnknownAxisNameIsAProgrammersMistake) {
    Input input;
    // In a build with NDEBUG this macro merely runs the statement and expects no death, so there
    // the call has to return normally.
    EXPECT_DEBUG_DEATH(input.GetAxis("Mouse Z"), "no input axis");
}

TEST(InputController, ButtonsEdgesAndDisconnect) {
    Input input;
    input.SetControllerConnected(true);
    input.PressControllerButton(ControllerButton::A);
    // Triggers are clamped to 0..1 and sticks to -1..1, so 3 becomes 1, -0.5 becomes 0 and -2
    // becomes -1.
    input.SetControllerAxis(ControllerAxis::RightTrigger, 3.0f);
    input.SetControllerAxis(ControllerAxis::LeftTrigger, -0.5f);
    input.SetControllerAxis(ControllerAxis::RightX, -2.0f);
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.ControllerConnected());
    EXPECT_TRUE(input.GetControllerButtonDown(ControllerButton::A));
    EXPECT_TRUE(input.GetControllerButton(ControllerButton::A));
    EXPECT_EQ(input.GetControllerAxis(ControllerAxis::RightTrigger), 1.0f);
    EXPECT_EQ(input.GetControllerAxis(ControllerAxis::LeftTrigger), 0.0f);
    EXPECT_EQ(input.GetControllerAxis(ControllerAxis::RightX), -1.0f);

    // Unplugging lets go of what was held: the button gets an up edge although no release was fed,
    // and the trigger goes back to 0.
    input.SetControllerConnected(false);
    input.BeginFrame(kFrame);
    EXPECT_FALSE(input.ControllerConnected());
    EXPECT_FALSE(input.GetControllerButton(ControllerButton::A));
    EXPECT_TRUE(input.GetControllerButtonUp(ControllerButton::A));
    EXPECT_EQ(input.GetControllerAxis(ControllerAxis::RightTrigger), 0.0f);
}

TEST(InputTouches, ATouchGoesThroughItsPhases) {
    Input input;
    input.TouchDown(7, {10.0f, 20.0f});
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

    // A finger that is down stays in the list without new feeds and is reported as Stationary.
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    input.TouchMove(7, {15.0f, 18.0f});
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the frame before: 15 - 10 and 18 - 20.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{5.0f, -2.0f}));
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{15.0f, 18.0f}));

    input.TouchUp(7, {15.0f, 18.0f});
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    // A lifted finger is listed for the one frame that reports Ended, then dropped.
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTouches, QuickTapShowsBeganThenEnded) {
    Input input;
    input.TouchDown(1, {5.0f, 5.0f});
    input.TouchUp(1, {5.0f, 5.0f});
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // A touch has a single phase a frame, so the lift is held back until Began has been seen. A
    // tapped key differs: it shows both edges in the same frame.
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame(kFrame);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTouches, FingersAreTrackedApartAndUnknownOnesIgnored) {
    Input input;
    input.TouchDown(1, {0.0f, 0.0f});
    input.TouchDown(2, {100.0f, 0.0f});
    // A move or lift for a finger that never went down must not create a touch.
    input.TouchMove(3, {1.0f, 1.0f});  // never went down
    input.TouchUp(4, {1.0f, 1.0f});
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.TouchCount(), 2);
    input.TouchMove(2, {110.0f, 0.0f});
    input.TouchCancel(1);
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    // The cancelled finger was listed for one more frame and is now gone, which moves finger 2
    // from index 1 to index 0. A finger has to be followed by its fingerId, not by its index.
    input.BeginFrame(kFrame);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputTilt, RestsUprightUntilFed) {
    Input input;
    EXPECT_EQ(input.Acceleration(), (Vector3{0.0f, -1.0f, 0.0f}));
    // Tilt is read back without a BeginFrame, unlike keys and touches.
    input.SetAcceleration({0.5f, -0.8f, 0.0f});
    EXPECT_EQ(input.Acceleration(), (Vector3{0.5f, -0.8f, 0.0f}));
}

// Whether the frame after a feed, and the one after that with nothing fed, count as the player's.
TEST(InputActivity, WhatCountsAsThePlayerAtTheControls) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas captures anything.
        void (*feed)(Input&);
        bool activeNext;   // the frame after the feed
        bool activeAfter;  // a further frame with nothing fed
    };
    // What is held, such as a key, a finger or a pushed stick, counts in every frame it lasts. A
    // tap, a pointer movement or a controller being plugged in counts only in the frame after it.
    // Tilt, a stick inside its dead zone and a pointer reported without movement do not count, as
    // they can arrive with nobody at the controls.
    const Case cases[] = {
        {"a key tapped", [](Input& i) { i.PressKey(KeyCode::Space); i.ReleaseKey(KeyCode::Space); }, true, false},
        {"a key held", [](Input& i) { i.PressKey(KeyCode::W); }, true, true},
        {"the pointer moved", [](Input& i) { i.MovePointer({10.0f, 10.0f}, {3.0f, 0.0f}); }, true, false},
        {"the pointer reported where it stands", [](Input& i) { i.MovePointer({10.0f, 10.0f}, {}); }, false,
         false},
        {"a click", [](Input& i) { i.PressPointerButton(0); i.ReleasePointerButton(0); }, true, false},
        {"a pointer button held", [](Input& i) { i.PressPointerButton(0); }, true, true},
        {"a finger down", [](Input& i) { i.TouchDown(1, {5.0f, 5.0f}); }, true, true},
        {"a controller button held", [](Input& i) { i.PressControllerButton(ControllerButton::A); }, true,
         true},
        {"a stick pushed over", [](Input& i) { i.SetControllerAxis(ControllerAxis::RightX, 0.8f); }, true, true},
        {"a stick resting off centre",
         [](Input& i) { i.SetControllerAxis(ControllerAxis::LeftY, Input::kStickDeadZone / 2.0f); }, false,
         false},
        {"a controller plugged in", [](Input& i) { i.SetControllerConnected(true); }, true, false},
        {"the device's tilt", [](Input& i) { i.SetAcceleration({0.1f, -0.9f, 0.0f}); }, false, false},
        {"the window lost focus", [](Input& i) { i.ReleaseAll(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        // A frame with nothing fed comes first, to show that a new Input does not start out as
        // active.
        input.BeginFrame(kFrame);
        EXPECT_FALSE(input.PlayerActive());
        c.feed(input);
        input.BeginFrame(kFrame);
        EXPECT_EQ(input.PlayerActive(), c.activeNext);
        input.BeginFrame(kFrame);
        EXPECT_EQ(input.PlayerActive(), c.activeAfter);
    }
}

TEST(InputCurrent, IsOneProcessWideInputThatResetClears) {
    // This object outlives the test, so the Reset further down also keeps these feeds from
    // reaching later users of it.
    Input& current = Input::Current();
    EXPECT_EQ(&current, &Input::Current());
    current.PressKey(KeyCode::Escape);
    current.MovePointer({5.0f, 5.0f});
    current.SetControllerConnected(true);
    current.SetAcceleration({1.0f, 0.0f, 0.0f});
    current.TouchDown(1, {1.0f, 1.0f});
    current.BeginFrame(kFrame);
    ASSERT_TRUE(Input::Current().GetKey(KeyCode::Escape));

    Input::Current().Reset();
    // These are read before another BeginFrame, so Reset has to clear the current snapshot and not
    // just the waiting feeds.
    EXPECT_FALSE(current.GetKey(KeyCode::Escape));
    EXPECT_EQ(current.PointerPosition(), (Vector2{0.0f, 0.0f}));
    EXPECT_FALSE(current.ControllerConnected());
    EXPECT_EQ(current.Acceleration(), Input::kRestingAcceleration);
    EXPECT_EQ(current.TouchCount(), 0);
    // A frame after the reset shows that nothing fed before it was left waiting.
    current.BeginFrame(kFrame);
    EXPECT_FALSE(current.GetKeyUp(KeyCode::Escape)) << "a reset is a fresh start, not a release";
    EXPECT_EQ(current.TouchCount(), 0);
}

}  // namespace
}  // namespace engine
