/*
 * Draws the banners, full-screen ads and service screens over the game, and decides which presses
 * and Escapes they take. What is open is asked afresh of ads::Sdk and GamesClient in each call, so
 * drawing and input follow the same state. An ad comes before a service screen throughout: it is
 * drawn last, on top, and is the first to be closed. Between frames the drawer remembers only
 * enough to notice an opening, when it reads a service screen's contents once or moves on to the
 * next house ad. Positions are pixels from the top-left corner.
 */
#include "app/desktop/OverlayDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "app/desktop/ServiceScreenText.h"
#include "app/desktop/UiDrawer.h"
#include "app/desktop/UiFonts.h"
#include "packages/ads/BannerPlacement.h"
#include "packages/ads/HouseAds.h"
#include "packages/ads/Sdk.h"
#include "packages/gameservices/CloudDatabase.h"
#include "packages/gameservices/GamesClient.h"

namespace game {
namespace {

constexpr unsigned kWhite = IM_COL32(255, 255, 255, 255);
constexpr unsigned kGrey = IM_COL32(170, 170, 170, 255);
constexpr double kBannerTurnSeconds = 8.0;

using ads::DpScale;

bool Inside(const PixelRect& rect, engine::Vector2 p) {
    return p.x >= rect.min.x && p.x <= rect.max.x && p.y >= rect.min.y && p.y <= rect.max.y;
}

// Used for both drawing and hit testing, so the button answers where it is seen. On a 1280 x 720
// screen at scale 1 it spans 540 to 740 across and 588 to 648 down, its lower edge on that of the
// panel.
PixelRect ServiceCloseRect(engine::Vector2 screen) {
    const float s = DpScale(screen);
    const engine::Vector2 size{200.0f * s, 60.0f * s};
    const engine::Vector2 min{(screen.x - size.x) * 0.5f, screen.y * 0.9f - size.y};
    return {min, min + size};
}

// Gives None when there is no client, so a caller that got any other screen may use
// GamesClient::Instance() without testing it for null.
gameservices::ServiceScreen OpenScreen() {
    const gameservices::GamesClient* client = gameservices::GamesClient::Instance();
    return client ? client->Screen() : gameservices::ServiceScreen::None;
}

}  // namespace

// At scale 1 on a screen 1280 wide, the button runs from 1076 to 1256 across and from 24 to 80
// down.
PixelRect OverlayDrawer::CloseButtonRect(engine::Vector2 screen) {
    const float s = DpScale(screen);
    const engine::Vector2 size{180.0f * s, 56.0f * s};
    const engine::Vector2 min{screen.x - size.x - 24.0f * s, 24.0f * s};
    return {min, min + size};
}

// Banners do not count: the game stays playable around them.
bool OverlayDrawer::Blocking() const {
    return ads::Sdk::Overlay().IsShowing() || OpenScreen() != gameservices::ServiceScreen::None;
}

// Takes every press while an ad or a service screen is up, also one beside the close button, so
// that none falls through to the game. With both open, a press can close only the ad.
bool OverlayDrawer::Press(engine::Vector2 position) {
    const engine::Vector2 screen{ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y};
    if (ads::Sdk::Overlay().IsShowing()) {
        if (Inside(CloseButtonRect(screen), position)) ads::Sdk::CloseOverlay();
        return true;
    }
    if (OpenScreen() != gameservices::ServiceScreen::None) {
        if (Inside(ServiceCloseRect(screen), position)) gameservices::GamesClient::Instance()->CloseScreen();
        return true;
    }
    return false;
}

// Closes one layer for each call, the ad first; false leaves Escape to the game.
bool OverlayDrawer::Back() {
    if (ads::Sdk::Overlay().IsShowing()) {
        ads::Sdk::CloseOverlay();
        return true;
    }
    if (OpenScreen() != gameservices::ServiceScreen::None) {
        gameservices::GamesClient::Instance()->CloseScreen();
        return true;
    }
    return false;
}

// The screen size must be the same as ImGui's DisplaySize, which Press uses to place the buttons
// it tests.
void OverlayDrawer::Draw(ImDrawList& list, engine::Vector2 screenSize) {
    DrawBanners(list, screenSize);
    const gameservices::ServiceScreen screen = OpenScreen();
    // The saved data is read when the screen changes, not in every frame, so what is written while
    // one is open shows only after it is reopened or another is chosen. Closing drops the
    // contents.
    if (screen != shownScreen) {
        shownScreen = screen;
        contents.reset();
        if (screen != gameservices::ServiceScreen::None)
            contents =
                gameservices::CloudDatabase::ReadContents(gameservices::GamesClient::Instance()->CloudDir());
    }
    if (screen != gameservices::ServiceScreen::None) DrawServiceScreen(list, screenSize, screen);
    if (ads::Sdk::Overlay().IsShowing()) {
        DrawAd(list, screenSize);
    } else {
        // Lets the next ad be recognised as a new one, so that DrawAd moves on to another house
        // ad.
        wasShowingAd = false;
    }
}

// Measures the text without wrapping and starts it half its size up and left of the centre: text
// 100 x 20 around (640, 360) begins at (590, 350).
void OverlayDrawer::Label(ImDrawList& list, const std::string& text, engine::Vector2 centre, float pixels,
                          unsigned color, bool bold) const {
    ImFont* face = fonts.Face(bold, false);
    const ImVec2 size = face->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text.c_str());
    list.AddText(face, pixels, {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f}, color, text.c_str());
}

