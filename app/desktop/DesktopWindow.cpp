/*
 * Opens the game's window with its GL context, decides where and how large it appears, and keeps
 * its fullscreen state in step with the stored setting. Open has to succeed before the other
 * window calls, since they use the handle it creates; Close undoes whatever part of Open was
 * reached. Two pieces of state outlast a call: the last windowed place, which ignores fullscreen,
 * maximised and minimised states, and the fullscreen choice last acted on, which lets a per-frame
 * check notice a change made elsewhere.
 */
#include "app/desktop/DesktopWindow.h"

#include "app/desktop/DesktopVideo.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Log.h"

namespace game {

// The tighter of the two directions sets one scale for both sides, which keeps the shape. A usable
// 1366 x 768 gives about 0.64 either way, so 1229 x 691. The lower bound of 0.5 wins over the
// room, so a very small display can get a window larger than itself.
std::pair<int, int> DesktopWindow::FitToDisplay(int usableWidth, int usableHeight) {
    const float room = std::min(usableWidth * 0.9f / kDefaultWidth, usableHeight * 0.9f / kDefaultHeight);
    const float scale = std::clamp(room, float(kSmallestDefaultWidth) / kDefaultWidth, 1.0f);
    return {int(std::lround(kDefaultWidth * scale)), int(std::lround(kDefaultHeight * scale))};
}

// An 800 x 600 window remembered at (3000, 100), with one 1920 x 1080 display left at the origin,
// has its centre on no display; it falls to the first one and moves to (1120, 100).
WindowSetting::Place DesktopWindow::BringInside(WindowSetting::Place place,
                                                const std::vector<WindowSetting::Place>& displays) {
    if (displays.empty()) return place;
    const int centreX = place.x + place.width / 2, centreY = place.y + place.height / 2;
    const WindowSetting::Place* on = &displays.front();
    for (const WindowSetting::Place& display : displays) {
        // The far edges are excluded, so a centre on the border between two adjoining displays
        // belongs to just one of them.
        if (centreX >= display.x && centreX < display.x + display.width && centreY >= display.y &&
            centreY < display.y + display.height) {
            on = &display;
            break;
        }
    }
    // Shrinking comes before moving: it keeps each upper limit below from dropping under its lower
    // one, which std::clamp does not allow.
    place.width = std::min(place.width, on->width);
    place.height = std::min(place.height, on->height);
    place.x = std::clamp(place.x, on->x, on->x + on->width - place.width);
    place.y = std::clamp(place.y, on->y, on->y + on->height - place.height);
    return place;
}

DesktopWindow::~DesktopWindow() {
    Close();
}

bool DesktopWindow::Open(const std::string& title, int width, int height, std::string& error,
                         std::optional<WindowSetting::Place> remembered) {
    if (!StartDesktopVideo(SDL_INIT_EVENTS, error)) return false;
    // Set as soon as video is up, so that the Close calls on the failure paths below also shut it
    // down.
    videoStarted = true;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if ((width <= 0 || height <= 0) && remembered) {
        std::vector<WindowSetting::Place> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect usable{};
            // A display whose bounds cannot be read is left out; if that leaves none, BringInside
            // returns the place unchanged.
            if (SDL_GetDisplayUsableBounds(i, &usable) == 0)
                displays.push_back({usable.x, usable.y, usable.w, usable.h});
        }
        const WindowSetting::Place place = BringInside(*remembered, displays);
        x = place.x;
        y = place.y;
        width = place.width;
        height = place.height;
    }
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{};
        const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        std::tie(width, height) =
            known ? FitToDisplay(usable.w, usable.h) : std::pair{kDefaultWidth, kDefaultHeight};
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window = SDL_CreateWindow(title.c_str(), x, y, width, height,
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
    // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent. A refusal
    // is not an error, only recorded for the loop's pacing.
    vsync = SDL_GL_SetSwapInterval(1) == 0;
    // Gives the windowed place a first value, even if the window goes fullscreen before any event
    // arrives.
    NoteWindowed();
    return true;
}

// Goes in reverse order of creation: context, window, video. Each member is reset, so a second
// call, such as the destructor's after a failed Open, does nothing.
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

void DesktopWindow::StartFullscreen(bool asked) {
    // Only the stored choice is noted here, not the command line's request; otherwise
    // FollowFullscreenChoice would see a difference on the first frame and undo --fullscreen.
    fullscreenChoice = WindowSetting::GetFullscreen();
    std::string error;
    if ((asked || fullscreenChoice) && !SetFullscreen(true, error)) engine::Log::Warning(error);
}

void DesktopWindow::ToggleFullscreen() {
    const bool on = !IsFullscreen();
    std::string error;
    if (!SetFullscreen(on, error)) {
        engine::Log::Warning(error);
        return;
    }
    // Reached only after the window really changed. Updating the setting and the noted choice
    // together keeps the next FollowFullscreenChoice from treating this as a new change.
    WindowSetting::SetFullscreen(on);
    fullscreenChoice = on;
}

void DesktopWindow::FollowFullscreenChoice() {
    const bool stored = WindowSetting::GetFullscreen();
    if (stored == fullscreenChoice) return;
    // Noted before the attempt, so a display that refuses is warned about once instead of on every
    // frame.
    fullscreenChoice = stored;
    std::string error;
    if (stored != IsFullscreen() && !SetFullscreen(stored, error)) engine::Log::Warning(error);
}

void DesktopWindow::NoteWindowed() {
    const Uint32 flags = SDL_GetWindowFlags(window);
    // A maximised window keeps the size it had before, which is what it returns to.
    if ((flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
}

bool DesktopWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool DesktopWindow::SetIcon(const std::filesystem::path& png, std::string& error) {
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load(0);  // the texture loader flips; an icon's first row is its top
    // Asking for 4 channels makes every image RGBA whatever the file holds, which the 32-bit
    // format and the width * 4 row length below depend on.
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = png.string() + ": " + stbi_failure_reason();
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
        SDL_FreeSurface(surface);
    } else {
        error = std::string("icon: ") + SDL_GetError();
    }
    // The surface used these pixels in place without copying them, so they can be freed only after
    // it is gone.
    stbi_image_free(pixels);
    return surface != nullptr;
}

engine::Vector2 DesktopWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {float(w), float(h)};
}

// Can be larger than WindowSize on a high-density display, because the window is created with
// SDL_WINDOW_ALLOW_HIGHDPI.
engine::Vector2 DesktopWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {float(w), float(h)};
}

}  // namespace game
