/*
 * Checks the arithmetic that chooses a window's size and place, using plain numbers and opening no
 * window. FitToDisplay turns a display's size into a first window size, and BringInside fits a
 * remembered rectangle into a list of display rectangles.
 */
#include "app/desktop/DesktopWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::DesktopWindow;

TEST(DesktopWindow, TheDefaultWindowFitsTheDisplay) {
    // The sizes keep to 16:9. A height of 1040 gives 936, and 936 * 16 / 9 = 1664; nine tenths of
    // 2160 would be 1944, but the height stops at 1080.
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{3840, 2160}, {1920, 1080}},  // room to spare: the size the menus are made for
        {{1920, 1040}, {1664, 936}},   // a full-HD desktop less its panel: nine tenths of the height
        {{1366, 768}, {1229, 691}},
        {{800, 600}, {960, 540}},  // never smaller than this, even past the display
    };
    for (const auto& [display, expected] : cases)
        EXPECT_EQ(DesktopWindow::FitToDisplay(display.first, display.second), expected)
            << display.first << "x" << display.second;
}

TEST(DesktopWindow, ARememberedPlaceIsBroughtInsideTheDisplays) {
    using Place = game::WindowSetting::Place;
    // Each place is x, y, width, height. The second display begins at x = 1920, where the first
    // ends.
    const std::vector<Place> twoDisplays = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        Place remembered;
        std::vector<Place> displays;
        Place expected;
    };
    // Size is cut down before the place is moved. With a width of 1280 on a display ending at
    // 1920, the furthest left edge is 640; with 1000 it is 920. Coordinates may be negative: a
    // display from -1280 to 0 puts a window 800 wide at -800.
    const Case cases[] = {
        {"inside stays", {100, 80, 1280, 720}, twoDisplays, {100, 80, 1280, 720}},
        {"on the second display stays there", {2000, 100, 1000, 700}, twoDisplays, {2000, 100, 1000, 700}},
        {"larger than its display shrinks to it", {0, 0, 3840, 2160}, twoDisplays, {0, 0, 1920, 1050}},
        {"larger than the second display shrinks to that one",
         {1950, 10, 1900, 1100},
         twoDisplays,
         {1920, 0, 1280, 1024}},
        {"past the right edge moves back",
         {1500, 300, 1280, 720},
         {{0, 0, 1920, 1050}},
         {640, 300, 1280, 720}},
        {"above and left of every display goes to the first",
         {-3000, -500, 800, 600},
         twoDisplays,
         {0, 0, 800, 600}},
        {"a display that is gone: onto the one left",
         {2200, 200, 1000, 700},
         {{0, 0, 1920, 1050}},
         {920, 200, 1000, 700}},
        {"a display not at the origin", {0, 0, 800, 600}, {{-1280, 40, 1280, 984}}, {-800, 40, 800, 600}},
        {"no displays known", {5, 6, 700, 500}, {}, {5, 6, 700, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopWindow::BringInside(c.remembered, c.displays), c.expected) << c.name;
}

}  // namespace
