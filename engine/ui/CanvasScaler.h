#pragma once
// How a canvas turns its canvas units into screen pixels. With ScaleWithScreenSize the layout is made
// for a reference resolution and grows or shrinks with the screen: matchWidthOrHeight 0 follows the
// width, 1 the height, values between blend the two on a logarithmic scale (so a screen twice as wide
// and half as tall as the reference scales by 1 at 0.5). ConstantPixelSize uses scaleFactor as is.

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800.0f, 600.0f};  // pixels of the layout as designed
    float matchWidthOrHeight = 0.0f;              // 0 width .. 1 height, clamped when used
    float scaleFactor = 1.0f;                     // ConstantPixelSize only
    // The fewest canvas units a side ever gets: on a screen smaller than this in either side the
    // whole canvas shrinks to fit instead of its layout running into itself. 0 on a side: no floor.
    Vector2 smallestCanvas{0.0f, 0.0f};

    // Screen pixels per canvas unit on a screen of that size. A reference or screen side of zero or
    // less (not yet known) gives 1 rather than an infinite or zero scale; so does a non-positive
    // constant scaleFactor. The smallest canvas applies in both modes.
    float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace engine
