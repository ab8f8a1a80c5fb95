/*
 * Flips the y axis between bottom-left and top-left counting and scales window points to drawable
 * pixels, keeping no state.
 */
#include "app/desktop/ScreenSpace.h"

namespace game {
namespace {

// Drawable pixels per window point on each axis; 1 while the window has no size yet.
engine::Vector2 PixelsPerPoint(engine::Vector2 windowSize, engine::Vector2 drawableSize) {
    return {windowSize.x > 0.0f ? drawableSize.x / windowSize.x : 1.0f,
            windowSize.y > 0.0f ? drawableSize.y / windowSize.y : 1.0f};
}

}  // namespace

PixelRect ScreenSpace::FromUiRect(const engine::UiRect& rect, float screenHeight) {
    // The upper edge, y + height, becomes min.y: on a screen 100 high, y 10 with height 20 gives
    // min.y 70 and max.y 90.
    return {{rect.x, screenHeight - (rect.y + rect.height)}, {rect.x + rect.width, screenHeight - rect.y}};
}

engine::Vector2 ScreenSpace::PointerFromWindow(engine::Vector2 windowPoint, engine::Vector2 windowSize,
                                               engine::Vector2 drawableSize) {
    const engine::Vector2 scale = PixelsPerPoint(windowSize, drawableSize);
    // Scaled before the flip, as drawableSize.y is in pixels: with 100 points over 200 pixels, y
    // 30 becomes 200 - 60 = 140.
    return {windowPoint.x * scale.x, drawableSize.y - windowPoint.y * scale.y};
}

engine::Vector2 ScreenSpace::MotionFromWindow(engine::Vector2 windowMotion, engine::Vector2 windowSize,
                                              engine::Vector2 drawableSize) {
    const engine::Vector2 scale = PixelsPerPoint(windowSize, drawableSize);
    // A movement has no origin, so y only changes sign.
    return {windowMotion.x * scale.x, -windowMotion.y * scale.y};
}

}  // namespace game
