/*
 * Splits markup into styled runs in one pass from left to right. Parse tries to read a tag at each
 * character; text is gathered until one is found, then added in the style that held before it. A
 * list of open tags remembers the style each one found, and a closing tag takes back only its own
 * property from there. Views into the caller's markup are used while scanning, but the finished
 * runs own their text.
 */
#include "app/desktop/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace game {
namespace {

enum class Tag { Bold, Italic, Color, Size };

struct ParsedTag {
    Tag tag = Tag::Bold;
    bool closing = false;
    // A view into the scanned markup, so it is valid only as long as that is; Parse does not look
    // at it for a closing tag.
    std::string_view value;
    std::size_t length = 0;  // characters of the markup, brackets included
};

// The markup tag at the start of s, as engine::Text recognises them.
std::optional<ParsedTag> TagAt(std::string_view s) {
    if (s.size() < 3 || s[0] != '<') return std::nullopt;
    // Takes the nearest bracket, even one that belongs to a later tag. In "a < b <i>" the first
    // "<" yields the unknown name " b <i" and stays text, and the scan finds the real tag further
    // on.
    const std::size_t close = s.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    ParsedTag parsed;
    parsed.length = close + 1;
    std::string_view inside = s.substr(1, close - 1);
    if (!inside.empty() && inside[0] == '/') {
        parsed.closing = true;
        inside.remove_prefix(1);
    }
    struct Name {
        std::string_view text;
        Tag tag;
    };
    static constexpr std::array<Name, 4> kNames{
        {{"b", Tag::Bold}, {"i", Tag::Italic}, {"color", Tag::Color}, {"size", Tag::Size}}};
    for (const Name& name : kNames) {
        // A bare "color" or "size" is accepted as well, since the closing tags have this form; as
        // an opening tag its value is empty.
        if (inside == name.text) {
            parsed.tag = name.tag;
            return parsed;
        }
        const bool valued = name.tag == Tag::Color || name.tag == Tag::Size;
        // At least one character must follow the equals sign, so "<color=>" is not a tag and stays
        // in the text.
        if (valued && inside.size() > name.text.size() + 1 &&
            inside.substr(0, name.text.size()) == name.text && inside[name.text.size()] == '=') {
            parsed.tag = name.tag;
            parsed.value = inside.substr(name.text.size() + 1);
            return parsed;
        }
    }
    return std::nullopt;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays, and the value then fails
// to parse.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<float> ParseSize(std::string_view value) {
    value = Unquoted(value);
    float size = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value has to be used up, so "12px" is refused. The negated comparison turns away
    // NaN along with zero and negative sizes.
    if (error != std::errc() || end != value.data() + value.size() || !(size > 0.0f)) return std::nullopt;
    return size;
}

// Reads exactly two characters, so the view must hold that many; ParseColor ensures it by
// accepting only 6 or 8 digits.
std::optional<int> HexByte(std::string_view two) {
    int byte = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + 2, byte, 16);
    if (error != std::errc() || end != two.data() + 2) return std::nullopt;
    return byte;
}

}  // namespace

