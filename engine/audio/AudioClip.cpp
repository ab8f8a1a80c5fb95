/*
 * Moves the caller's name and samples through Make into one shared const object without copying
 * them.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name(std::move(name)), sampleRate(sampleRate), samples(std::move(samples)) {
    // Length divides by this rate, and the mixer derives its step from it.
    assert(sampleRate > 0 && "a clip needs a sample rate above 0");
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, int sampleRate,
                                                 std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

}  // namespace engine
