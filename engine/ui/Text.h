#pragma once
// A line or block of text in its element's rectangle. A text does not catch the pointer unless told
// to (raycastTarget), so a label never steals the click of what it sits on.
//
// With richText on, the text may carry markup tags that the drawing interprets: <b>, <i>,
// <color=#rrggbb> or <color=name>, <size=n>, each closed by its </tag>. VisibleText() is the text
// with those tags taken out, for drawing without markup and for tests that read what the player sees.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string content) : Text() { text = std::move(content); }

    std::string text;
    int fontSize = 14;  // canvas units
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;

    std::string VisibleText() const;
    // The text with the markup tags named in the header removed; other text in angle brackets stays.
    static std::string StripRichTextTags(const std::string& markup);
};

}  // namespace engine
