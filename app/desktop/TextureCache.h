#pragma once
// The GPU copies of textures: pictures with their own pixels (uploaded again when their revision
// changes), pictures from image files of the content folder (loaded once), the UI's pictures by
// name (<content>/images/<name>.png), and render textures with the frame buffers cameras draw into.
// The copy of a texture no one holds any more is freed at the next Sweep.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/desktop/GlApi.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace game {

struct RenderTarget {
    GLuint frameBuffer = 0;
    GLuint color = 0;  // the texture materials show
    GLuint depth = 0;  // render buffer; 0 without depth
    int width = 0;
    int height = 0;
};

class TextureCache {
public:
    explicit TextureCache(std::filesystem::path contentDir);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The texture to sample for it: a plain white one for null, for a texture whose file is missing
    // and for one with neither pixels nor file (a video that has not played yet).
    GLuint Get(const std::shared_ptr<engine::Texture>& texture);
    // A 1 x 1 white texture, made on first use (so that a cache that never draws needs no GL).
    GLuint White();
    // The frame buffer a camera draws into, made on first use.
    const RenderTarget* Target(const std::shared_ptr<engine::RenderTexture>& texture);
    // A UI picture by its name; nullopt when the content has no such image (logged once).
    std::optional<GLuint> Sprite(const std::string& name);
    void Sweep();
    // Frees the large UI pictures (kLargeSpritePixels or more: the logo, the loading pictures, 3 to
    // 4 MB each) that no Sprite call asked for since the last sweep, after a frame's UI is drawn: a
    // picture that shows again is loaded again. The small ones (icons) stay once loaded.
    void SweepSprites();
    static constexpr int kLargeSpritePixels = 512 * 512;
    // UI pictures held on the GPU now; for tests.
    int SpritesHeld() const;
    // Mipmap levels skipped by every smoothed (trilinear) texture, now and as they are made: 0 full
    // size, 1 half, 2 a quarter (the quality level's texture limit). A texture keeps its smallest level.
    void SetTextureLimit(int levels);
    int TextureLimit() const { return textureLimit; }

    // The content file of a UI picture's name: images/<name>.png (or .jpg) under the content folder.
    // Null for a name that would leave the folder ("..", an absolute path).
    static std::optional<std::filesystem::path> SpriteFile(const std::filesystem::path& contentDir,
                                                           const std::string& name);

private:
    struct Entry {
        std::weak_ptr<engine::Texture> texture;
        GLuint id = 0;
        std::uint32_t revision = 0;
        std::unique_ptr<RenderTarget> target;
    };
    static void ApplySampling(const engine::Texture& texture);
    // The texture limit on the bound texture of that size, if it has mipmaps.
    void ApplyLimit(const engine::Texture& texture, int width, int height) const;
    // The picture's texture; 0 when the file is not an image. Its size in width and height.
    GLuint LoadFile(const std::filesystem::path& file, const engine::Texture* sampling);
    GLuint LoadFile(const std::filesystem::path& file, const engine::Texture* sampling, int& width, int& height);
    static void Free(Entry& entry);

    std::filesystem::path contentDir;
    GLuint white = 0;
    int textureLimit = 0;
    std::unordered_map<const engine::Texture*, Entry> entries;
    struct SpriteEntry {
        std::optional<GLuint> id;  // nullopt: no such image
        bool large = false;
        bool asked = true;  // since the last sweep
    };
    std::unordered_map<std::string, SpriteEntry> sprites;
};

}  // namespace game
