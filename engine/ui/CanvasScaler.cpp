#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    float factor = 1.0f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        factor = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    } else if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0.0f &&
               screenSize.y > 0.0f) {
        const float logWidth = std::log2(screenSize.x / referenceResolution.x);
        const float logHeight = std::log2(screenSize.y / referenceResolution.y);
        const float match = Clamp01(matchWidthOrHeight);
        factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    // Canvas units are screen pixels over the factor: a factor above screen / smallest would leave
    // fewer units than the layout needs.
    if (smallestCanvas.x > 0.0f && screenSize.x > 0.0f)
        factor = std::min(factor, screenSize.x / smallestCanvas.x);
    if (smallestCanvas.y > 0.0f && screenSize.y > 0.0f)
        factor = std::min(factor, screenSize.y / smallestCanvas.y);
    return factor;
}

}  // namespace engine
