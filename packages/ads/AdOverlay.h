#pragma once
// The full-screen ad in front of the game, if any. The desktop program draws it with its countdown and
// a close button; headless runs let the viewer policy finish it.

#include <string>

namespace ads {

// Banners are never full-screen: an overlay's format is one of the other three.
enum class AdFormat { None, Banner, Interstitial, RewardedVideo };

struct AdOverlay {
    AdFormat format = AdFormat::None;
    std::string unitId;
    float lengthSeconds = 0.0f;  // s
    float secondsLeft = 0.0f;    // s until it has been watched to the end

    bool IsShowing() const { return format != AdFormat::None; }
};

}  // namespace ads
