#pragma once
// How a placed sound fades with its distance from the listener.

namespace engine {

enum class AudioRolloff {
    // The inverse of the distance beyond the near distance, held at near/far from the far distance
    // on: a faint sound is left however far away the listener is (a sound meant to carry).
    Inverse,
    // The same inverse fade, brought down along the way to silence at the far distance: heard round
    // its place, gone beyond it (a crossing's bell on a map with several crossings).
    InverseToSilence,
};

// The share of a source's volume heard at distance (m) from it: 1 within nearDistance; farDistance
// is never taken nearer than nearDistance.
float DistanceGain(AudioRolloff rolloff, float nearDistance, float farDistance, float distance);

}  // namespace engine
