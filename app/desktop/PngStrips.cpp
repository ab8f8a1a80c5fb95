#include "app/desktop/PngStrips.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace game {
namespace {

constexpr int kStripRows = 32;

// libpng reports a damaged file by longjmp: what it jumps over must need no destructor, so the
// reading keeps its state in plain fields and frees it by hand.
struct Reading {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::uint8_t* strip = nullptr;  // kStripRows rows, the last read first
    GLuint texture = 0;

    ~Reading() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
        delete[] strip;
    }
};

// The reading itself; false when the file is not taken or is damaged. Only plain locals here.
bool Read(Reading& r, PngTexture& out) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_init_io(r.png, r.file);
    png_read_info(r.png, r.info);
    const png_uint_32 width = png_get_image_width(r.png, r.info), height = png_get_image_height(r.png, r.info);
    if (png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE || width == 0 || height == 0 ||
        width > 16384 || height > 16384)
        return false;
    const int type = png_get_color_type(r.png, r.info);
    png_set_expand(r.png);  // palette to RGB, grey under 8 bits to 8, a transparent colour to alpha
    png_set_strip_16(r.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
        png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != png_size_t(width) * 4) return false;

    const std::size_t rowBytes = std::size_t(width) * 4;
    r.strip = new std::uint8_t[rowBytes * kStripRows];
    glGenTextures(1, &r.texture);
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    GLint unpack = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The file's rows run top first; a strip of n rows from row `top` is the texture's rows
    // height - top - n up to height - top, the file's last of them first.
    for (png_uint_32 top = 0; top < height; top += kStripRows) {
        const png_uint_32 rows = height - top < png_uint_32(kStripRows) ? height - top : png_uint_32(kStripRows);
        for (png_uint_32 i = 0; i < rows; ++i) png_read_row(r.png, r.strip + rowBytes * (rows - 1 - i), nullptr);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, GLint(height - top - rows), GLsizei(width), GLsizei(rows), GL_RGBA,
                        GL_UNSIGNED_BYTE, r.strip);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    out = {r.texture, int(width), int(height)};
    r.texture = 0;  // handed over
    return true;
}

}  // namespace

PngTexture LoadPngInStrips(const std::filesystem::path& file) {
    Reading r;
    r.file = std::fopen(file.c_str(), "rb");
    if (!r.file) return {};
    png_byte signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, r.file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return {};
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!r.png) return {};
    r.info = png_create_info_struct(r.png);
    if (!r.info) return {};
    png_set_sig_bytes(r.png, sizeof signature);
    PngTexture out;
    if (!Read(r, out)) {
        if (r.texture) glDeleteTextures(1, &r.texture);
        return {};
    }
    return out;
}

}  // namespace game
