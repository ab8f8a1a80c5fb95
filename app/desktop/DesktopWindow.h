#pragma once
// The game's window and its OpenGL 3.3 core context. Without a display (SDL_VIDEODRIVER=offscreen)
// SDL still gives a real context, drawing into memory, which screenshots and tests read.

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/MathTypes.h"
#include "game/settings/WindowSetting.h"

namespace game {

class DesktopWindow {
public:
    // The size the menus are laid out for: the game's canvases keep one canvas unit to one pixel, so
    // a smaller window crowds them.
    static constexpr int kDefaultWidth = 1920;   // pixels
    static constexpr int kDefaultHeight = 1080;  // pixels
    static constexpr int kSmallestDefaultWidth = 960;

    // The default window for a display with that much usable room (pixels): the default size, or
    // the largest 16:9 window within nine tenths of the room, never below 960 x 540.
    static std::pair<int, int> FitToDisplay(int usableWidth, int usableHeight);
    // A remembered place brought inside the displays as they are now (their usable bounds): onto the
    // display that holds its centre, else the first, shrunk to that display where it is larger and
    // moved until it lies wholly on it. No displays: the place as it was.
    static WindowSetting::Place BringInside(WindowSetting::Place place,
                                            const std::vector<WindowSetting::Place>& displays);

    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // Initialises SDL's video on the desktop's display (StartDesktopVideo) and opens the window; false
    // with the reason otherwise. A size of 0 is the remembered place brought inside the displays, else
    // a size chosen from the display, centred.
    bool Open(const std::string& title, int width, int height, std::string& error,
              std::optional<WindowSetting::Place> remembered = std::nullopt);
    void Close();
    // The picture the desktop shows for the window (its title bar, the task switcher) where it does
    // not take the desktop entry's icon; false with the reason when the file does not load.
    bool SetIcon(const std::filesystem::path& png, std::string& error);

    // Fullscreen on the window's display at the desktop's own resolution (no mode change), or back
    // to the window it was; false with SDL's reason when the display refuses.
    bool SetFullscreen(bool on, std::string& error);
    bool IsFullscreen() const;
    // The player's fullscreen choice (WindowSetting), which the settings panel and F11 / Alt+Enter
    // both change. Start: fullscreen when asked for (--fullscreen, this run only) or stored. Toggle:
    // flips the window and stores its new state. Follow, every frame: a stored choice that changed
    // since (the panel's toggle) is applied. A display that refuses is logged, not fatal.
    void StartFullscreen(bool asked);
    void ToggleFullscreen();
    void FollowFullscreenChoice();
    // The window's place while it is not fullscreen, kept up to date by NoteWindowed() (call it on
    // every window event): what the next run opens at.
    void NoteWindowed();
    const WindowSetting::Place& WindowedPlace() const { return windowed; }

    SDL_Window* Handle() const { return window; }
    engine::Vector2 WindowSize() const;    // points
    engine::Vector2 DrawableSize() const;  // pixels
    // Whether the display paces the swaps (vsync); when refused the loop paces itself.
    bool HasVsync() const { return vsync; }
    void Swap() const { SDL_GL_SwapWindow(window); }

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    bool videoStarted = false;
    WindowSetting::Place windowed;
    bool fullscreenChoice = false;  // the stored choice last applied
};

}  // namespace game
