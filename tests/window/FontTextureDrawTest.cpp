// The UI's font atlas on the GPU, made in this process in an offscreen window: one byte a pixel, as
// many rows as the glyphs take, the glyphs' coverage where their places say, and nothing of the atlas
// or of the font files left in memory.

#include <stdlib.h>

#include <backends/imgui_impl_opengl3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/FontTexture.h"
#include "app/desktop/GlApi.h"
#include "app/desktop/UiFonts.h"

namespace {

class FontTextureDraw : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(window.Open("fonts", 64, 64, error)) << error;
        ImGui::CreateContext();
        ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330 core"));
    }
    void TearDown() override {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
        window.Close();
    }

    game::DesktopWindow window;
};

TEST_F(FontTextureDraw, TheAtlasIsOneBytePixelsAsHighAsItsGlyphsAndNoCopyStays) {
    game::UiFonts fonts;
    ASSERT_TRUE(game::LoadFontsIntoCompactTexture(fonts, SAFAR_FONT, 1.0f));
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
    EXPECT_TRUE(atlas.ConfigData.empty()) << "the font files' data is kept";

    const auto texture = GLuint(reinterpret_cast<std::uintptr_t>(atlas.TexID));
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0, height = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_R8);
    EXPECT_EQ(width, atlas.TexWidth);
    EXPECT_EQ(height, atlas.TexHeight);
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());

    // Every glyph lies within the rows; the last row with any coverage is near the texture's edge.
    int lastCovered = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]) lastCovered = y;
    EXPECT_GE(lastCovered, height - 8) << "rows beyond the glyphs: " << height - lastCovered;

    // Each face's "W" is drawn where its glyph's place says.
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            const ImFontGlyph* glyph = fonts.Face(bold, italic)->FindGlyphNoFallback('W');
            ASSERT_NE(glyph, nullptr);
            int covered = 0;
            for (int y = int(glyph->V0 * float(height)); y < int(glyph->V1 * float(height)); ++y)
                for (int x = int(glyph->U0 * float(width)); x < int(glyph->U1 * float(width)); ++x)
                    covered += pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] > 128 ? 1 : 0;
            EXPECT_GT(covered, 100) << "bold " << bold << " italic " << italic;
        }
    }
}

}  // namespace
