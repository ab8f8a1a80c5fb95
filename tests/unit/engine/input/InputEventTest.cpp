// Every feed is reported once, as it came, and the reports fed to a fresh input give the same frames:
// what a recording of the window's input needs to play the run again.

#include "engine/input/InputEvent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

// A window's worth of feeding over three frames, each kind of feed at least once (a repeated finger
// down and a touch up, which move the finger themselves, included).
void FeedLikeAWindow(Input& input, int frame) {
    switch (frame) {
        case 0:
            input.MovePointer({100.0f, 200.0f});
            input.PressPointerButton(0);
            input.PressKey(KeyCode::W);
            input.TouchDown(3, {10.0f, 10.0f});
            input.SetControllerConnected(true);
            input.SetControllerAxis(ControllerAxis::LeftX, 0.75f);
            input.PressControllerButton(ControllerButton::A);
            input.SetAcceleration({0.1f, -0.9f, 0.2f});
            break;
        case 1:
            input.MovePointer({130.0f, 190.0f}, {30.0f, -10.0f});
            input.TouchDown(3, {20.0f, 15.0f});
            input.TouchMove(3, {25.0f, 15.0f});
            input.ReleaseKey(KeyCode::W);
            input.ReleaseControllerButton(ControllerButton::A);
            input.TouchDown(4, {50.0f, 50.0f});
            input.TouchCancel(4);
            break;
        default:
            input.TouchUp(3, {30.0f, 20.0f});
            input.ReleasePointerButton(0);
            input.PressKey(KeyCode::Space);
            input.ReleaseAll();
            break;
    }
}

void ExpectSameFrame(const Input& a, const Input& b) {
    for (KeyCode key : {KeyCode::W, KeyCode::Space}) {
        EXPECT_EQ(a.GetKey(key), b.GetKey(key));
        EXPECT_EQ(a.GetKeyDown(key), b.GetKeyDown(key));
        EXPECT_EQ(a.GetKeyUp(key), b.GetKeyUp(key));
    }
    EXPECT_EQ(a.GetPointerButton(0), b.GetPointerButton(0));
    EXPECT_EQ(a.GetPointerButtonDown(0), b.GetPointerButtonDown(0));
    EXPECT_EQ(a.PointerPosition(), b.PointerPosition());
    EXPECT_EQ(a.PointerDelta(), b.PointerDelta());
    ASSERT_EQ(a.TouchCount(), b.TouchCount());
    for (int i = 0; i < a.TouchCount(); ++i) {
        EXPECT_EQ(a.GetTouch(i).fingerId, b.GetTouch(i).fingerId);
        EXPECT_EQ(a.GetTouch(i).position, b.GetTouch(i).position);
        EXPECT_EQ(a.GetTouch(i).deltaPosition, b.GetTouch(i).deltaPosition);
        EXPECT_EQ(a.GetTouch(i).phase, b.GetTouch(i).phase);
    }
    EXPECT_EQ(a.ControllerConnected(), b.ControllerConnected());
    EXPECT_EQ(a.GetControllerAxis(ControllerAxis::LeftX), b.GetControllerAxis(ControllerAxis::LeftX));
    EXPECT_EQ(a.GetControllerButtonDown(ControllerButton::A), b.GetControllerButtonDown(ControllerButton::A));
    EXPECT_EQ(a.Acceleration(), b.Acceleration());
    EXPECT_EQ(a.GetAxis("Horizontal"), b.GetAxis("Horizontal"));
    EXPECT_EQ(a.GetAxis("Mouse X"), b.GetAxis("Mouse X"));
}

TEST(InputEvent, TheReportedFeedsPlayTheSameFramesOnAFreshInput) {
    Input live, replayed;
    std::vector<std::vector<InputEvent>> frames(3);
    int frame = 0;
    live.SetFeedObserver([&](const InputEvent& event) { frames[std::size_t(frame)].push_back(event); });
    for (frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        FeedLikeAWindow(live, frame);
        live.BeginFrame(1.0f / 60.0f);
        for (const InputEvent& event : frames[std::size_t(frame)]) Feed(replayed, event);
        replayed.BeginFrame(1.0f / 60.0f);
        ExpectSameFrame(live, replayed);
    }
    // One report a feed: the finger's repeated down and its up move it without a second report.
    EXPECT_EQ(frames[0].size(), 8u);
    EXPECT_EQ(frames[1].size(), 7u);
    EXPECT_EQ(frames[2].size(), 4u);
}

TEST(InputEvent, TheObserverOutlivesAReset) {
    Input input;
    int reports = 0;
    input.SetFeedObserver([&](const InputEvent&) { ++reports; });
    input.Reset();
    input.PressKey(KeyCode::A);
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace engine
