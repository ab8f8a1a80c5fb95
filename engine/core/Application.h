#pragma once
// Application services the game calls: quit, and open a web address in the player's browser.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
public:
    // The main loop ends after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // Opens http and https addresses only (any other scheme, such as file: or a program's own, could
    // run something on the player's machine). Returns whether it was handed to the browser. Every
    // accepted address is recorded, so headless runs and tests can see what would have opened.
    static bool OpenURL(std::string_view url);
    static const std::vector<std::string>& OpenedUrls();
    // The desktop program installs the real opener (SDL); without one, addresses are only recorded.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    static bool IsWebAddress(std::string_view url);

    // A fresh run: no quit request, no recorded addresses. The opener stays.
    static void Reset();
};

}  // namespace engine
