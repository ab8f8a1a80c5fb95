#pragma once
// The faces UI text is drawn in: DejaVu Sans regular, bold, oblique and bold oblique, rasterised once
// into Dear ImGui's font atlas at kAtlasPixels and scaled to each text's size when drawn. A face whose
// file is missing falls back to the regular one (and that to ImGui's built-in font), with a log line.
// Glyphs: Latin-1, general punctuation and the currency signs (the rupee sign among them).

#include <string>

struct ImFont;

namespace game {

class UiFonts {
public:
    static constexpr float kAtlasPixels = 48.0f;

    // Adds the faces to the current ImGui context's atlas; regularFile names DejaVuSans.ttf, the
    // other faces are looked for beside it. On a screen of a higher pixel density the text is drawn
    // at more pixels, so the atlas is rasterised at that many times kAtlasPixels (up to 3) to stay sharp.
    void Load(const std::string& regularFile, float pixelDensity = 1.0f);
    ImFont* Face(bool bold, bool italic) const;

private:
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    ImFont* italic = nullptr;
    ImFont* boldItalic = nullptr;
};

}  // namespace game
