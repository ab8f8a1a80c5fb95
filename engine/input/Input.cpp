/*
 * Takes in raw input between frames and turns it into the state that a frame queries. The feeding
 * methods report each event to the observer first and then change pending state. BeginFrame
 * publishes that state and clears the pending edges, movement and finished touches. Readers
 * therefore see buttons, touches and pointer movement change at BeginFrame, while pointer
 * position, controller axes, connection and tilt are live as soon as they are fed. The named axes
 * are worked out on each query from held keys, eased key values, the left stick and the pointer's
 * movement.
 */
#include "engine/input/Input.h"

#include "engine/math/Interpolation.h"
#include "engine/math/Scalar.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// The caller checks the key with IsFedKey first, because a bitset's operator[] does not check its
// index.
std::size_t KeyIndex(KeyCode key) {
    return static_cast<std::size_t>(key);
}

bool IsFedKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}

bool IsPointerButton(int button) {
    return button >= 0 && button < Input::kPointerButtons;
}

bool IsControllerButton(ControllerButton button) {
    return button >= ControllerButton::A && button < ControllerButton::Count;
}

bool IsControllerAxis(ControllerAxis axis) {
    return axis >= ControllerAxis::LeftX && axis < ControllerAxis::Count;
}

// On equal magnitudes a wins. The axis queries pass the keys first, so keys at 1 beat a stick at
// -1.
float LargerMagnitude(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// One eased key axis step: toward the keys' direction at the sensitivity, back to rest at the
// gravity, and straight through 0 when the player reverses.
float EaseTowards(float value, float target, float deltaSeconds) {
    if (target == 0.0f) return MoveTowards(value, 0.0f, Input::kKeyAxisGravity * deltaSeconds);
    // Starting again from 0 makes a reversal answer at once: 0.5 with target -1 and a step of 0.1
    // s becomes 0, then -0.3.
    if (value * target < 0.0f) value = 0.0f;
    return MoveTowards(value, target, Input::kKeyAxisSensitivity * deltaSeconds);
}

}  // namespace

Input& Input::Current() {
    static Input current;
    return current;
}

// Keys must be published before EaseKeyAxes, which reads them through GetKey and would otherwise
// ease toward the previous frame's direction. A negative time step counts as 0.
void Input::BeginFrame(float deltaSeconds) {
    keys.Publish();
    pointerButtons.Publish();
    controllerButtons.Publish();
    pointerDelta = pendingPointerDelta;
    pendingPointerDelta = Vector2{};
    PublishTouches();
    EaseKeyAxes(std::max(0.0f, deltaSeconds));
    bool axisOffRest = false;
    for (const float value : controllerAxes) axisOffRest = axisOffRest || std::abs(value) > kStickDeadZone;
    // fedSinceFrame catches a tap pressed and released between two frames, which leaves nothing
    // held. It is cleared only after this read. The touches list still includes fingers that ended
    // in this frame, so lifting a finger counts as activity too.
    playerActive = fedSinceFrame || keys.AnyHeld() || pointerButtons.AnyHeld() || controllerButtons.AnyHeld() ||
                   !touches.empty() || axisOffRest;
    fedSinceFrame = false;
}

void Input::Reset() {
    // The assignment below overwrites every member, so the observer is moved out first and put
    // back afterwards. Reset reports no event of its own.
    std::function<void(const InputEvent&)> observer = std::move(feedObserver);
    *this = Input();
    feedObserver = std::move(observer);
}

// Reporting comes before the range check, so the observer also receives codes that are then
// ignored, and such a feed still marks the player active. The other press and release methods keep
// the same order.
void Input::PressKey(KeyCode key) {
    Report({InputEvent::Kind::KeyDown, int(key)});
    fedSinceFrame = true;
    if (IsFedKey(key)) keys.Press(KeyIndex(key));
}

void Input::ReleaseKey(KeyCode key) {
    Report({InputEvent::Kind::KeyUp, int(key)});
    fedSinceFrame = true;
    if (IsFedKey(key)) keys.Release(KeyIndex(key));
}

void Input::PressPointerButton(int button) {
    Report({InputEvent::Kind::PointerDown, button});
    fedSinceFrame = true;
    if (IsPointerButton(button)) pointerButtons.Press(static_cast<std::size_t>(button));
}

void Input::ReleasePointerButton(int button) {
    Report({InputEvent::Kind::PointerUp, button});
    fedSinceFrame = true;
    if (IsPointerButton(button)) pointerButtons.Release(static_cast<std::size_t>(button));
}

void Input::MovePointer(const Vector2& position) {
    // The other overload does the reporting, so one move gives one event with its movement already
    // worked out: from (100, 50) to (110, 50) it carries (10, 0).
    MovePointer(position, pointerPositionKnown ? position - pointerPosition : Vector2{});
}

void Input::MovePointer(const Vector2& position, const Vector2& delta) {
    // The position is live at once (a click reads where it happened); the movement waits for the
    // next frame's snapshot.
    Report({InputEvent::Kind::PointerMove, 0, position, delta});
    // A move that reports no movement does not count as player activity.
    if (delta != Vector2{}) fedSinceFrame = true;
    pointerPosition = position;
    pointerPositionKnown = true;
    pendingPointerDelta += delta;
}

