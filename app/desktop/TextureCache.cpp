/*
 * Turns engine textures and UI picture names into GL textures, stored so that later requests can
 * reuse them. Get and Target share one map keyed by the texture's address, while Sprite keeps its
 * own by name. The sampling helpers take no id and act on the bound texture, so it has to be bound
 * before they run. Sweep and SweepSprites free what is no longer held or shown. Making and freeing
 * both need a current GL context.
 */
#include "app/desktop/TextureCache.h"

#include <stb_image.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/desktop/PngStrips.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// Smoothed and clamped: a UI picture's, and a texture's until its own sampling is set.
void PlainSampling() {
    // GL's default shrinking filter reads mipmaps, and a texture with level 0 alone is incomplete
    // under it, so a filter must be set even where no sampling was asked for.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Leaves the new texture bound, which callers rely on when they set its sampling next. A null rgba
// gives storage with undefined contents, as Target wants for a colour buffer. Four bytes a pixel
// keep every row on GL's default 4-byte alignment, whatever the width.
GLuint MakeTexture(int width, int height, const void* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    PlainSampling();
    return id;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path contentDir) : contentDir(std::move(contentDir)) {}

GLuint TextureCache::White() {
    if (!white) {
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        white = MakeTexture(1, 1, pixel);
    }
    return white;
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries) Free(entry);
    for (auto& [name, sprite] : sprites) {
        if (sprite.id) glDeleteTextures(1, &*sprite.id);
    }
    if (white) glDeleteTextures(1, &white);
}

void TextureCache::ApplySampling(const engine::Texture& texture) {
    const GLint wrap = texture.Wrap() == engine::TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    switch (texture.Filter()) {
        case engine::TextureFilter::Point:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            break;
        case engine::TextureFilter::Bilinear:
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            break;
        case engine::TextureFilter::Trilinear:
            // The mipmap filter set below needs the full chain of levels, which is built from the
            // picture already uploaded.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            break;
    }
}

GLuint TextureCache::LoadFile(const std::filesystem::path& file, const engine::Texture* sampling) {
    int width = 0, height = 0;
    return LoadFile(file, sampling, width, height);
}

GLuint TextureCache::LoadFile(const std::filesystem::path& file, const engine::Texture* sampling, int& width,
                              int& height) {
    // A PNG goes to the GPU a strip at a time; other files (and interlaced PNGs) are decoded whole.
    GLuint id = 0;
    if (const PngTexture png = LoadPngInStrips(file); png.id) {
        id = png.id;
        width = png.width;
        height = png.height;
        PlainSampling();
    } else {
        int channels = 0;
        // Rows bottom first, as the engine's own pixels are.
        stbi_set_flip_vertically_on_load(1);
        stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
        if (!pixels) return 0;
        id = MakeTexture(width, height, pixels);
        stbi_image_free(pixels);
    }
    // UI pictures pass null and keep the plain sampling. For the others the limit comes second: GL
    // builds mipmaps from the base level, which must still be 0 on this new texture.
    if (sampling) {
        ApplySampling(*sampling);
        ApplyLimit(*sampling, width, height);
    }
    return id;
}

// Counts the halvings of the longer side down to 1: 256 x 64 takes 8, so a limit of 2 makes level
// 2, 64 x 16, the largest one sampled. The clamp keeps the base on a level that exists, so a 2 x 2
// texture under a limit of 5 shows its level 1.
void TextureCache::ApplyLimit(const engine::Texture& texture, int width, int height) const {
    if (texture.Filter() != engine::TextureFilter::Trilinear) return;
    int smallest = 0;  // the level of 1 x 1
    for (int side = std::max(width, height); side > 1; side /= 2) ++smallest;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::clamp(textureLimit, 0, smallest));
}

void TextureCache::SetTextureLimit(int levels) {
    if (levels == textureLimit) return;
    textureLimit = levels;
    for (auto& [key, entry] : entries) {
        const std::shared_ptr<engine::Texture> texture = entry.texture.lock();
        // Skips textures no one holds, which await Sweep, entries with nothing on the GPU, which
        // get the limit when they are made, and render targets.
        if (!texture || !entry.id || entry.target) continue;
        glBindTexture(GL_TEXTURE_2D, entry.id);
        ApplyLimit(*texture, texture->Width(), texture->Height());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

GLuint TextureCache::Get(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return White();
    if (auto target = std::dynamic_pointer_cast<engine::RenderTexture>(texture)) {
        const RenderTarget* made = Target(target);
        return made ? made->color : White();
    }
    Entry& entry = entries[texture.get()];
    // The key is only an address, and a new texture can be given that of a dead one; the weak
    // pointer tells them apart. In a fresh entry it is empty and counts as expired, so that entry
    // is stale too.
    const bool stale = entry.texture.expired() || entry.texture.lock() != texture;
    if (!stale && entry.id && entry.revision == texture->Revision()) return entry.id;
    if (stale && entry.id) Free(entry);
    entry.texture = texture;
    entry.revision = texture->Revision();
    if (!texture->Pixels().empty()) {
        if (!entry.id) {
            entry.id = MakeTexture(texture->Width(), texture->Height(), texture->Pixels().data());
        } else {
            // Changed pixels go into the storage already there, so the id stays the same; the size
            // has to be that of the first upload.
            glBindTexture(GL_TEXTURE_2D, entry.id);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), GL_RGBA,
                            GL_UNSIGNED_BYTE, texture->Pixels().data());
        }
        ApplySampling(*texture);
        ApplyLimit(*texture, texture->Width(), texture->Height());
        return entry.id;
    }
    // Reached with no pixels in memory. An id already there is kept whatever the revision, so a
    // file that loaded is not read again.
    if (!entry.id && !texture->Path().empty()) {
        entry.id = LoadFile(contentDir / texture->Path(), texture.get());
        if (!entry.id)
            engine::Log::Warning("texture " + texture->Name() + ": cannot load " + texture->Path());
    }
    return entry.id ? entry.id : White();
}

