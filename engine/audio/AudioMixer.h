#pragma once
// Mixes the sounds of the frame into the output buffer of the sound device.
//
// Threads: the frame thread publishes what sounds (Publish, SetMasterGain), the device's audio thread
// pulls samples (Mix); both take the mixer's one lock, which Mix holds only while it fills one buffer.
// Mix never allocates or frees memory: every clip it reads is kept alive by the published voices, and
// they are replaced only by Publish on the frame thread. Keep the mixer (it is handed out as a
// std::shared_ptr) for as long as the device may call Mix.
//
// The mixer keeps its own play cursor for each voice, so the output runs on without a seam while the
// game's positions (which follow game time) are published; a voice whose id is new starts at its
// published position. A voice the game has ended is no longer published and is cut at once.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound as the frame thread sees it.
struct MixVoice {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // s into the clip, where a new voice begins
    float rate = 1.0f;      // playback rate; 0 holds the voice where it is
    float gainLeft = 1.0f;  // volume on each side, 0..1
    float gainRight = 1.0f;
    bool loop = false;
};

class AudioMixer {
public:
    static constexpr int kDefaultSampleRate = 44100;  // Hz

    explicit AudioMixer(int sampleRate = kDefaultSampleRate);

    // The device's output rate; clips of other rates are resampled to it.
    void SetSampleRate(int hz);
    int SampleRate() const;
    // Multiplies everything; 0 is silence (the game's sound switched off).
    void SetMasterGain(float gain);
    float MasterGain() const;

    // Frame thread: the voices that sound now, replacing the last set.
    void Publish(std::vector<MixVoice> voices);
    std::size_t VoiceCount() const;

    // Audio thread: writes frames of interleaved samples, channels per frame, each -1..1. One channel
    // gets the middle of the two sides; with more than two the others are silent.
    void Mix(float* out, int frames, int channels);

private:
    struct Cursor {
        double sample = 0.0;  // position in the clip's own samples
        bool ended = false;
    };

    mutable std::mutex mutex;
    int sampleRate;
    float masterGain = 1.0f;
    std::vector<MixVoice> voices;
    std::vector<Cursor> cursors;  // one for each voice
};

}  // namespace engine
