#include "game/scenes/world/CityTextures.h"

#include <array>
#include <cmath>

#include "engine/math/MathTypes.h"
#include "game/scenes/world/CityPlan.h"

namespace game {
namespace {

using engine::Color;

constexpr Color kGlass{0.22f, 0.27f, 0.33f, 1.0f};
constexpr Color kGlassSky{0.42f, 0.5f, 0.6f, 1.0f};  // the sky caught in a pane's upper part
constexpr Color kFrame{0.8f, 0.8f, 0.78f, 1.0f};
constexpr Color kSill{0.7f, 0.7f, 0.7f, 1.0f};
constexpr Color kShopGlass{0.2f, 0.2f, 0.19f, 1.0f};
constexpr Color kShopLight{0.45f, 0.4f, 0.3f, 1.0f};  // goods lit behind the glass
constexpr Color kPlinth{0.45f, 0.44f, 0.42f, 1.0f};
constexpr std::array<Color, CityPlan::kShopFronts> kSigns{{{0.75f, 0.15f, 0.12f, 1.0f},
                                                           {0.15f, 0.35f, 0.65f, 1.0f},
                                                           {0.95f, 0.75f, 0.2f, 1.0f},
                                                           {0.2f, 0.55f, 0.35f, 1.0f}}};

// A wall's render: white broken by a faint grain, so large walls do not look flat.
Color Render(int x, int y) {
    const float grain = float(((unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u)) % 9u) / 100.0f;
    return {0.96f - grain, 0.96f - grain, 0.96f - grain, 1.0f};
}

// Rows from the bottom of the bay (the floor) up; the window sits a little above the middle.
Color WindowPixel(int x, int y) {
    constexpr int kLeft = 8, kRight = 23, kBottom = 8, kTop = 25;  // the frame, inclusive
    if (y == kBottom - 1 && x >= kLeft - 1 && x <= kRight + 1) return kSill;
    if (x < kLeft || x > kRight || y < kBottom || y > kTop) return Render(x, y);
    if (x == kLeft || x == kRight || y == kBottom || y == kTop || x == (kLeft + kRight) / 2) return kFrame;
    return y > kTop - 6 ? kGlassSky : kGlass;
}

// An office's glass band, the full width of the bay at window height, over a plain spandrel; dark
// anodised mullions at the bay's edges join the bays of a face into one ribbon.
Color RibbonPixel(int x, int y) {
    constexpr Color kMetal{0.25f, 0.27f, 0.3f, 1.0f};
    constexpr Color kTinted{0.16f, 0.25f, 0.3f, 1.0f}, kTintedSky{0.38f, 0.5f, 0.58f, 1.0f};
    if (y < 7 || y > 28) return Render(x, y);
    if (y == 7 || y == 28 || y == 21 || x == 0 || x == 31) return kMetal;
    return y > 21 ? kTintedSky : kTinted;
}

// A tall window with a glazing bar, between two slatted wooden shutters, over a sill.
Color ShuttersPixel(int x, int y) {
    constexpr Color kShutter{0.3f, 0.46f, 0.34f, 1.0f}, kSlat{0.2f, 0.32f, 0.24f, 1.0f};
    constexpr int kLeft = 12, kRight = 19, kBottom = 7, kTop = 26;  // the window's frame, inclusive
    if (y == kBottom - 1 && x >= 5 && x <= 26) return kSill;
    if (y < kBottom || y > kTop) return Render(x, y);
    if ((x >= 6 && x < kLeft) || (x > kRight && x <= 25)) return (y - kBottom) % 3 == 0 ? kSlat : kShutter;
    if (x < kLeft || x > kRight) return Render(x, y);
    if (x == kLeft || x == kRight || y == kBottom || y == kTop || y == 17) return kFrame;
    return y > kTop - 5 ? kGlassSky : kGlass;
}

// A round-headed window in a wooden frame, set in a stone surround with a keystone.
Color ArchesPixel(int x, int y) {
    constexpr Color kStone{0.84f, 0.8f, 0.72f, 1.0f}, kKeystone{0.7f, 0.66f, 0.58f, 1.0f};
    constexpr Color kWood{0.42f, 0.28f, 0.18f, 1.0f};
    constexpr float kMiddle = 15.5f, kSpring = 19.0f;  // the arch springs from this row
    constexpr float kHalf = 6.0f;                        // the window's half width, in pixels
    const float dx = std::abs(float(x) - kMiddle);
    // How far the pixel is inside the window's outline: the sides up to the springing, then the arch.
    const float inside = float(y) <= kSpring ? kHalf - dx
                                             : kHalf - std::hypot(dx, float(y) - kSpring);
    if (y >= 6 && inside > 0.0f) {
        if (inside <= 1.0f || y == 6) return kWood;
        if (dx < 0.6f) return kWood;  // the middle bar
        return float(y) > kSpring ? kGlassSky : kGlass;
    }
    if (y >= 4 && inside > -2.0f) return dx < 1.0f && float(y) > kSpring ? kKeystone : kStone;
    if (y == 3 && dx <= kHalf + 2.0f) return kKeystone;  // the sill
    return Render(x, y);
}

// Glass doors in a white frame opening onto a balcony: its slab at the floor, its iron railing
// across the doors' lower part.
Color BalconiesPixel(int x, int y) {
    constexpr Color kIron{0.16f, 0.16f, 0.17f, 1.0f}, kSlab{0.62f, 0.6f, 0.57f, 1.0f};
    constexpr int kLeft = 10, kRight = 21, kTop = 26;  // the doors' frame, inclusive
    const bool railing = x >= 5 && x <= 26;
    if (railing && y <= 1) return kSlab;
    if (railing && (y == 10 || (y < 10 && (x - 5) % 3 == 0))) return kIron;
    if (x < kLeft || x > kRight || y > kTop || y < 2) return Render(x, y);
    if (x == kLeft || x == kRight || y == kTop || x == (kLeft + kRight) / 2) return kFrame;
    return y > kTop - 6 ? kGlassSky : kGlass;
}

using PixelFunction = Color (*)(int x, int y);

std::shared_ptr<engine::Texture> BayTexture(const char* name, PixelFunction pixel) {
    constexpr int n = CityTextures::kWindowPixels;
    auto t = std::make_shared<engine::Texture>(name, n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) t->SetPixel(x, y, pixel(x, y));
    t->SetFilter(engine::TextureFilter::Trilinear);  // far facades blur instead of shimmering
    return t;
}

// Rows from the sunk foot up: plinth, shop window between two piers, sign, a strip of wall.
Color ShopFrontPixel(int x, int y, const Color& sign) {
    constexpr int kGround = CityTextures::kShopFrontPixels / 4;  // the ground line: a quarter up
    if (y < kGround + 2) return kPlinth;
    if (y >= 30) return Render(x, y);
    if (y >= 25) return y == 27 ? Color{sign.r * 0.6f, sign.g * 0.6f, sign.b * 0.6f, 1.0f} : sign;
    if (x < 2 || x > 29 || y == 24) return Render(x, y);
    if (x == 16) return kFrame;
    return y < kGround + 8 ? kShopLight : kShopGlass;
}

}  // namespace

std::shared_ptr<engine::Texture> CityTextures::Windows() {
    static const auto texture = BayTexture("City Windows", WindowPixel);
    return texture;
}

std::shared_ptr<engine::Texture> CityTextures::Facade(FacadeStyle style) {
    static const std::array<std::shared_ptr<engine::Texture>, kFacadeStyles> textures{
        Windows(), BayTexture("City Ribbon Windows", RibbonPixel), BayTexture("City Shutters", ShuttersPixel),
        BayTexture("City Arches", ArchesPixel), BayTexture("City Balconies", BalconiesPixel)};
    return textures[std::size_t(style)];
}

std::shared_ptr<engine::Texture> CityTextures::ShopFronts() {
    static const auto texture = [] {
        auto t = std::make_shared<engine::Texture>("City Shop Fronts", kShopFrontPixels,
                                                   kShopFrontPixels * CityPlan::kShopFronts);
        for (int band = 0; band < CityPlan::kShopFronts; ++band) {
            for (int y = 0; y < kShopFrontPixels; ++y) {
                for (int x = 0; x < kShopFrontPixels; ++x)
                    t->SetPixel(x, band * kShopFrontPixels + y,
                                ShopFrontPixel(x, y, kSigns[std::size_t(band)]));
            }
        }
        t->SetFilter(engine::TextureFilter::Trilinear);
        return t;
    }();
    return texture;
}

}  // namespace game