std::optional<engine::Color> RichText::ParseColor(std::string_view value) {
    value = Unquoted(value);
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays at 1 when only six digits are given: "#80ff00" becomes about 0.502, 1, 0 and
        // 1.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            const std::optional<int> byte = HexByte(hex.substr(i * 2, 2));
            if (!byte) return std::nullopt;
            channels[i] = float(*byte) / 255.0f;
        }
        return engine::Color{channels[0], channels[1], channels[2], channels[3]};
    }
    std::string lower(value);
    // Going through unsigned char matters because tolower is undefined for negative values, which
    // bytes outside ASCII can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    struct Named {
        std::string_view name;
        engine::Color color;
    };
    static constexpr std::array<Named, 22> kNamed{{
        {"aqua", {0.0f, 1.0f, 1.0f, 1.0f}},        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},        {"brown", {0.65f, 0.16f, 0.16f, 1.0f}},
        {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},        {"darkblue", {0.0f, 0.0f, 0.63f, 1.0f}},
        {"fuchsia", {1.0f, 0.0f, 1.0f, 1.0f}},     {"green", {0.0f, 0.5f, 0.0f, 1.0f}},
        {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},        {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
        {"lightblue", {0.68f, 0.85f, 0.9f, 1.0f}}, {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},     {"maroon", {0.5f, 0.0f, 0.0f, 1.0f}},
        {"navy", {0.0f, 0.0f, 0.5f, 1.0f}},        {"olive", {0.5f, 0.5f, 0.0f, 1.0f}},
        {"orange", {1.0f, 0.65f, 0.0f, 1.0f}},     {"purple", {0.5f, 0.0f, 0.5f, 1.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},         {"silver", {0.75f, 0.75f, 0.75f, 1.0f}},
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},       {"yellow", {1.0f, 0.92f, 0.016f, 1.0f}},
    }};
    for (const Named& named : kNamed) {
        if (named.name == lower) return named.color;
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view markup, const TextStyle& base, bool richText) {
    std::vector<TextRun> runs;
    // Skips empty text and extends the last run when the style is the same, which is what keeps
    // neighbouring runs different. "a<b></b>c" therefore gives a single run "ac".
    auto append = [&runs](std::string_view text, const TextStyle& style) {
        if (text.empty()) return;
        if (!runs.empty() && runs.back().style == style) {
            runs.back().text.append(text);
        } else {
            runs.push_back({std::string(text), style});
        }
    };
    if (!richText) {
        append(markup, base);
        return runs;
    }

    // Each opening tag pushes the style it makes; its closing tag pops back to the style before the
    // latest opening of the same kind (tags closed out of order still end their own effect only).
    struct Open {
        Tag tag;
        TextStyle before;
    };
    std::vector<Open> open;
    TextStyle style = base;
    // Text from plainStart up to at has been scanned but not yet added to a run.
    std::size_t plainStart = 0;
    std::size_t at = 0;
    while (at < markup.size()) {
        const std::optional<ParsedTag> tag = TagAt(markup.substr(at));
        if (!tag) {
            ++at;
            continue;
        }
        // The text before the tag has to be added before the style changes below.
        append(markup.substr(plainStart, at - plainStart), style);
        at += tag->length;
        plainStart = at;
        if (tag->closing) {
            // Searching from the back finds the latest opening of this kind, whatever was opened
            // after it.
            auto it =
                std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.tag == tag->tag; });
            // The markup has already been stepped over, so an unmatched closing tag vanishes
            // without touching the style.
            if (it == open.rend()) continue;
            // Undo only this tag's own change, keeping what later tags of other kinds set.
            const TextStyle before = it->before;
            // In "<b>x<color=red>y</b>z</color>w" the first closing tag resets only bold, so z is
            // still red, and w is back in the base style.
            switch (tag->tag) {
                case Tag::Bold:
                    style.bold = before.bold;
                    break;
                case Tag::Italic:
                    style.italic = before.italic;
                    break;
                case Tag::Color:
                    style.color = before.color;
                    break;
                case Tag::Size:
                    style.size = before.size;
                    break;
            }
            // Converts the reverse iterator to a forward one on the same element, since base()
            // alone points one past it.
            open.erase(std::next(it).base());
            continue;
        }
        // Pushed even when the value turns out to be unusable, so that its closing tag pairs with
        // it and not with an outer one: in "<color=red>a<color=bogus>b</color>c</color>" both b
        // and c stay red.
        open.push_back({tag->tag, style});
        switch (tag->tag) {
            case Tag::Bold:
                style.bold = true;
                break;
            case Tag::Italic:
                style.italic = true;
                break;
            case Tag::Color:
                if (auto color = ParseColor(tag->value)) style.color = *color;
                break;
            case Tag::Size:
                if (auto size = ParseSize(tag->value)) style.size = *size;
                break;
        }
    }
    // Adds what follows the last tag, or the whole text if there was none. Tags still open simply
    // last to the end.
    append(markup.substr(plainStart), style);
    return runs;
}

}  // namespace game
