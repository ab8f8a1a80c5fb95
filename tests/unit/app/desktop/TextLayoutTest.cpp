/*
 * Checks how styled runs are broken into lines and placed in a rectangle, in pixels with y growing
 * downwards from its top-left corner. The tests pass their own measuring function to the layout,
 * so no font is needed and expected positions can be worked out by hand. Line heights are written
 * through kLineSpacing, so they follow that constant if it changes.
 */
#include "app/desktop/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::PlacedRun;
using game::TextBlock;
using game::TextLayout;
using game::TextRun;
using game::TextStyle;

// Every character is as wide as the font is high, so widths are easy to read.
float Measure(const std::string& text, const TextStyle&, float pixels) {
    // Counts bytes, so test strings must stay ASCII: "FUEL" at 10 px is 4 * 10 = 40 px wide.
    return float(text.size()) * pixels;
}

std::vector<TextRun> Plain(const std::string& text, float size = 10.0f) {
    TextStyle style;
    style.size = size;
    return {{text, style}};
}

TextBlock Lay(const std::vector<TextRun>& runs, engine::Vector2 rect, engine::TextAnchor anchor,
              float scale = 1.0f) {
    return TextLayout::Layout(runs, scale, rect, anchor, Measure);
}

// The block is as wide as its widest line, "FUEL" at 40 px. Counting the space dropped at the
// break would make it 50.
TEST(TextLayout, WrapsAtWordsAndDropsTheSpaceAtTheBreak) {
    // "FUEL LOW" is 80 px wide at 10 px; a 60 px rectangle breaks it in two lines.
    const TextBlock block = Lay(Plain("FUEL LOW"), {60.0f, 100.0f}, engine::TextAnchor::UpperLeft);
    ASSERT_EQ(block.runs.size(), 2u);
    EXPECT_EQ(block.runs[0].text, "FUEL");
    EXPECT_EQ(block.runs[1].text, "LOW");
    EXPECT_FLOAT_EQ(block.runs[0].position.y, 0.0f);
    EXPECT_FLOAT_EQ(block.runs[1].position.x, 0.0f);
    EXPECT_FLOAT_EQ(block.runs[1].position.y, 10.0f * TextLayout::kLineSpacing);
    EXPECT_FLOAT_EQ(block.width, 40.0f);
}

// Twelve letters make 120 px in a 50 px rectangle. The word is neither split nor cut, so the
// block's width can exceed the rectangle's.
TEST(TextLayout, AWordWiderThanTheRectangleStandsAloneAndRunsOver) {
    const TextBlock block = Lay(Plain("a verylongword b"), {50.0f, 100.0f}, engine::TextAnchor::UpperLeft);
    ASSERT_EQ(block.runs.size(), 3u);
    EXPECT_EQ(block.runs[1].text, "verylongword");
    EXPECT_FLOAT_EQ(block.runs[1].position.x, 0.0f);
    EXPECT_FLOAT_EQ(block.width, 120.0f);
}

// The empty line produces no run but still takes its height, which puts "b" two lines down and
// makes the block three lines high.
TEST(TextLayout, LineBreaksKeepEmptyLines) {
    const TextBlock block = Lay(Plain("a\n\nb"), {500.0f, 100.0f}, engine::TextAnchor::UpperLeft);
    ASSERT_EQ(block.runs.size(), 2u);
    EXPECT_FLOAT_EQ(block.runs[1].position.y, 2.0f * 10.0f * TextLayout::kLineSpacing);
    EXPECT_FLOAT_EQ(block.height, 3.0f * 10.0f * TextLayout::kLineSpacing);
}

struct AnchorCase {
    engine::TextAnchor anchor;
    float x;
    float y;
};

TEST(TextLayout, PlacesTheBlockByItsAlignment) {
    // A 40 x 11.5 px line in a 100 x 50 px rectangle.
    const float lineHeight = 10.0f * TextLayout::kLineSpacing;
    // "GOLD" leaves 100 - 40 = 60 px free across: centring uses half of it, 30, and right
    // alignment all of it. Down the rectangle the free 50 - 11.5 = 38.5 px are shared out
    // likewise.
    const AnchorCase cases[] = {
        {engine::TextAnchor::UpperLeft, 0.0f, 0.0f},
        {engine::TextAnchor::MiddleCenter, 30.0f, (50.0f - lineHeight) * 0.5f},
        {engine::TextAnchor::LowerRight, 60.0f, 50.0f - lineHeight},
        {engine::TextAnchor::UpperRight, 60.0f, 0.0f},
        {engine::TextAnchor::MiddleLeft, 0.0f, (50.0f - lineHeight) * 0.5f},
    };
    for (const AnchorCase& c : cases) {
        const TextBlock block = Lay(Plain("GOLD"), {100.0f, 50.0f}, c.anchor);
        ASSERT_EQ(block.runs.size(), 1u);
        EXPECT_FLOAT_EQ(block.runs[0].position.x, c.x) << int(c.anchor);
        EXPECT_FLOAT_EQ(block.runs[0].position.y, c.y) << int(c.anchor);
    }
}

// Size 10 at scale 2 is 20 px, so two letters are 40 px wide.
TEST(TextLayout, SizesAreCanvasUnitsTimesTheScale) {
    const TextBlock block = Lay(Plain("ab", 10.0f), {1000.0f, 100.0f}, engine::TextAnchor::UpperLeft, 2.0f);
    ASSERT_EQ(block.runs.size(), 1u);
    EXPECT_FLOAT_EQ(block.runs[0].width, 40.0f);
    EXPECT_FLOAT_EQ(block.height, 20.0f * TextLayout::kLineSpacing);
}

TEST(TextLayout, StyledRunsFollowOneAnotherOnALine) {
    TextStyle small, big;
    small.size = 10.0f;
    big.size = 20.0f;
    const TextBlock block =
        Lay({{"Rs ", small}, {"500", big}}, {1000.0f, 100.0f}, engine::TextAnchor::UpperLeft);
    ASSERT_EQ(block.runs.size(), 2u);
    // "Rs " is three characters of 10 px. Its trailing space counts because no line break follows.
    EXPECT_FLOAT_EQ(block.runs[1].position.x, 30.0f);
    // The smaller run sits lower, on the line's baseline, not hanging from its top.
    EXPECT_GT(block.runs[0].position.y, block.runs[1].position.y);
}

}  // namespace
