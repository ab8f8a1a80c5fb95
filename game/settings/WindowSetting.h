#pragma once
// The game window's own settings, kept in the stored settings beside the profile: fullscreen (the
// settings panel's choice, and F11 / Alt+Enter) and the size and place the window had when it last
// closed, out of fullscreen. The window applies them; on a screen that is always full they are unused.
//
//   Fullscreen   1 on, 0 off (missing: off)
//   WindowX, WindowY, WindowWidth, WindowHeight   pixels of the desktop; missing until a window closed

#include <optional>
#include <string_view>

namespace game {

class WindowSetting {
public:
    static constexpr std::string_view kFullscreenKey = "Fullscreen";
    static constexpr std::string_view kWindowXKey = "WindowX";
    static constexpr std::string_view kWindowYKey = "WindowY";
    static constexpr std::string_view kWindowWidthKey = "WindowWidth";
    static constexpr std::string_view kWindowHeightKey = "WindowHeight";

    struct Place {
        int x = 0;  // of the top-left corner, pixels of the desktop
        int y = 0;
        int width = 0;  // pixels
        int height = 0;
        bool operator==(const Place&) const = default;
    };

    static bool GetFullscreen();
    static bool SetFullscreen(bool on);
    // The stored place; nullopt when any of its four values is missing or the size is not positive.
    static std::optional<Place> GetPlace();
    static bool SetPlace(const Place& place);
};

}  // namespace game