const RenderTarget* TextureCache::Target(const std::shared_ptr<engine::RenderTexture>& texture) {
    if (!texture) return nullptr;
    Entry& entry = entries[texture.get()];
    const bool stale = entry.texture.expired() || entry.texture.lock() != texture;
    if (stale) {
        Free(entry);
        entry.texture = texture;
    }
    if (entry.target) return entry.target.get();
    auto target = std::make_unique<RenderTarget>();
    target->width = texture->Width();
    target->height = texture->Height();
    target->color = MakeTexture(target->width, target->height, nullptr);
    ApplySampling(*texture);
    glGenFramebuffers(1, &target->frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color, 0);
    // With 0 bits no render buffer is made and depth stays 0, which Free reads as nothing to
    // delete. More than 16 bits take the 24-bit format, 1 to 16 the 16-bit one.
    if (texture->DepthBits() > 0) {
        glGenRenderbuffers(1, &target->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target->depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              texture->DepthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                              target->width, target->height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    entry.id = target->color;
    entry.target = std::move(target);
    if (!complete) {
        engine::Log::Warning("render texture " + texture->Name() + ": the driver refuses its frame buffer");
        // The target is in the entry by now, so Free releases frame buffer, depth and colour
        // together. The texture stays recorded without a target, and the next call tries anew.
        Free(entry);
        entry.texture = texture;
        return nullptr;
    }
    return entry.target.get();
}

std::optional<std::filesystem::path> TextureCache::SpriteFile(const std::filesystem::path& contentDir,
                                                              const std::string& name) {
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    const std::filesystem::path base = contentDir / "images" / relative;
    for (const char* extension : {".png", ".jpg"}) {
        std::filesystem::path file = base;
        // Appended, not replaced, so a dot in the name survives: "v1.5" gives "v1.5.png".
        file += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    // With neither file there the .png path is returned all the same; loading it fails, and Sprite
    // stores the miss.
    return base.string() + ".png";
}

std::optional<GLuint> TextureCache::Sprite(const std::string& name) {
    auto it = sprites.find(name);
    // Answers from the map for a picture on the GPU and for a known miss, whose large is false. A
    // swept picture, large but without an id, goes on to be loaded again.
    if (it != sprites.end() && (it->second.id || !it->second.large)) {
        it->second.asked = true;
        return it->second.id;
    }
    const bool before = it != sprites.end();  // a large picture swept away, now shown again
    std::optional<GLuint> loaded;
    int width = 0, height = 0;
    if (const auto file = SpriteFile(contentDir, name)) {
        if (const GLuint id = LoadFile(*file, nullptr, width, height)) loaded = id;
    }
    if (!loaded && !before)
        engine::Log::Warning("picture \"" + name + "\": no image in the content; drawn as a placeholder");
    SpriteEntry& entry = sprites[name];
    entry.id = loaded;
    // The area decides, not either side: 1024 x 256 is 262144 pixels and counts as large, just as
    // 512 x 512 does. A failed load is not large, which makes the miss final.
    entry.large = loaded && width * height >= kLargeSpritePixels;
    entry.asked = true;
    return loaded;
}

void TextureCache::SweepSprites() {
    for (auto& [name, sprite] : sprites) {
        // A picture asked for since the last sweep stays and has its mark cleared, so it goes at
        // the first later sweep with no request in between. large stays set when the id is reset,
        // as Sprite's sign to load again.
        if (sprite.large && sprite.id && !sprite.asked) {
            glDeleteTextures(1, &*sprite.id);
            sprite.id.reset();
        }
        sprite.asked = false;
    }
}

int TextureCache::SpritesHeld() const {
    int held = 0;
    for (const auto& [name, sprite] : sprites) held += sprite.id ? 1 : 0;
    return held;
}

void TextureCache::Sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.texture.expired()) {
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Deletes through target or through id, not both, since for a render texture the two name one GL
// texture. With nothing made it calls no GL, and clearing id lets Get or Target fill the entry
// again.
void TextureCache::Free(Entry& entry) {
    if (entry.target) {
        glDeleteFramebuffers(1, &entry.target->frameBuffer);
        if (entry.target->depth) glDeleteRenderbuffers(1, &entry.target->depth);
        glDeleteTextures(1, &entry.target->color);
        entry.target.reset();
    } else if (entry.id) {
        glDeleteTextures(1, &entry.id);
    }
    entry.id = 0;
}

}  // namespace game
