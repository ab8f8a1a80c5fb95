/*
 * Checks how marked-up text is split into runs of one style, and how colour values are read. Each
 * case in the table parses its markup from the same base style, compares the runs one by one, then
 * joins their texts and compares them with what the engine's own tag stripper leaves. Two plain
 * tests cover parsing with markup turned off and malformed colours.
 */
#include "app/desktop/RichText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace {

using game::RichText;
using game::TextRun;
using game::TextStyle;

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kGreenHex{0.0f, 1.0f, 0.0f, 1.0f};

TextStyle Base() {
    TextStyle style;
    style.color = kWhite;
    style.size = 20.0f;
    return style;
}

// The defaults repeat Base(), so an expected run names only what its tags changed.
TextStyle With(engine::Color color, float size = 20.0f, bool bold = false, bool italic = false) {
    return {color, size, bold, italic};
}

struct RunCase {
    const char* name;
    std::string markup;
    std::vector<TextRun> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(RichTextRuns, SplitsTheTextIntoStyledRuns) {
    const RunCase& c = GetParam();
    const std::vector<TextRun> runs = RichText::Parse(c.markup, Base());
    // Stops here when the counts differ, since the loop indexes the expected runs by the same i.
    ASSERT_EQ(runs.size(), c.expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.expected[i].text) << "run " << i;
        EXPECT_EQ(runs[i].style, c.expected[i].style) << "run " << i;
    }
    // What is drawn is what the player is said to see.
    std::string joined;
    for (const TextRun& run : runs) joined += run.text;
    EXPECT_EQ(joined, engine::Text::StripRichTextTags(c.markup));
}

// Closing tags match by kind, not by nesting: in "<b><i>a</b>b</i>c" the </b> ends bold while
// italic, opened later, goes on over "b". Tags with unusable values vanish without changing the
// style, so "x" and "y" come out as the single run "xy". The alpha digits 80 are hexadecimal,
// hence 128 / 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextRuns,
    ::testing::Values(
        RunCase{"Plain", "Rs 2500", {{"Rs 2500", With(kWhite)}}}, RunCase{"Empty", "", {}},
        RunCase{"HexColour",
                "Pay <color=#ff0000>2500</color> now",
                {{"Pay ", With(kWhite)}, {"2500", With(kRed)}, {" now", With(kWhite)}}},
        RunCase{"NamedColourAnyCase", "<color=Red>STOP</color>", {{"STOP", With(kRed)}}},
        RunCase{"HexWithAlpha",
                "<color=#00ff0080>go</color>",
                {{"go", With({0.0f, 1.0f, 0.0f, 128.0f / 255.0f})}}},
        RunCase{"NestedStyles",
                "<b>Win <color=#00ff00>12K</color></b>!",
                {{"Win ", With(kWhite, 20.0f, true)},
                 {"12K", With(kGreenHex, 20.0f, true)},
                 {"!", With(kWhite)}}},
        RunCase{"ClosedOutOfOrder",
                "<b><i>a</b>b</i>c",
                {{"a", With(kWhite, 20.0f, true, true)},
                 {"b", With(kWhite, 20.0f, false, true)},
                 {"c", With(kWhite)}}},
        RunCase{
            "Size", "<size=40>BIG</size> small", {{"BIG", With(kWhite, 40.0f)}, {" small", With(kWhite)}}},
        RunCase{"ValueThatMeansNothingKeepsTheStyle",
                "<color=sparkly>x</color><size=-3>y</size>",
                {{"xy", With(kWhite)}}},
        RunCase{"UnmatchedClosingTagIsDropped", "a</b>b", {{"ab", With(kWhite)}}},
        RunCase{"OtherAnglesStay", "1 < 2 and <u>x</u>", {{"1 < 2 and <u>x</u>", With(kWhite)}}},
        RunCase{"UnclosedTagRunsToTheEnd", "<i>lean", {{"lean", With(kWhite, 20.0f, false, true)}}}));

TEST(RichTextParse, WithoutRichTextTheTagsAreText) {
    const std::vector<TextRun> runs = RichText::Parse("<b>x</b>", Base(), false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
}

TEST(RichTextColor, RefusesMalformedValues) {
    // Four or seven digits fit neither RRGGBB nor RRGGBBAA, and "g" is no hexadecimal digit.
    for (const char* bad : {"#ff00", "#gg0000", "#ff00000", "", "#", "reddish"})
        EXPECT_FALSE(RichText::ParseColor(bad).has_value()) << bad;
    // Surrounding quotes and capital digits are accepted.
    EXPECT_EQ(RichText::ParseColor("\"#FF0000\""), kRed);
}

}  // namespace
