/*
 * Carries voices from the frame thread to the device's buffer. Publish matches each new voice by
 * id with the cursor it had in the last set, and Mix moves those cursors on while it adds every
 * voice into the output. The voices and cursors lists share their indexes, so they must change
 * together under the lock.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// The clip's value at a fractional sample position, linearly interpolated; past the end it fades
// to the first sample of a loop, or to silence.
float SampleAt(const std::vector<float>& samples, double position, bool loop) {
    // The position must lie within the samples; Mix ends or wraps a cursor before it reads. For
    // samples 0.2 and 0.6, position 0.25 gives 0.2 + 0.4 * 0.25 = 0.3.
    const std::size_t index = std::size_t(position);
    const float a = samples[index];
    const float b = index + 1 < samples.size() ? samples[index + 1] : (loop ? samples[0] : 0.0f);
    return a + (b - a) * float(position - double(index));
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate(sampleRate) {
    assert(sampleRate > 0 && "the mixer needs an output rate above 0");
}

void AudioMixer::SetSampleRate(int hz) {
    assert(hz > 0 && "the mixer needs an output rate above 0");
    std::lock_guard lock(mutex);
    sampleRate = hz;
}

int AudioMixer::SampleRate() const {
    std::lock_guard lock(mutex);
    return sampleRate;
}

void AudioMixer::SetMasterGain(float gain) {
    std::lock_guard lock(mutex);
    masterGain = std::clamp(gain, 0.0f, 1.0f);
}

float AudioMixer::MasterGain() const {
    std::lock_guard lock(mutex);
    return masterGain;
}

std::size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex);
    return voices.size();
}

void AudioMixer::Publish(std::vector<MixVoice> next) {
    // Sized before the lock is taken, so Mix does not wait for this allocation.
    std::vector<Cursor> nextCursors(next.size());
    std::lock_guard lock(mutex);
    std::unordered_map<std::uint64_t, std::size_t> known;
    for (std::size_t i = 0; i < voices.size(); ++i) known.emplace(voices[i].id, i);
    for (std::size_t i = 0; i < next.size(); ++i) {
        const auto found = known.find(next[i].id);
        if (found != known.end()) {
            // A known id keeps its cursor, ended flag included, and its published position is
            // ignored.
            nextCursors[i] = cursors[found->second];
        } else if (next[i].clip) {
            // Seconds become clip samples: 0.5 s into a 44100 Hz clip is sample 22050.
            nextCursors[i].sample = next[i].position * next[i].clip->SampleRate();
        }
    }
    // The old voices (and any clip no one else holds) are freed here, on the frame thread.
    voices.swap(next);
    cursors.swap(nextCursors);
}

void AudioMixer::Mix(float* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    std::fill(out, out + std::size_t(frames) * channels, 0.0f);
    std::lock_guard lock(mutex);
    for (std::size_t v = 0; v < voices.size(); ++v) {
        const MixVoice& voice = voices[v];
        Cursor& cursor = cursors[v];
        // A rate of 0 skips the voice without touching its cursor, so it resumes at the same
        // sample.
        if (cursor.ended || !voice.clip || voice.clip->SampleCount() == 0 || voice.rate <= 0.0f) continue;
        const std::vector<float>& samples = voice.clip->Samples();
        const double count = double(samples.size());
        // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz device at rate 1 moves on
        // by 0.5.
        const double step = double(voice.clip->SampleRate()) / sampleRate * voice.rate;
        const float left = voice.gainLeft * masterGain;
        const float right = voice.gainRight * masterGain;
        for (int f = 0; f < frames; ++f) {
            if (cursor.sample >= count) {
                if (!voice.loop) {
                    cursor.ended = true;
                    break;
                }
                // Keeps the overshoot, so the loop stays in time: 100.5 in a clip of 100 samples
                // becomes 0.5.
                cursor.sample = std::fmod(cursor.sample, count);
            }
            const float s = SampleAt(samples, cursor.sample, voice.loop);
            float* frame = out + std::size_t(f) * channels;
            if (channels == 1) {
                frame[0] += s * 0.5f * (left + right);
            } else {
                frame[0] += s * left;
                frame[1] += s * right;
            }
            cursor.sample += step;
        }
    }
    // Clamped only after every voice is added, since the sum can pass 1: 0.8 + 0.7 is cut to 1.
    for (float* p = out; p != out + std::size_t(frames) * channels; ++p) *p = std::clamp(*p, -1.0f, 1.0f);
}

}  // namespace engine