// Ended and canceled tracks stay in the list until they are published. Skipping them gives a
// finger id that is reused before then a new track beside the old one. The pointer is into
// touchTracks, so adding or publishing tracks can invalidate it.
Input::TouchTrack* Input::FindLiveTrack(int fingerId) {
    for (TouchTrack& track : touchTracks) {
        if (track.fingerId == fingerId && !track.ended && !track.canceled) return &track;
    }
    return nullptr;
}

// Movement adds up over several feeds: from (0, 0) to (5, 0) and back to (3, 0) leaves moved at
// (3, 0).
void Input::MoveTrack(TouchTrack& track, const Vector2& position) {
    track.moved += position - track.position;
    track.position = position;
}

void Input::TouchDown(int fingerId, const Vector2& position) {
    Report({InputEvent::Kind::TouchDown, fingerId, position});
    fedSinceFrame = true;
    if (TouchTrack* track = FindLiveTrack(fingerId)) {
        // A repeated down of a finger already down is a move, not a second finger.
        MoveTrack(*track, position);
        return;
    }
    touchTracks.push_back(TouchTrack{fingerId, position});
}

void Input::TouchMove(int fingerId, const Vector2& position) {
    Report({InputEvent::Kind::TouchMove, fingerId, position});
    if (TouchTrack* track = FindLiveTrack(fingerId)) MoveTrack(*track, position);
}

void Input::TouchUp(int fingerId, const Vector2& position) {
    Report({InputEvent::Kind::TouchUp, fingerId, position});
    TouchTrack* track = FindLiveTrack(fingerId);
    if (track == nullptr) return;
    // The last stretch is added before the track ends, because FindLiveTrack no longer finds it
    // afterwards.
    MoveTrack(*track, position);
    track->ended = true;
}

void Input::TouchCancel(int fingerId) {
    Report({InputEvent::Kind::TouchCancel, fingerId});
    if (TouchTrack* track = FindLiveTrack(fingerId)) track->canceled = true;
}

// Publishes one Touch per track and keeps the tracks that have not finished. A finger put down at
// (10, 10), moved to (15, 10) and lifted before one frame shows Began with a delta of (5, 0), then
// Ended with (0, 0) in the next.
void Input::PublishTouches() {
    touches.clear();
    std::vector<TouchTrack> stillDown;
    for (TouchTrack& track : touchTracks) {
        Touch touch{track.fingerId, track.position, track.moved, TouchPhase::Stationary};
        track.moved = Vector2{};
        bool keep = true;
        if (track.began) {
            // An end fed in the same gap waits for the next frame, so the touch shows Began first.
            touch.phase = TouchPhase::Began;
            track.began = false;
        } else if (track.canceled) {
            // Tested before ended, so a finger lifted and then hit by ReleaseAll in the same gap
            // shows Canceled.
            touch.phase = TouchPhase::Canceled;
            keep = false;
        } else if (track.ended) {
            touch.phase = TouchPhase::Ended;
            keep = false;
        } else if (touch.deltaPosition != Vector2{}) {
            touch.phase = TouchPhase::Moved;
        }
        touches.push_back(touch);
        if (keep) stillDown.push_back(track);
    }
    touchTracks = std::move(stillDown);
}

void Input::SetControllerConnected(bool connected) {
    Report({InputEvent::Kind::ControllerConnected, 0, {}, {}, {}, connected ? 1.0f : 0.0f});
    fedSinceFrame = true;
    controllerConnected = connected;
    if (connected) return;
    // The buttons give their up edges at the next BeginFrame, while the axes below read 0 at once.
    controllerButtons.ReleaseAll();
    std::fill(std::begin(controllerAxes), std::end(controllerAxes), 0.0f);
}

