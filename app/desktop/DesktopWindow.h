#pragma once
// The game's window and its OpenGL 3.3 core context. Without a display (SDL_VIDEODRIVER=offscreen)
// SDL still gives a real context, drawing into memory, which screenshots and tests read.

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/math/MathTypes.h"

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

    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // Initialises SDL's video and opens the window; false with the reason otherwise. A size of 0 is
    // chosen from the display.
    bool Open(const std::string& title, int width, int height, std::string& error);
    void Close();

    // Fullscreen on the window's display at the desktop's own resolution (no mode change), or back
    // to the window it was; false with SDL's reason when the display refuses.
    bool SetFullscreen(bool on, std::string& error);
    bool IsFullscreen() const;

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
};

}  // namespace game
