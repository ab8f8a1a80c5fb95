/*
 * Checks how a sprite name becomes a PNG path under the content's images, and that absolute, empty
 * or upward-climbing names yield no path at all.
 */
#include "app/desktop/TextureCache.h"

#include <gtest/gtest.h>

namespace {

using game::TextureCache;

TEST(TextureCacheSpriteFile, NamesStayInsideTheContentImages) {
    const std::filesystem::path content = "/content";
    EXPECT_EQ(TextureCache::SpriteFile(content, "logo/safar"),
              std::filesystem::path("/content/images/logo/safar.png"));
    for (const char* outside : {"../secret", "logo/../../etc/passwd", "/etc/passwd", ""})
        EXPECT_FALSE(TextureCache::SpriteFile(content, outside).has_value()) << outside;
}

}  // namespace