void OverlayDrawer::Button(ImDrawList& list, const PixelRect& rect, const std::string& label) const {
    list.AddRectFilled({rect.min.x, rect.min.y}, {rect.max.x, rect.max.y}, IM_COL32(235, 235, 235, 255),
                       6.0f);
    Label(list, label, (rect.min + rect.max) * 0.5f, (rect.max.y - rect.min.y) * 0.45f,
          IM_COL32(20, 20, 20, 255), true);
}

void OverlayDrawer::DrawBanners(ImDrawList& list, engine::Vector2 screen) {
    for (const ads::BannerInfo& banner : ads::Sdk::VisibleBanners()) {
        const PixelRect r = ScreenSpace::FromUiRect(ads::BannerScreenRect(banner, screen), screen.y);
        list.AddRectFilled({r.min.x, r.min.y}, {r.max.x, r.max.y}, IM_COL32(250, 250, 245, 255));
        list.AddRect({r.min.x, r.min.y}, {r.max.x, r.max.y}, IM_COL32(120, 120, 120, 255));
        // House ads in turns of kBannerTurnSeconds.
        const auto turn = std::size_t(ImGui::GetTime() / kBannerTurnSeconds);
        // At 20 seconds the turn is 20 / 8, cut to 2. Banners drawn in the same turn get the same
        // pick.
        const ads::HouseAd ad = ads::HouseAds::Pick(turn);
        Label(list, ad.headline.empty() ? "Ad" : "Ad  \u00b7  " + ad.headline, (r.min + r.max) * 0.5f,
              (r.max.y - r.min.y) * 0.4f, IM_COL32(60, 60, 60, 255));
    }
}

