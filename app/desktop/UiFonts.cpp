/*
 * Puts the faces into ImGui's atlas and picks one by style on request. Load has to come first,
 * since Face returns null until it has run; a styled face that failed to load stays null and is
 * replaced at lookup.
 */
#include "app/desktop/UiFonts.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace game {
namespace {

// Inclusive first and last pairs, ended by 0. ImGui keeps the pointer, so the array must outlive
// the atlas build.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0x20A0, 0x20CF,
                                0x2190, 0x21FF, 0x2713, 0x2717, 0};

ImFont* AddFace(const std::filesystem::path& file, float pixels) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        engine::Log::Warning("font " + file.string() + " is missing");
        return nullptr;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(file.string().c_str(), pixels, &config, kGlyphRanges);
}

}  // namespace

void UiFonts::Load(const std::string& regularFile, float pixelDensity) {
    // Density 2 gives 96 pixels, 0.5 still gives 48.
    const float pixels = kAtlasPixels * std::clamp(pixelDensity, 1.0f, 3.0f);
    const std::filesystem::path file(regularFile);
    const std::filesystem::path folder = file.parent_path();
    regular = AddFace(file, pixels);
    if (!regular) regular = ImGui::GetIO().Fonts->AddFontDefault();
    bold = AddFace(folder / "DejaVuSans-Bold.ttf", pixels);
    italic = AddFace(folder / "DejaVuSans-Oblique.ttf", pixels);
    boldItalic = AddFace(folder / "DejaVuSans-BoldOblique.ttf", pixels);
}

ImFont* UiFonts::Face(bool wantBold, bool wantItalic) const {
    ImFont* face = wantBold && wantItalic ? boldItalic : wantBold ? bold : wantItalic ? italic : regular;
    // Bold italic falls back to bold before regular; italic alone goes straight to regular.
    if (!face && wantBold) face = bold;
    return face ? face : regular;
}

}  // namespace game
