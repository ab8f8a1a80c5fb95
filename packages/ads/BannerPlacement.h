#pragma once
// Where a banner lies on the screen. Its sizes are in dp, and the emulated device is a phone held
// sideways: the screen counts 720 dp from top to bottom (a pixel a dp on a 720-pixel-high screen,
// never less than half a pixel a dp). The desktop draws the banner there and screen layouts keep
// their controls out of it.

#include "engine/math/MathTypes.h"
#include "engine/ui/UiRect.h"
#include "packages/ads/BannerState.h"

namespace ads {

// Pixels per dp on a screen of that size in pixels.
float DpScale(engine::Vector2 screen);

// The banner's rectangle in pixels from the screen's bottom-left corner, y up (the UI's convention).
engine::UiRect BannerScreenRect(const BannerInfo& banner, engine::Vector2 screen);

}  // namespace ads