void OverlayDrawer::DrawAd(ImDrawList& list, engine::Vector2 screen) {
    const ads::AdOverlay& ad = ads::Sdk::Overlay();
    const float s = DpScale(screen);
    list.AddRectFilled({0.0f, 0.0f}, {screen.x, screen.y}, IM_COL32(12, 14, 20, 245));
    const bool rewarded = ad.format == ads::AdFormat::RewardedVideo;
    const engine::Vector2 centre = screen * 0.5f;
    Label(list, rewarded ? "Rewarded video" : "Advertisement", {centre.x, centre.y - 60.0f * s}, 44.0f * s,
          kWhite, true);
    if (!wasShowingAd) ++adTurn;  // each ad shown is the next house ad
    wasShowingAd = true;
    const ads::HouseAd house = ads::HouseAds::Pick(adTurn);
    if (!house.headline.empty()) {
        Label(list, house.headline, {centre.x, centre.y - 190.0f * s}, 40.0f * s, IM_COL32(255, 200, 60, 255),
              true);
        Label(list, house.line, {centre.x, centre.y - 140.0f * s}, 26.0f * s, kGrey);
    }
    // Rounded up, so 0.2 s left still reads 1 and 0 appears only once the time has run out; a
    // negative remainder counts as 0.
    const int secondsLeft = int(std::ceil(std::max(ad.secondsLeft, 0.0f)));
    char countdown[64];
    std::snprintf(countdown, sizeof countdown, "Ends in %d s", secondsLeft);
    Label(list, countdown, {centre.x, centre.y + 20.0f * s}, 34.0f * s, kWhite);

    // The share of the ad already played: 12 s left of 30 gives 0.6, which on a screen 1280 wide
    // fills the bar from 256 to 716.8 out of 1024. An ad without a length shows a full bar instead
    // of dividing by zero.
    const float watched =
        ad.lengthSeconds > 0.0f ? std::clamp(1.0f - ad.secondsLeft / ad.lengthSeconds, 0.0f, 1.0f) : 1.0f;
    const engine::Vector2 barMin{screen.x * 0.2f, centre.y + 70.0f * s};
    const engine::Vector2 barMax{screen.x * 0.8f, barMin.y + 14.0f * s};
    list.AddRectFilled({barMin.x, barMin.y}, {barMax.x, barMax.y}, IM_COL32(60, 60, 70, 255));
    list.AddRectFilled({barMin.x, barMin.y}, {barMin.x + (barMax.x - barMin.x) * watched, barMax.y},
                       IM_COL32(26, 153, 255, 255));
    if (rewarded)
        Label(list, "Closing before the end earns no reward", {centre.x, barMax.y + 40.0f * s}, 24.0f * s,
              kGrey);
    // The same rectangle that Press tests, so the two cannot drift apart.
    Button(list, CloseButtonRect(screen), "CLOSE");
}

void OverlayDrawer::DrawServiceScreen(ImDrawList& list, engine::Vector2 screen,
                                      gameservices::ServiceScreen which) {
    const float s = DpScale(screen);
    list.AddRectFilled({0.0f, 0.0f}, {screen.x, screen.y}, IM_COL32(0, 0, 0, 150));
    const engine::Vector2 min = screen * 0.1f, max = screen * 0.9f;
    list.AddRectFilled({min.x, min.y}, {max.x, max.y}, IM_COL32(32, 36, 44, 250), 10.0f * s);
    // Not null here: Draw calls this only after OpenScreen found a client with a screen open.
    const gameservices::GamesClient* client = gameservices::GamesClient::Instance();
    const ServiceScreenText text = ServiceScreenText::For(which, contents, client->Catalog(), client->PlayerId());
    Label(list, text.title, {screen.x * 0.5f, min.y + 40.0f * s}, 40.0f * s, kWhite, true);
    ImFont* face = fonts.Face(false, false);
    const float pixels = 24.0f * s;
    float y = min.y + 90.0f * s;
    // Rows must end above the close button. On a 1280 x 720 screen at scale 1 they start at 162,
    // step by 31.2 and have to end by 578, so 13 fit.
    const float bottom = ServiceCloseRect(screen).min.y - 10.0f * s;
    for (const std::string& row : text.rows) {
        // Rows that would run into the button are left out; there is no scrolling.
        if (y + pixels > bottom) break;
        list.AddText(face, pixels, {min.x + 40.0f * s, y}, kWhite, row.c_str());
        y += pixels * 1.3f;
    }
    Button(list, ServiceCloseRect(screen), "CLOSE");
}

}  // namespace game
