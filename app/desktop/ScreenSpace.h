#pragma once
// The two ways of counting screen pixels the window deals in. The engine counts from the bottom-left
// corner, y up (its pointer, its UI rectangles); the window system and the draw lists count from the
// top-left corner, y down. The window's own size (points) may also differ from its drawable size
// (pixels) on high-density screens.

#include "engine/math/MathTypes.h"
#include "engine/ui/UiRect.h"

namespace game {

// A rectangle in top-left, y-down pixels: min is the top-left corner, max the bottom-right.
struct PixelRect {
    engine::Vector2 min{0.0f};
    engine::Vector2 max{0.0f};
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class ScreenSpace {
public:
    // A UI rectangle (bottom-left origin, y up) on a screen of that height, as a draw list takes it.
    static PixelRect FromUiRect(const engine::UiRect& rect, float screenHeight);
    // A window position in points (top-left origin, y down) as the engine's pointer position: pixels
    // of the drawable from its bottom-left corner, y up.
    static engine::Vector2 PointerFromWindow(engine::Vector2 windowPoint, engine::Vector2 windowSize,
                                             engine::Vector2 drawableSize);
    // A movement in window points as drawable pixels, y up.
    static engine::Vector2 MotionFromWindow(engine::Vector2 windowMotion, engine::Vector2 windowSize,
                                            engine::Vector2 drawableSize);
};

}  // namespace game
