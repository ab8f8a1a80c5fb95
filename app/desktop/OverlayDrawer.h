#pragma once
// What the emulated services put in front of the game: the ad SDK's banners and its full-screen ad
// (a countdown, a bar and a close control: closing a rewarded video before its end earns nothing), each
// showing the game's house ads in turn,
// and the games service's leaderboard and achievement screens (read from the cloud when they open,
// with a close control). A full-screen ad or a service screen takes the pointer and the Escape key
// for itself; the game under it gets neither.

#include <optional>
#include <string>
#include <vector>

#include "app/desktop/ScreenSpace.h"
#include "packages/gameservices/CloudContents.h"
#include "packages/gameservices/ServiceTypes.h"

struct ImDrawList;

namespace game {

class UiFonts;

class OverlayDrawer {
public:
    explicit OverlayDrawer(const UiFonts& fonts) : fonts(fonts) {}

    // Draws over everything else, on a screen of that size in pixels.
    void Draw(ImDrawList& list, engine::Vector2 screenSize);
    // Whether something of the overlays takes the pointer now.
    bool Blocking() const;
    // A press of the primary button at a top-left, y-down pixel position; true when an overlay took it.
    bool Press(engine::Vector2 position);
    // The Escape key (a phone's back key); true when an overlay took it and closed.
    bool Back();

    // Where the close control of a full-screen overlay sits on a screen of that size.
    static PixelRect CloseButtonRect(engine::Vector2 screenSize);

private:
    void DrawBanners(ImDrawList& list, engine::Vector2 screenSize);
    void DrawAd(ImDrawList& list, engine::Vector2 screenSize);
    void DrawServiceScreen(ImDrawList& list, engine::Vector2 screenSize, gameservices::ServiceScreen screen);
    void Label(ImDrawList& list, const std::string& text, engine::Vector2 centre, float pixels,
               unsigned color, bool bold = false) const;
    void Button(ImDrawList& list, const PixelRect& rect, const std::string& label) const;

    const UiFonts& fonts;
    gameservices::ServiceScreen shownScreen = gameservices::ServiceScreen::None;
    std::optional<gameservices::CloudContents> contents;  // read when the screen opened
    std::size_t adTurn = 0;     // the house ad of the full-screen ad showing
    bool wasShowingAd = false;  // in the frame before
};

}  // namespace game
