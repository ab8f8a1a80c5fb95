#pragma once
// The game's sounds, made from code so that it ships no audio files: each function builds the same
// samples on every call (any noise comes from a fixed-seed generator). All are mono at
// kProceduralSampleRate and peak at kProceduralPeak.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

inline constexpr int kProceduralSampleRate = 44100;  // Hz
inline constexpr float kProceduralPeak = 0.8f;       // highest sample value, leaving headroom for mixing

// A pure tone; tests and tools use it as a known signal. Not normalised: its peak is amplitude.
std::shared_ptr<const AudioClip> MakeSineClip(std::string name, float frequency, float seconds,
                                              float amplitude, int sampleRate = kProceduralSampleRate);

// A car engine's idle drone, 1 s long, built of whole-hertz harmonics of 55 Hz with an 8 Hz firing
// pulse so that it loops without a seam; the engine's revs are its source's pitch.
std::shared_ptr<const AudioClip> MakeEngineHumClip();
// A car horn: two tones (420 and 500 Hz), 0.5 s.
std::shared_ptr<const AudioClip> MakeHornClip();
// A button click, 25 ms.
std::shared_ptr<const AudioClip> MakeClickClip();
// The reward jingle: a rising C major arpeggio, 0.9 s.
std::shared_ptr<const AudioClip> MakeRewardJingleClip();
// A train's three-chime horn, 2 s.
std::shared_ptr<const AudioClip> MakeTrainHornClip();
// A crossing bell struck twice a second, 1 s, loopable (each strike has died away before the next).
std::shared_ptr<const AudioClip> MakeBarrierBellClip();

}  // namespace engine
