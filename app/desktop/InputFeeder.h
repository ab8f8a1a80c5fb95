#pragma once
// Turns the window's events into the engine's input: keys, mouse buttons and motion (the pointer and
// "Mouse X"/"Mouse Y"), touches, one game controller, focus loss and the screen size. The overlays
// of the emulated services see presses and Escape first, and take them while they are up.

#include <SDL.h>

#include <functional>

#include "app/cli/ReplayLog.h"

namespace game {

class DesktopWindow;
class OverlayDrawer;

class InputFeeder {
public:
    InputFeeder(DesktopWindow& window, OverlayDrawer& overlays) : window(window), overlays(overlays) {}
    InputFeeder(const InputFeeder&) = delete;
    InputFeeder& operator=(const InputFeeder&) = delete;
    ~InputFeeder();

    // Feeds one event. Returns true for the player's request to close the window.
    bool Handle(const SDL_Event& event);
    // Sets the engine's screen size from the window's drawable, and its pixel density from the
    // drawable against the window's size in points.
    void UpdateScreenSize() const;
    // Told whenever a press or Escape closed a service overlay (a recording keeps it).
    void SetActionObserver(std::function<void(WindowAction)> observer) {
        actionObserver = std::move(observer);
    }

private:
    void OpenController(int deviceIndex);
    void CloseController();
    // Runs an overlay's handling of a press or Escape, telling the observer what it closed.
    bool ThroughOverlays(const std::function<bool()>& handle);

    std::function<void(WindowAction)> actionObserver;

    DesktopWindow& window;
    OverlayDrawer& overlays;
    SDL_GameController* controller = nullptr;
    SDL_JoystickID controllerId = -1;
};

}  // namespace game
