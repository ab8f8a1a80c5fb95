#pragma once
// What a banner view is doing, shared between the view the game owns and the SDK, which lists the
// visible banners for the desktop program to draw.

#include "packages/ads/AdSize.h"

#include <string>

namespace ads {

struct BannerInfo {
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
};

struct BannerState {
    BannerInfo info;
    bool loading = false;
    bool loaded = false;
    bool shown = false;  // asked to show; it appears once loaded
    bool destroyed = false;

    bool IsVisible() const { return shown && loaded && !destroyed; }
};

}  // namespace ads
