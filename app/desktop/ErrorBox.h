#pragma once
// A player who starts the game from the desktop's menu has no terminal to read stderr in: what stops
// the game before or while its window is up is shown in a message box too.

#include <string>

namespace game {

class ErrorBox {
public:
    // Shows the text in a modal error box titled "Safar" and returns once the player closes it; false
    // when there is no display to show it on (the text is on stderr already).
    static bool Show(const std::string& text);
};

}  // namespace game
