/*
 * Computes sounds sample by sample from sines, decays and noise. Continuous sounds go through
 * Render, which evaluates a function of time; struck ones start from Silence and have Strike add
 * tones into the buffer. Both kinds end in Finish, which scales the peak, so the amplitudes in a
 * recipe matter only relative to each other. MakeSineClip bypasses Finish and keeps the amplitude
 * it is given.
 */
#include "engine/audio/ProceduralClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * 3.14159265358979323846;

std::vector<float> Silence(double seconds) {
    // Rounds to the nearest sample: 0.025 s is 1102.5 samples and gives 1103.
    return std::vector<float>(std::size_t(std::lround(seconds * kProceduralSampleRate)), 0.0f);
}

double SecondsAt(std::size_t i) {
    return double(i) / kProceduralSampleRate;
}

// seconds of samples of wave(t), t in seconds from the start.
template <class Wave>
std::vector<float> Render(double seconds, Wave wave) {
    std::vector<float> out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = float(wave(SecondsAt(i)));
    return out;
}

// A linear rise over attack seconds and fall over the last release seconds of length.
double Envelope(double t, double length, double attack, double release) {
    // An attack of 0 never enters this branch for t from 0 up, so nothing is divided by 0. With
    // the horn's 0.01 s attack, t = 0.005 gives 0.5.
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0, (length - t) / release);
    return 1.0;
}

// A tone with harmonics 1..n at amplitude 1/h (odd ones only for a hollow, square-like sound).
double Harmonics(double frequency, double t, int count, bool oddOnly) {
    double sum = 0.0;
    // count is the highest harmonic, not how many are added: 5 with oddOnly sums harmonics 1, 3
    // and 5 at 1, 1/3 and 1/5.
    for (int h = 1; h <= count; h += oddOnly ? 2 : 1) sum += std::sin(kTwoPi * frequency * h * t) / h;
    return sum;
}

// Adds a struck tone (instant onset, exponential decay) at start seconds.
void Strike(std::vector<float>& out, double start, double frequency, double amplitude,
            double decayPerSecond) {
    // Runs to the end of the buffer and adds to what is there, so strikes overlap. A start past
    // the end adds nothing.
    for (std::size_t i = std::size_t(start * kProceduralSampleRate); i < out.size(); ++i) {
        const double t = SecondsAt(i) - start;
        out[i] += float(amplitude * std::exp(-decayPerSecond * t) * std::sin(kTwoPi * frequency * t));
    }
}

std::shared_ptr<const AudioClip> Finish(std::string name, std::vector<float> samples) {
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::fabs(s));
    // A silent clip is left as it is, since there is no peak to divide by. A peak of 2.0 scales
    // every sample by 0.4.
    if (peak > 0.0f) {
        for (float& s : samples) s *= kProceduralPeak / peak;
    }
    return AudioClip::Make(std::move(name), kProceduralSampleRate, std::move(samples));
}

}  // namespace

std::shared_ptr<const AudioClip> MakeSineClip(std::string name, float frequency, float seconds,
                                              float amplitude, int sampleRate) {
    std::vector<float> samples(std::size_t(std::lround(double(seconds) * sampleRate)));
    // The phase comes from the index rather than a running sum, so rounding errors do not build up
    // over a long clip.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(amplitude * std::sin(kTwoPi * frequency * double(i) / sampleRate));
    return AudioClip::Make(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> MakeEngineHumClip() {
    return Finish("EngineHum", Render(1.0, [](double t) {
                      // Swings the loudness between 0.7 and 1.3 of the drone, eight times a
                      // second.
                      const double pulse = 1.0 + 0.3 * std::sin(kTwoPi * 8.0 * t);
                      return pulse * Harmonics(55.0, t, 6, false);
                  }));
}

std::shared_ptr<const AudioClip> MakeHornClip() {
    constexpr double kLength = 0.5;
    return Finish("Horn", Render(kLength, [](double t) {
                      // Each tone has harmonics 1, 3 and 5. Their sum may pass 1 because Finish
                      // scales it afterwards.
                      const double tones = Harmonics(420.0, t, 5, true) + Harmonics(500.0, t, 5, true);
                      return Envelope(t, kLength, 0.01, 0.05) * tones;
                  }));
}

std::shared_ptr<const AudioClip> MakeClickClip() {
    std::uint32_t seed = 12345u;  // a fixed seed: the same click every time
    return Finish("Click", Render(0.025, [&seed](double t) {
                      // The seed is captured by reference and carries over from sample to sample;
                      // unsigned overflow wraps, as the generator needs.
                      seed = seed * 1664525u + 1013904223u;
                      // The upper 24 bits become a value from -1 up to just below 1: 8388608 /
                      // 16777216 * 2 - 1 is 0.
                      const double noise = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
                      // No envelope is needed: by 25 ms the tone's factor is exp(-8.3), about 0.02
                      // %, so the clip ends without an audible step.
                      return std::exp(-t / 0.003) * std::sin(kTwoPi * 2000.0 * t) +
                             0.5 * std::exp(-t / 0.002) * noise;
                  }));
}

std::shared_ptr<const AudioClip> MakeRewardJingleClip() {
    std::vector<float> out = Silence(0.9);
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};  // C5 E5 G5 C6, Hz
    for (int n = 0; n < 4; ++n) {
        // The top note starts at 0.36 s and has 0.54 s left; at 5 per second it falls to about 7 %
        // by the end, where 12 would leave about 0.2 %.
        const double decay = n == 3 ? 5.0 : 12.0;  // the top note rings on
        Strike(out, 0.12 * n, notes[n], 1.0, decay);
        // An octave above, quieter and fading 1.5 times as fast, so each note starts bright and
        // mellows.
        Strike(out, 0.12 * n, notes[n] * 2.0, 0.3, decay * 1.5);
    }
    return Finish("RewardJingle", std::move(out));
}

std::shared_ptr<const AudioClip> MakeTrainHornClip() {
    constexpr double kLength = 2.0;
    return Finish("TrainHorn", Render(kLength, [](double t) {
                      double chord = 0.0;
                      for (const double f : {277.18, 349.23, 415.30}) chord += Harmonics(f, t, 8, false);
                      // Full level lasts from 0.08 s to 1.75 s; the fall to 0 then keeps the end
                      // from clicking.
                      return Envelope(t, kLength, 0.08, 0.25) * chord;
                  }));
}

std::shared_ptr<const AudioClip> MakeBarrierBellClip() {
    std::vector<float> out = Silence(1.0);
    // Strikes at 0 and 0.5 s in a 1 s clip keep the spacing even across the loop point.
    for (const double at : {0.0, 0.5}) {
        // A bell's inharmonic partials; at 9 per second a strike has fallen to about 1 % by the next.
        Strike(out, at, 1250.0, 1.0, 9.0);
        Strike(out, at, 1250.0 * 2.76, 0.5, 12.0);
        // The higher partials start weaker and fade faster; after 0.5 s this one is down to
        // exp(-8), about 0.03 % of its start.
        Strike(out, at, 1250.0 * 5.40, 0.25, 16.0);
    }
    return Finish("BarrierBell", std::move(out));
}

}  // namespace engine
