#include "app/desktop/UiDrawer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::Image;
using game::PicturePart;
using game::PixelRect;
using game::UiDrawer;

struct FillCase {
    const char* name;
    Image::FillMethod method;
    bool fromEnd;
    float amount;
    PicturePart expected;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FilledImage : public ::testing::TestWithParam<FillCase> {};

// A 100 x 40 px picture with its top-left corner at (10, 20), y down.
const PixelRect kRect{{10, 20}, {110, 60}};

TEST_P(FilledImage, ShowsItsShareFromTheStartEdge) {
    const FillCase& c = GetParam();
    EXPECT_EQ(UiDrawer::FillPart(kRect, c.method, c.fromEnd, c.amount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilledImage,
    ::testing::Values(
        FillCase{"Full", Image::FillMethod::Horizontal, false, 1.0f, {kRect, {0, 1}, {1, 0}}},
        FillCase{"LeftQuarter",
                 Image::FillMethod::Horizontal,
                 false,
                 0.25f,
                 {{{10, 20}, {35, 60}}, {0, 1}, {0.25f, 0}}},
        FillCase{"RightQuarter",
                 Image::FillMethod::Horizontal,
                 true,
                 0.25f,
                 {{{85, 20}, {110, 60}}, {0.75f, 1}, {1, 0}}},
        // Vertical fills rise from the bottom, which on the screen is the larger y.
        FillCase{"BottomHalf",
                 Image::FillMethod::Vertical,
                 false,
                 0.5f,
                 {{{10, 40}, {110, 60}}, {0, 0.5f}, {1, 0}}},
        FillCase{
            "TopHalf", Image::FillMethod::Vertical, true, 0.5f, {{{10, 20}, {110, 40}}, {0, 1}, {1, 0.5f}}},
        FillCase{"EmptyIsNothing",
                 Image::FillMethod::Horizontal,
                 false,
                 0.0f,
                 {{{10, 20}, {10, 60}}, {0, 1}, {0, 0}}},
        FillCase{"PastFullIsFull", Image::FillMethod::Vertical, false, 3.0f, {kRect, {0, 1}, {1, 0}}}));

TEST(UiDrawerTint, PressedIsDarkerAndDisabledFades) {
    using State = engine::Selectable::State;
    EXPECT_EQ(UiDrawer::StateTint(State::Normal), (engine::Color{1, 1, 1, 1}));
    EXPECT_LT(UiDrawer::StateTint(State::Pressed).r, UiDrawer::StateTint(State::Highlighted).r);
    EXPECT_LT(UiDrawer::StateTint(State::Highlighted).r, 1.0f);
    EXPECT_LT(UiDrawer::StateTint(State::Disabled).a, 1.0f);
}

}  // namespace
