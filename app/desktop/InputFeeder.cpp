/*
 * Takes SDL events one at a time and turns them into calls on the current engine::Input, with
 * window coordinates converted to drawable pixels counted from the bottom-left. Handle is the way
 * in: left clicks and Escape pass through ThroughOverlays first, and what an overlay takes does
 * not reach the game. Key, mouse and touch releases are fed even while an overlay is up, so that
 * nothing pressed earlier stays held. The feeder also owns at most one open game controller, from
 * its device-added event until its removal or the destructor.
 */
#include "app/desktop/InputFeeder.h"

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/OverlayDrawer.h"
#include "app/desktop/ScreenSpace.h"
#include "app/desktop/SdlKeyMap.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "packages/ads/Sdk.h"

namespace game {
namespace {

// SDL's buttons 1 left, 2 middle, 3 right, 4 back (X1), 5 forward (X2) as the engine's 0 left,
// 1 right, 2 middle, 3 back, 4 forward.
int PointerButton(Uint8 button) {
    // The two numberings order middle and right differently, so subtracting one would not do:
    // SDL's 2 stays 2, its 3 becomes 1 and its 4 becomes 3.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

}  // namespace

// Closing a controller also tells engine::Input, so both SDL and the current Input must still be
// there when the feeder is destroyed.
InputFeeder::~InputFeeder() {
    CloseController();
}

void InputFeeder::UpdateScreenSize() const {
    const engine::Vector2 size = window.DrawableSize(), points = window.WindowSize();
    engine::Device::SetScreenSize(int(size.x), int(size.y));
    // A drawable 2560 wide in a window of 1280 points gives a density of 2. A window without width
    // keeps the density set before, as the division would have no meaning.
    if (points.x > 0.0f) engine::Device::SetPixelDensity(size.x / points.x);
}

void InputFeeder::OpenController(int deviceIndex) {
    // The first controller opened stays the one in use; others plugged in meanwhile are ignored.
    if (controller || !SDL_IsGameController(deviceIndex)) return;
    controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // SDL names a controller by device index when it is added but by instance id when it is
    // removed, so the id is kept here for the removal event to be matched against.
    controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    engine::Input::Current().SetControllerConnected(true);
}

void InputFeeder::CloseController() {
    if (!controller) return;
    SDL_GameControllerClose(controller);
    controller = nullptr;
    // SDL's instance ids are not negative, so -1 matches no removal event.
    controllerId = -1;
    engine::Input::Current().SetControllerConnected(false);
}

// Finds out what was closed by comparing the state before and after the handler. A press that an
// overlay takes without closing, such as one beside its button, is therefore not reported. An ad
// hides a service screen from this check: with both up, one press or Escape closes the ad alone
// and only CloseAd is told.
bool InputFeeder::ThroughOverlays(const std::function<bool()>& handle) {
    const bool adBefore = ads::Sdk::Overlay().IsShowing();
    const bool screenBefore = !adBefore && overlays.Blocking();
    const bool taken = handle();
    if (actionObserver) {
        if (adBefore && !ads::Sdk::Overlay().IsShowing()) actionObserver(WindowAction::CloseAd);
        if (screenBefore && !overlays.Blocking()) actionObserver(WindowAction::CloseServiceScreen);
    }
    return taken;
}

bool InputFeeder::Handle(const SDL_Event& event) {
    engine::Input& input = engine::Input::Current();
    const engine::Vector2 windowSize = window.WindowSize(), drawable = window.DrawableSize();
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateScreenSize();
            if (event.window.event == SDL_WINDOWEVENT_MOVED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                window.NoteWindowed();
            // Releases made while another window has the focus may not arrive here, so everything
            // held is let go now.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
            return false;
        case SDL_KEYDOWN: {
            // The key counts as held from its first press until its release, so the system's
            // auto-repeat adds nothing.
            if (event.key.repeat) return false;
            // Checked before the key is looked up, so that the press that toggles full screen does
            // not reach the game as well.
            if (SdlKeyMap::TogglesFullscreen(event.key.keysym.sym, event.key.keysym.mod)) {
                window.ToggleFullscreen();
                return false;
            }
            const engine::KeyCode key = SdlKeyMap::Key(event.key.keysym.sym);
            // Escape goes on to the game only when no overlay took it; other keys are not offered
            // to the overlays.
            if (key == engine::KeyCode::Escape && ThroughOverlays([&] { return overlays.Back(); }))
                return false;
            input.PressKey(key);
            return false;
        }
        case SDL_KEYUP:
            input.ReleaseKey(SdlKeyMap::Key(event.key.keysym.sym));
            return false;
        case SDL_MOUSEMOTION: {
            const engine::Vector2 at = ScreenSpace::PointerFromWindow(
                {float(event.motion.x), float(event.motion.y)}, windowSize, drawable);
            const engine::Vector2 moved = ScreenSpace::MotionFromWindow(
                {float(event.motion.xrel), float(event.motion.yrel)}, windowSize, drawable);
            input.MovePointer(at, moved);
            return false;
        }
        case SDL_MOUSEBUTTONDOWN: {
            const engine::Vector2 at = ScreenSpace::PointerFromWindow(
                {float(event.button.x), float(event.button.y)}, windowSize, drawable);
            // The pointer moves before the press is handled, so the game sees the button go down
            // where the click was.
            input.MovePointer(at);
            // The overlays count from the top-left corner, as they draw.
            if (event.button.button == SDL_BUTTON_LEFT && ThroughOverlays([&] {
                    // Flips the height: on a drawable 720 high, a pointer at 700 from the bottom
                    // is 20 from the top.
                    return overlays.Press({at.x, drawable.y - at.y});
                }))
                return false;
            // Left clicks taken by an overlay have returned already; this keeps the other buttons
            // from reaching the game under it.
            if (overlays.Blocking()) return false;
            input.PressPointerButton(PointerButton(event.button.button));
            return false;
        }
        case SDL_MOUSEBUTTONUP:
            // Always fed: a press that began before an overlay came up must not stay held.
            input.MovePointer(ScreenSpace::PointerFromWindow({float(event.button.x), float(event.button.y)},
                                                             windowSize, drawable));
            input.ReleasePointerButton(PointerButton(event.button.button));
            return false;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window, top-left origin.
            const engine::Vector2 at{event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y};
            const int finger = int(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // Only the start of a touch is held back under an overlay; moves and lifts still
                // go through, so a finger that was down before it opened can end its touch.
                if (!overlays.Blocking()) input.TouchDown(finger, at);
            } else if (event.type == SDL_FINGERMOTION) {
                input.TouchMove(finger, at);
            } else {
                input.TouchUp(finger, at);
            }
            return false;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (event.cdevice.which == controllerId) CloseController();
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = SdlKeyMap::Button(SDL_GameControllerButton(event.cbutton.button));
            // Buttons that SdlKeyMap has no counterpart for are dropped.
            if (!button) return false;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                input.PressControllerButton(*button);
            } else {
                input.ReleaseControllerButton(*button);
            }
            return false;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (const auto axis =
                    SdlKeyMap::Axis(SDL_GameControllerAxis(event.caxis.axis), event.caxis.value))
                input.SetControllerAxis(axis->first, axis->second);
            return false;
        default:
            return false;
    }
}

}  // namespace game
