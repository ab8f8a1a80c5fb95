#include "app/desktop/ScreenSpace.h"

#include <gtest/gtest.h>

namespace {

using game::PixelRect;
using game::ScreenSpace;

TEST(ScreenSpace, UiRectanglesTurnToTopLeftPixels) {
    struct Case {
        engine::UiRect rect;
        PixelRect expected;
    };
    const float height = 720.0f;
    const Case cases[] = {
        {{0, 0, 1280, 720}, {{0, 0}, {1280, 720}}},          // the whole screen
        {{0, 0, 100, 50}, {{0, 670}, {100, 720}}},           // bottom-left corner
        {{1180, 670, 100, 50}, {{1180, 0}, {1280, 50}}},     // top-right corner
        {{10.5f, 20, 30, 0}, {{10.5f, 700}, {40.5f, 700}}},  // no height
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenSpace::FromUiRect(c.rect, height), c.expected);
}

TEST(ScreenSpace, WindowPointsBecomeDrawablePixelsFromTheBottom) {
    // A window of 640 x 360 points drawn at 1280 x 720 pixels (a high-density screen).
    const engine::Vector2 window{640, 360}, drawable{1280, 720};
    EXPECT_EQ(ScreenSpace::PointerFromWindow({0, 0}, window, drawable), engine::Vector2(0, 720));
    EXPECT_EQ(ScreenSpace::PointerFromWindow({640, 360}, window, drawable), engine::Vector2(1280, 0));
    EXPECT_EQ(ScreenSpace::PointerFromWindow({100, 60}, window, drawable), engine::Vector2(200, 600));
    // Moving down the window is moving down the screen: negative y.
    EXPECT_EQ(ScreenSpace::MotionFromWindow({3, 5}, window, drawable), engine::Vector2(6, -10));
    // A window with no size yet counts points as pixels rather than dividing by zero.
    EXPECT_EQ(ScreenSpace::PointerFromWindow({5, 5}, {0, 0}, {0, 0}), engine::Vector2(5, -5));
}

}  // namespace
