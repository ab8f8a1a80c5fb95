#include "engine/audio/AudioRolloff.h"

#include <algorithm>

namespace engine {

float DistanceGain(AudioRolloff rolloff, float nearDistance, float farDistance, float distance) {
    nearDistance = std::max(nearDistance, 1e-3f);
    farDistance = std::max(farDistance, nearDistance);
    const float inverse = nearDistance / std::clamp(distance, nearDistance, farDistance);
    switch (rolloff) {
        case AudioRolloff::Inverse:
            return inverse;
        case AudioRolloff::InverseToSilence:
            if (distance <= nearDistance) return 1.0f;
            if (distance >= farDistance) return 0.0f;
            // The linear share left of the way out: 1 at the near distance, 0 at the far one.
            return inverse * (farDistance - distance) / (farDistance - nearDistance);
    }
    return inverse;
}

}  // namespace engine
