/*
 * Stores the fill share, rejecting NaN before the clamp sees it.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) return;
    fillAmount = Clamp01(amount);
}

}  // namespace engine