void Input::SetControllerAxis(ControllerAxis axis, float value) {
    Report({InputEvent::Kind::ControllerAxis, int(axis), {}, {}, {}, value});
    // NaN leaves the previous value in place. Axis feeds do not set fedSinceFrame; BeginFrame
    // compares the stored values with the dead zone instead, so slight stick jitter is not taken
    // for play.
    if (!IsControllerAxis(axis) || std::isnan(value)) return;
    const bool trigger = axis == ControllerAxis::LeftTrigger || axis == ControllerAxis::RightTrigger;
    controllerAxes[static_cast<std::size_t>(axis)] = Clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void Input::PressControllerButton(ControllerButton button) {
    Report({InputEvent::Kind::ControllerDown, int(button)});
    fedSinceFrame = true;
    if (IsControllerButton(button)) controllerButtons.Press(static_cast<std::size_t>(button));
}

void Input::ReleaseControllerButton(ControllerButton button) {
    Report({InputEvent::Kind::ControllerUp, int(button)});
    fedSinceFrame = true;
    if (IsControllerButton(button)) controllerButtons.Release(static_cast<std::size_t>(button));
}

void Input::SetAcceleration(const Vector3& value) {
    Report({InputEvent::Kind::Acceleration, 0, {}, {}, value});
    acceleration = value;
}

void Input::ReleaseAll() {
    Report({InputEvent::Kind::ReleaseAll});
    keys.ReleaseAll();
    pointerButtons.ReleaseAll();
    controllerButtons.ReleaseAll();
    // Tracks are marked, not erased, so that each finger still gets a closing Canceled frame.
    for (TouchTrack& track : touchTracks) track.canceled = true;
}

bool Input::GetKey(KeyCode key) const {
    return IsFedKey(key) && keys.Held(KeyIndex(key));
}
bool Input::GetKeyDown(KeyCode key) const {
    return IsFedKey(key) && keys.WentDown(KeyIndex(key));
}
bool Input::GetKeyUp(KeyCode key) const {
    return IsFedKey(key) && keys.WentUp(KeyIndex(key));
}

bool Input::GetPointerButton(int button) const {
    return IsPointerButton(button) && pointerButtons.Held(static_cast<std::size_t>(button));
}
bool Input::GetPointerButtonDown(int button) const {
    return IsPointerButton(button) && pointerButtons.WentDown(static_cast<std::size_t>(button));
}
bool Input::GetPointerButtonUp(int button) const {
    return IsPointerButton(button) && pointerButtons.WentUp(static_cast<std::size_t>(button));
}

// Names must match exactly, including case. Where asserts are compiled out, an unknown name reads
// as "Mouse X".
Input::NamedAxis Input::AxisByName(std::string_view axisName) {
    if (axisName == "Mouse X") return NamedAxis::MouseX;
    if (axisName == "Mouse Y") return NamedAxis::MouseY;
    if (axisName == "Horizontal") return NamedAxis::Horizontal;
    if (axisName == "Vertical") return NamedAxis::Vertical;
    assert(false && "no input axis of that name");
    return NamedAxis::MouseX;
}

// Two keys for one direction count once and opposite keys cancel: D with the right arrow gives 1,
// D with A gives 0.
float Input::KeyAxisRaw(NamedAxis axis) const {
    const auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    if (axis == NamedAxis::Horizontal) {
        return (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) -
               (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
    }
    return (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) -
           (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
}

float Input::StickAxis(NamedAxis axis) const {
    const float value =
        GetControllerAxis(axis == NamedAxis::Horizontal ? ControllerAxis::LeftX : ControllerAxis::LeftY);
    // Values past the dead zone are not rescaled: 0.1 reads 0, but 0.25 reads 0.25.
    return std::fabs(value) < kStickDeadZone ? 0.0f : value;
}

void Input::EaseKeyAxes(float deltaSeconds) {
    easedHorizontal = EaseTowards(easedHorizontal, KeyAxisRaw(NamedAxis::Horizontal), deltaSeconds);
    easedVertical = EaseTowards(easedVertical, KeyAxisRaw(NamedAxis::Vertical), deltaSeconds);
}

float Input::GetAxis(std::string_view axisName) const {
    switch (const NamedAxis axis = AxisByName(axisName)) {
        case NamedAxis::MouseX:
        case NamedAxis::MouseY:
            // Pointer movement has no easing, so both queries give the same value.
            return GetAxisRaw(axisName);
        case NamedAxis::Horizontal:
            return LargerMagnitude(easedHorizontal, StickAxis(axis));
        case NamedAxis::Vertical:
            return LargerMagnitude(easedVertical, StickAxis(axis));
    }
    return 0.0f;
}

float Input::GetAxisRaw(std::string_view axisName) const {
    switch (const NamedAxis axis = AxisByName(axisName)) {
        case NamedAxis::MouseX:
            return pointerDelta.x * kPointerAxisScale;
        case NamedAxis::MouseY:
            return pointerDelta.y * kPointerAxisScale;
        case NamedAxis::Horizontal:
        case NamedAxis::Vertical:
            return LargerMagnitude(KeyAxisRaw(axis), StickAxis(axis));
    }
    return 0.0f;
}

// The reference holds until the next BeginFrame or Reset rebuilds the list. An index is not tied
// to a finger: when the first finger ends, the second moves from index 1 to 0 in the following
// frame.
const Touch& Input::GetTouch(int index) const {
    assert(index >= 0 && index < TouchCount() && "touch index out of range");
    return touches[static_cast<std::size_t>(index)];
}

float Input::GetControllerAxis(ControllerAxis axis) const {
    return IsControllerAxis(axis) ? controllerAxes[static_cast<std::size_t>(axis)] : 0.0f;
}

bool Input::GetControllerButton(ControllerButton button) const {
    return IsControllerButton(button) && controllerButtons.Held(static_cast<std::size_t>(button));
}
bool Input::GetControllerButtonDown(ControllerButton button) const {
    return IsControllerButton(button) && controllerButtons.WentDown(static_cast<std::size_t>(button));
}
bool Input::GetControllerButtonUp(ControllerButton button) const {
    return IsControllerButton(button) && controllerButtons.WentUp(static_cast<std::size_t>(button));
}

}  // namespace engine
