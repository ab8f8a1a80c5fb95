#include "app/desktop/FontTexture.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstdint>

#include "app/desktop/GlApi.h"
#include "app/desktop/UiFonts.h"

namespace game {

bool LoadFontsIntoCompactTexture(UiFonts& fonts, const std::string& regularFile, float pixelDensity) {
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) return false;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // The backend's texture (it frees it when it shuts down), filled from ImGui's default font.
    const ImTextureID backendTexture = atlas.TexID;
    const auto texture = GLuint(reinterpret_cast<std::uintptr_t>(backendTexture));
    if (!texture) return false;
    atlas.Clear();
    // As many rows as the glyphs take (1,190 of the UI's faces), not the next power of two (2,048).
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    fonts.Load(regularFile, pixelDensity);
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    if (!coverage) return false;

    GLint bound = 0, unpack = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    atlas.SetTexID(backendTexture);
    // The glyphs' places stay; the pixels, now on the GPU, go, and so do the font files' data
    // (2.7 MB) that the atlas was rasterised from.
    atlas.ClearTexData();
    atlas.ClearInputData();
    return true;
}

}  // namespace game
