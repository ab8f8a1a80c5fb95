#include "game/scenes/world/CityTextures.h"

#include <array>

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
    static const auto texture = [] {
        auto t = std::make_shared<engine::Texture>("City Windows", kWindowPixels, kWindowPixels);
        for (int y = 0; y < kWindowPixels; ++y)
            for (int x = 0; x < kWindowPixels; ++x) t->SetPixel(x, y, WindowPixel(x, y));
        t->SetFilter(engine::TextureFilter::Trilinear);  // far facades blur instead of shimmering
        return t;
    }();
    return texture;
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
