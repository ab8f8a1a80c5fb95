/*
 * Cuts styled runs into words, spaces and line breaks, packs them into lines, then places the
 * lines as one block. The first pass stores each run's x from the start of its line; once every
 * line's width and the block's height are known, the last pass adds the alignment offsets. Widths
 * come from the caller's measure function, heights from font sizes alone.
 */
#include "app/desktop/TextLayout.h"

#include <algorithm>

namespace game {
namespace {

// A piece that never breaks inside: a word, a run of spaces, or a line break.
struct Piece {
    std::string text;
    TextStyle style;
    bool space = false;
    bool lineBreak = false;
};

// Cuts "ab  cd\n" into "ab", two spaces, "cd" and a break. A piece never spans two runs, so each
// has a single style.
std::vector<Piece> Pieces(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        std::size_t at = 0;
        while (at < run.text.size()) {
            const char c = run.text[at];
            if (c == '\n') {
                pieces.push_back({"", run.style, false, true});
                ++at;
                continue;
            }
            const bool space = c == ' ' || c == '\t';
            std::size_t end = at;
            // The character at the start always matches its own kind, so end moves at least one
            // step and the outer loop cannot stall.
            while (end < run.text.size() && run.text[end] != '\n' &&
                   ((run.text[end] == ' ' || run.text[end] == '\t') == space))
                ++end;
            pieces.push_back({run.text.substr(at, end - at), run.style, space, false});
            at = end;
        }
    }
    return pieces;
}

struct Line {
    std::vector<PlacedRun> runs;
    float width = 0.0f;
    float height = 0.0f;
    bool wrapped = false;  // begun by wrapping, not by a "\n"
};

// The part of a line's free width that goes to its left: none, half or all of it.
float HorizontalShare(engine::TextAnchor alignment) {
    switch (alignment) {
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::MiddleCenter:
        case engine::TextAnchor::LowerCenter:
            return 0.5f;
        case engine::TextAnchor::UpperRight:
        case engine::TextAnchor::MiddleRight:
        case engine::TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// The same for the free height above the block.
float VerticalShare(engine::TextAnchor alignment) {
    switch (alignment) {
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::MiddleCenter:
        case engine::TextAnchor::MiddleRight:
            return 0.5f;
        case engine::TextAnchor::LowerLeft:
        case engine::TextAnchor::LowerCenter:
        case engine::TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

TextBlock TextLayout::Layout(const std::vector<TextRun>& runs, float scale, engine::Vector2 rectSize,
                             engine::TextAnchor alignment, const Measure& measure) {
    // There is at least one line from the start, so lines.back() is valid and empty text still
    // yields a block.
    std::vector<Line> lines(1);
    // An empty line is as tall as the text around it.
    float lastPixels = runs.empty() ? 0.0f : runs.front().style.size * scale;
    // Appends a piece to the last line, joining it to the previous run when the styles match, so
    // neighbouring words of one style become one run. The line grows to its tallest piece.
    auto place = [&](const Piece& piece, float pixels, float width) {
        Line& line = lines.back();
        if (!line.runs.empty() && line.runs.back().style == piece.style) {
            line.runs.back().text += piece.text;
            line.runs.back().width += width;
        } else {
            line.runs.push_back({piece.text, piece.style, {line.width, 0.0f}, width});
        }
        line.width += width;
        line.height = std::max(line.height, pixels * kLineSpacing);
    };
    for (const Piece& piece : Pieces(runs)) {
        const float pixels = piece.style.size * scale;
        lastPixels = pixels;
        if (piece.lineBreak) {
            // A line closed without any run would otherwise have height 0, and blank lines between
            // paragraphs would vanish.
            if (lines.back().runs.empty()) lines.back().height = pixels * kLineSpacing;
            lines.emplace_back();
            continue;
        }
        const float width = measure(piece.text, piece.style, pixels);
        Line& line = lines.back();
        // Spaces never cause a wrap, even past the rectangle's edge; they are cut off if the next
        // word wraps.
        if (piece.space) {
            // Spaces where a line wrapped are dropped; a line begun by "\n" keeps its indent.
            if (!(line.runs.empty() && line.wrapped)) place(piece, pixels, width);
            continue;
        }
        // A line's first word is placed whatever its width, so an overlong word does not leave an
        // empty line before it. With a width of 100, a line at 80 and a word of 30 wrap, since 110
        // is over.
        if (!line.runs.empty() && line.width + width > rectSize.x) {
            // The spaces the full line ends with take no room.
            PlacedRun& last = line.runs.back();
            // For a run of spaces only, find_last_not_of gives npos, and adding 1 wraps it to 0:
            // the whole run is cut and then removed.
            const std::size_t kept = last.text.find_last_not_of(" \t") + 1;
            if (kept < last.text.size()) {
                const float trimmed = measure(last.text.substr(kept), last.style, last.style.size * scale);
                last.text.resize(kept);
                last.width -= trimmed;
                line.width -= trimmed;
                if (last.text.empty()) line.runs.pop_back();
            }
            // Adding a line may move the others in memory, so line and last must not be used after
            // this.
            lines.emplace_back();
            lines.back().wrapped = true;
        }
        place(piece, pixels, width);
    }
    // Covers text that is empty or ends in "\n": the last line takes the height of the last piece
    // seen, or of the first run when there were no pieces.
    if (lines.back().runs.empty() && lines.back().height == 0.0f)
        lines.back().height = lastPixels * kLineSpacing;

    TextBlock block;
    for (const Line& line : lines) {
        block.width = std::max(block.width, line.width);
        block.height += line.height;
    }
    // Negative when the block is taller than the rectangle: a block of 70 in 50, aligned to the
    // middle, starts at -10 and runs over equally at both ends.
    float y = (rectSize.y - block.height) * VerticalShare(alignment);
    for (Line& line : lines) {
        const float x = (rectSize.x - line.width) * HorizontalShare(alignment);
        for (PlacedRun& run : line.runs) {
            // Smaller runs of a line sit on its baseline, roughly: their tops drop by the difference.
            const float drop = line.height - run.style.size * scale * kLineSpacing;
            // Beside a 20-pixel run the line is 23 high; a 10-pixel run takes 11.5 of it and so
            // starts 11.5 lower.
            run.position = {run.position.x + x, y + drop};
            block.runs.push_back(std::move(run));
        }
        y += line.height;
    }
    return block;
}

}  // namespace game
