#include "app/desktop/ErrorBox.h"

#include <SDL.h>

namespace game {

bool ErrorBox::Show(const std::string& text) {
    // SDL shows it with or without its video started, on the display the window would have used.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Safar", ("Safar cannot go on.\n\n" + text).c_str(),
                                    nullptr) == 0;
}

}  // namespace game
