#include "app/desktop/DesktopWindow.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace game {

std::pair<int, int> DesktopWindow::FitToDisplay(int usableWidth, int usableHeight) {
    const float room = std::min(usableWidth * 0.9f / kDefaultWidth, usableHeight * 0.9f / kDefaultHeight);
    const float scale = std::clamp(room, float(kSmallestDefaultWidth) / kDefaultWidth, 1.0f);
    return {int(std::lround(kDefaultWidth * scale)), int(std::lround(kDefaultHeight * scale))};
}

DesktopWindow::~DesktopWindow() {
    Close();
}

bool DesktopWindow::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{};
        const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        std::tie(width, height) =
            known ? FitToDisplay(usable.w, usable.h) : std::pair{kDefaultWidth, kDefaultHeight};
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        Close();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    vsync = SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

void DesktopWindow::Close() {
    if (context) SDL_GL_DeleteContext(context);
    context = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted = false;
}

bool DesktopWindow::SetFullscreen(bool on, std::string& error) {
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        error = std::string("no fullscreen: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool DesktopWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

engine::Vector2 DesktopWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {float(w), float(h)};
}

engine::Vector2 DesktopWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {float(w), float(h)};
}

}  // namespace game
