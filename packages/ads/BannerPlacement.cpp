/*
 * Converts a banner's dp size to pixels and centres it along the top or bottom screen edge.
 */
#include "packages/ads/BannerPlacement.h"

#include <algorithm>

namespace ads {

float DpScale(engine::Vector2 screen) {
    return std::max(screen.y / 720.0f, 0.5f);
}

engine::UiRect BannerScreenRect(const BannerInfo& banner, engine::Vector2 screen) {
    const float s = DpScale(screen);
    // A full-width banner at 1080 pixels: scale 1.5, 720 dp high, so 50 dp becomes 75 pixels.
    const float height = float(banner.size.HeightFor(int(screen.y / s))) * s;
    const float width = banner.size.fullWidth ? screen.x : std::min(float(banner.size.width) * s, screen.x);
    const float x = (screen.x - width) * 0.5f;
    const float y = banner.position == AdPosition::Top ? screen.y - height : 0.0f;
    return {x, y, width, height};
}

}  // namespace ads
