/*
 * Strips markup by walking the string from the front: at each position TagLength either measures a
 * whole tag, which is skipped, or gives 0, and then one character is copied. Opening and closing
 * tags are dropped independently, with no check that they pair up.
 */
#include "engine/ui/Text.h"

#include <array>
#include <string_view>

namespace engine {

namespace {

// The length of the markup tag at the start of s, or 0 when s does not start with one.
std::size_t TagLength(std::string_view s) {
    if (s.size() < 3 || s[0] != '<') return 0;
    const std::size_t close = s.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view inside = s.substr(1, close - 1);
    if (!inside.empty() && inside[0] == '/') inside.remove_prefix(1);
    static constexpr std::array<std::string_view, 4> kBareTags{"b", "i", "color", "size"};
    static constexpr std::array<std::string_view, 2> kValuedTags{"color=", "size="};
    for (std::string_view tag : kBareTags) {
        if (inside == tag) return close + 1;
    }
    // A valued tag needs at least one character after the equals sign: "color=red" between the
    // brackets gives a length of 11, while a bare "size=" gives 0 and stays in the output.
    for (std::string_view tag : kValuedTags) {
        if (inside.size() > tag.size() && inside.substr(0, tag.size()) == tag) return close + 1;
    }
    return 0;
}

}  // namespace

std::string Text::StripRichTextTags(const std::string& markup) {
    std::string out;
    out.reserve(markup.size());
    std::string_view rest = markup;
    while (!rest.empty()) {
        if (const std::size_t tag = TagLength(rest)) {
            rest.remove_prefix(tag);
            continue;
        }
        out.push_back(rest.front());
        rest.remove_prefix(1);
    }
    return out;
}

std::string Text::VisibleText() const {
    return richText ? StripRichTextTags(text) : text;
}

}  // namespace engine
