/*
 * Starts SDL video by trying drivers by name first and SDL's own pick last, and checks what that
 * pick turned out to be before reporting success.
 */
#include "app/desktop/DesktopVideo.h"

#include <cstring>

namespace game {
namespace {

// SDL's drivers that draw nowhere a player can see.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

bool StartDesktopVideo(Uint32 subsystems, std::string& error) {
    subsystems |= SDL_INIT_VIDEO;
    const bool named = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!named) {
        for (const char* driver : {"x11", "wayland"}) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            const bool up = SDL_InitSubSystem(subsystems) == 0;
            // Cleared whether or not the driver started, so the forced name does not carry over to
            // the next attempt or to SDL's own pick below.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
            if (up) return true;
        }
    }
    if (SDL_InitSubSystem(subsystems) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!named && ShowsNothing(driver)) {
        error = std::string("no display: SDL found only its ") + driver + " driver";
        // The subsystems did start, so they are given back before failing and the caller has
        // nothing to undo.
        SDL_QuitSubSystem(subsystems);
        return false;
    }
    return true;
}

}  // namespace game
