#pragma once
// SDL's video for what the player is to see (the game's window, the error box), started on the
// desktop's own display kind.

#include <SDL.h>

#include <string>

namespace game {

// Starts SDL's video subsystems (SDL_INIT_VIDEO and any others given) on the desktop's display: x11,
// then wayland, asked for by name, then SDL's own pick. On a busy machine SDL's own pick has been
// seen to pass the reachable X server over, and without a display it settles on its offscreen
// driver, where the game would run unseen: a pick of a driver that shows nothing (offscreen, dummy)
// is refused. A driver the player named (SDL_VIDEODRIVER) is followed as it is. False with the reason.
bool StartDesktopVideo(Uint32 subsystems, std::string& error);

}  // namespace game
