#include "app/desktop/ErrorBox.h"

#include "app/desktop/DesktopVideo.h"

#include <SDL.h>

#include <cstdio>

namespace game {

bool ErrorBox::Show(const std::string& text) {
    // A box with no window of its own is tried in every kind SDL knows, Wayland's first, which runs
    // a helper program (zenity) from a copy of this process: where that is missing, the copy's way
    // out can spoil the X connection of the box that follows. A hidden window of the display's own
    // kind makes SDL show the box of that kind alone.
    std::string error;
    const bool video = StartDesktopVideo(SDL_INIT_VIDEO, error);
    SDL_Window* parent = video ? SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                                  SDL_WINDOW_HIDDEN)
                               : nullptr;
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Safar",
                                                ("Safar cannot go on.\n\n" + text).c_str(), parent) == 0;
    // Without a display there is nothing to say beyond what stderr has already.
    if (!shown && video) std::fprintf(stderr, "safar: no message box: %s\n", SDL_GetError());
    if (parent) SDL_DestroyWindow(parent);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

}  // namespace game
