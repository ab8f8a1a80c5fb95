#pragma once
// The UI's faces loaded into Dear ImGui's font atlas, and the atlas put on the GPU as one byte a pixel.
// ImGui's OpenGL backend would upload the atlas as four bytes a pixel from a second copy of it in
// memory: for the UI's 2048 x 2048 atlas that is 36 MB more at the peak (four times that on a screen
// of double density), in a window that otherwise holds little. Here the backend makes its texture
// while the atlas holds only ImGui's small default font; the UI's faces are then rasterised and their
// coverage put into that same texture as a single red channel read as (1, 1, 1, coverage), as many
// rows high as the glyphs take; the memory copy of the pixels and the font files' data are freed.
//
// Call once, after ImGui_ImplOpenGL3_Init, with the window's GL context current and nothing loaded
// into the atlas yet. Returns false when the backend's objects cannot be made.

#include <string>

namespace game {

class UiFonts;

bool LoadFontsIntoCompactTexture(UiFonts& fonts, const std::string& regularFile, float pixelDensity);

}  // namespace game
