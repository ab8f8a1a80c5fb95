#pragma once
// A UI text's markup taken apart into runs of one style, for drawing: <b>, <i>, <color=#rrggbb>,
// <color=#rrggbbaa> or <color=name>, <size=n>, each closed by its </tag>. The tags recognised are
// exactly those engine::Text::StripRichTextTags removes, so the runs' texts joined are the text the
// player sees (VisibleText). A tag whose value means nothing (<color=bogus>) keeps the style it
// found; a closing tag with no opening one is dropped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"

namespace game {

struct TextStyle {
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 14.0f;  // canvas units
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
    // Runs in order; neighbouring runs differ in style. Without richText the whole text is one run.
    static std::vector<TextRun> Parse(std::string_view markup, const TextStyle& base, bool richText = true);
    // "#rrggbb", "#rrggbbaa" or one of the common colour names (red, green, blue, white, black,
    // yellow, cyan, magenta, grey/gray, orange, lime, ...), case-insensitive.
    static std::optional<engine::Color> ParseColor(std::string_view value);
};

}  // namespace game
