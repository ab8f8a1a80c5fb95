#pragma once
// Lines of styled text laid out in a rectangle as a UI text is: words wrap at the rectangle's width
// (a word longer than the width stands alone on its line and runs over), "\n" starts a new line,
// and the block is placed by the text's alignment. Lines that run past the bottom are still laid
// out; the drawing clips them. Measuring is left to the caller, so the layout knows no font.

#include <functional>
#include <string>
#include <vector>

#include "app/desktop/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace game {

struct PlacedRun {
    std::string text;
    TextStyle style;
    engine::Vector2 position{0.0f};  // top-left of the run, top-left y-down pixels of the rectangle
    float width = 0.0f;
};

struct TextBlock {
    std::vector<PlacedRun> runs;
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // of all lines
};

class TextLayout {
public:
    // Pixels a line advances per pixel of font size.
    static constexpr float kLineSpacing = 1.15f;

    // Width in pixels of text drawn in style at fontPixels.
    using Measure = std::function<float(const std::string& text, const TextStyle& style, float fontPixels)>;

    // Runs sized in canvas units; scale turns them to pixels. Positions are relative to the
    // rectangle's top-left corner, x right and y down.
    static TextBlock Layout(const std::vector<TextRun>& runs, float scale, engine::Vector2 rectSize,
                            engine::TextAnchor alignment, const Measure& measure);
};

}  // namespace game
