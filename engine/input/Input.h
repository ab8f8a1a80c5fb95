#pragma once
// The player's input as one frame sees it: keys, pointer, touches, game controller and tilt.
//
// Two sides use it. Feeders (the desktop program from its window events, tests and driving bots)
// call Press/Release/Move/Touch/Set at any time between frames. Once per frame, before any behaviour
// runs, the engine calls BeginFrame(), which turns everything fed since the last frame into the
// snapshot that the frame's Get queries read: held states, this frame's down and up edges, this
// frame's pointer movement. Game code reads the process-wide Input::Current().
//
// Screen positions are pixels from the bottom-left corner, y up (the desktop program turns its
// window's top-left, y-down coordinates around). On a touch screen the platform also reports the
// first finger as the pointer, so "Mouse X" and "Mouse Y" follow a dragged touch.

#include "engine/input/ButtonStates.h"
#include "engine/input/Controller.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/MathTypes.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class Input {
public:
    // 0 left (primary), 1 right, 2 middle, 3 back, 4 forward.
    static constexpr int kPointerButtons = 5;
    // "Mouse X" and "Mouse Y" are the pointer's movement this frame in pixels times this, as common
    // engines scale them: a drag of 100 pixels reads 10.
    static constexpr float kPointerAxisScale = 0.1f;
    // "Horizontal" and "Vertical" from keys ease toward -1, 0 or 1 at these rates (units per second)
    // and jump to 0 when the direction reverses; GetAxisRaw gives the keys' value without easing.
    static constexpr float kKeyAxisSensitivity = 3.0f;
    static constexpr float kKeyAxisGravity = 3.0f;
    // Stick values closer to rest than this read 0 in the named axes (worn sticks do not centre).
    static constexpr float kStickDeadZone = 0.19f;
    // Tilt of a device at rest, held upright and level, in g: gravity along the screen's down edge.
    static constexpr Vector3 kRestingAcceleration{0.0f, -1.0f, 0.0f};

    // The process-wide input that game code reads and the engine's frame loop advances.
    static Input& Current();

    // Publishes everything fed since the last call as this frame's snapshot. deltaSeconds is the
    // real (unscaled) time since the previous frame; it eases the key axes.
    void BeginFrame(float deltaSeconds);
    // Back to a fresh start: nothing held, no touches, no controller, pointer at (0, 0), at rest. The
    // feed observer stays.
    void Reset();

    // Called with every feed below as it comes (a recording of the run keeps them); empty: none.
    void SetFeedObserver(std::function<void(const InputEvent&)> observer) {
        feedObserver = std::move(observer);
    }

    // Feeding. Out-of-range codes (None, a pointer button past 4) are ignored.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void PressPointerButton(int button);
    void ReleasePointerButton(int button);
    // Moves the pointer to position; the movement is the difference from the last known position
    // (none for the first position ever reported, which has nothing to move from).
    void MovePointer(const Vector2& position);
    // Moves the pointer with the movement the platform measured (it keeps counting at the window's
    // edge, where positions stop).
    void MovePointer(const Vector2& position, const Vector2& delta);
    void TouchDown(int fingerId, const Vector2& position);
    void TouchMove(int fingerId, const Vector2& position);
    void TouchUp(int fingerId, const Vector2& position);
    void TouchCancel(int fingerId);
    // A disconnect releases the controller's buttons and centres its axes.
    void SetControllerConnected(bool connected);
    void SetControllerAxis(ControllerAxis axis, float value);  // clamped to the axis' range
    void PressControllerButton(ControllerButton button);
    void ReleaseControllerButton(ControllerButton button);
    void SetAcceleration(const Vector3& acceleration);  // g
    // The window lost focus: everything held is released (up edges next frame), touches cancelled.
    void ReleaseAll();

    // Queries, all about the current frame.
    bool GetKey(KeyCode key) const;      // held
    bool GetKeyDown(KeyCode key) const;  // went down in this frame
    bool GetKeyUp(KeyCode key) const;    // went up in this frame
    bool GetPointerButton(int button) const;
    bool GetPointerButtonDown(int button) const;
    bool GetPointerButtonUp(int button) const;
    Vector2 PointerPosition() const { return pointerPosition; }
    Vector2 PointerDelta() const { return pointerDelta; }  // pixels this frame

    // "Mouse X", "Mouse Y": the pointer's movement this frame times kPointerAxisScale, right and up
    // positive. "Horizontal" (A/D, left/right arrows; the left stick's x) and "Vertical" (S/W,
    // down/up arrows; the left stick's y) run -1..1; where keys and stick disagree the larger wins.
    // Asking for any other name is a programmer's mistake.
    float GetAxis(std::string_view axisName) const;
    float GetAxisRaw(std::string_view axisName) const;

    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches; }

    bool ControllerConnected() const { return controllerConnected; }
    float GetControllerAxis(ControllerAxis axis) const;  // as fed, no dead zone
    bool GetControllerButton(ControllerButton button) const;
    bool GetControllerButtonDown(ControllerButton button) const;
    bool GetControllerButtonUp(ControllerButton button) const;

    Vector3 Acceleration() const { return acceleration; }

    // The player is at the controls this frame: something was pressed, released, moved or touched
    // since the last frame, or a key, button or finger is held down, or a stick or trigger is off
    // its rest. Tilt does not count: a device lying still keeps reporting it.
    bool PlayerActive() const { return playerActive; }

private:
    enum class NamedAxis { MouseX, MouseY, Horizontal, Vertical };
    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);
    static constexpr std::size_t kControllerAxisCount = static_cast<std::size_t>(ControllerAxis::Count);
    static constexpr std::size_t kControllerButtonCount = static_cast<std::size_t>(ControllerButton::Count);

    // A finger as fed since the last frame.
    struct TouchTrack {
        int fingerId = 0;
        Vector2 position{};
        Vector2 moved{};
        bool began = true;
        bool ended = false;
        bool canceled = false;
    };

    static NamedAxis AxisByName(std::string_view axisName);
    float KeyAxisRaw(NamedAxis axis) const;
    float StickAxis(NamedAxis axis) const;
    TouchTrack* FindLiveTrack(int fingerId);
    void PublishTouches();
    void EaseKeyAxes(float deltaSeconds);
    void Report(const InputEvent& event) const {
        if (feedObserver) feedObserver(event);
    }
    void MoveTrack(TouchTrack& track, const Vector2& position);

    std::function<void(const InputEvent&)> feedObserver;

    ButtonStates<kKeyCount> keys;
    ButtonStates<kPointerButtons> pointerButtons;
    ButtonStates<kControllerButtonCount> controllerButtons;

    Vector2 pointerPosition{};
    Vector2 pointerDelta{};
    Vector2 pendingPointerDelta{};
    bool pointerPositionKnown = false;

    std::vector<TouchTrack> touchTracks;
    std::vector<Touch> touches;

    bool controllerConnected = false;
    float controllerAxes[kControllerAxisCount] = {};

    Vector3 acceleration = kRestingAcceleration;

    bool fedSinceFrame = false;  // a press, release, move or touch since the last snapshot
    bool playerActive = false;   // the published snapshot

    float easedHorizontal = 0.0f;
    float easedVertical = 0.0f;
};

}  // namespace engine
