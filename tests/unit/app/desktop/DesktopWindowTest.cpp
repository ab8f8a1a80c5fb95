#include "app/desktop/DesktopWindow.h"

#include <gtest/gtest.h>

namespace {

using game::DesktopWindow;

TEST(DesktopWindow, TheDefaultWindowFitsTheDisplay) {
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

}  // namespace
