/*
 * Keeps what a source is playing: a main voice, its one-shots, a pause flag shared by both and the
 * start point of the next Play. Game code starts, stops and moves the voices; the audio system
 * calls Advance each frame and then reads those that are left. Giving a voice a new id is what
 * makes the mixer drop its old cursor.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

constexpr float kMaximumPitch = 3.0f;

// Voice ids are never reused, so the mixer can tell a restarted sound from the one it was playing.
std::uint64_t NextVoiceId() {
    // One counter serves all sources, so ids do not clash between them. The first id is 1, which
    // leaves 0 as the default of an unstarted voice.
    static std::uint64_t next = 0;
    return ++next;
}

// Moves a voice on; false once a voice that does not loop has played to its end.
bool AdvanceVoice(AudioSource::Voice& voice, double seconds, bool loop) {
    const double length = voice.clip->Length();
    voice.position += seconds;
    if (voice.position < length) return true;
    // An empty clip ends even when looping, which also keeps a zero length out of fmod below.
    if (!loop || length <= 0.0) return false;
    // In a 2 s loop, 1.9 + 0.3 = 2.2 wraps to 0.2.
    voice.position = std::fmod(voice.position, length);
    return true;
}

}  // namespace

void AudioSource::Sanitize() {
    settings.volume = Clamp01(settings.volume);
    settings.pitch = Clamp(settings.pitch, 0.0f, kMaximumPitch);
    settings.spatialBlend = Clamp01(settings.spatialBlend);
    // The audio system divides by a distance clamped to at least this value, so it must stay above
    // 0.
    settings.minDistance = std::max(settings.minDistance, 1e-3f);
    // Raised to the minimum if needed, so that the range for clamping distances is never reversed.
    settings.maxDistance = std::max(settings.maxDistance, settings.minDistance);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    settings.clip = std::move(clip);
    main.reset();
    startAt = 0.0;
}

void AudioSource::SetVolume(float value) {
    settings.volume = Clamp01(value);
}

void AudioSource::SetPitch(float value) {
    settings.pitch = Clamp(value, 0.0f, kMaximumPitch);
}

void AudioSource::SetSpatialBlend(float value) {
    settings.spatialBlend = Clamp01(value);
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    settings.minDistance = minDistance;
    settings.maxDistance = maxDistance;
    Sanitize();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !settings.clip) {
        Log::Warning("AudioSource on \"" + GetEntity().Name() +
                     "\" cannot play: " + (settings.clip ? "it is disabled" : "it has no clip"));
        return;
    }
    // Replaces a main voice that is still playing; one-shots stay, and clearing the pause below
    // releases them too.
    main = Voice{NextVoiceId(), settings.clip, std::min(startAt, settings.clip->Length()), 1.0f};
    startAt = 0.0;
    paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!IsActiveAndEnabled() || !clip) {
        Log::Warning("AudioSource on \"" + GetEntity().Name() +
                     "\" cannot play a one-shot: " + (clip ? "it is disabled" : "no clip given"));
        return;
    }
    // A negative scale becomes 0, but there is no upper limit. While the source is paused, the new
    // one-shot is held with the rest.
    oneShots.push_back(Voice{NextVoiceId(), std::move(clip), 0.0, std::max(volumeScale, 0.0f)});
}

void AudioSource::Stop() {
    main.reset();
    oneShots.clear();
    paused = false;
    startAt = 0.0;
}

void AudioSource::Pause() {
    // With nothing to hold, the flag stays off, so a one-shot started later is not stuck.
    if (main || !oneShots.empty()) paused = true;
}

void AudioSource::UnPause() {
    paused = false;
}

bool AudioSource::IsPlaying() const {
    return !paused && (main.has_value() || !oneShots.empty());
}

double AudioSource::GetTime() const {
    return main ? main->position : startAt;
}

void AudioSource::SetTime(double seconds) {
    const double length = settings.clip ? settings.clip->Length() : 0.0;
    const double at = std::clamp(seconds, 0.0, length);
    if (main) {
        main->position = at;
        main->id = NextVoiceId();  // a jump: the mixer restarts from here
    } else {
        startAt = at;
    }
}

void AudioSource::Advance(double seconds) {
    if (paused) return;
    // Pitch scales the time: 0.02 s at pitch 1.5 moves each voice by 0.03 s.
    const double step = seconds * settings.pitch;
    if (main && !AdvanceVoice(*main, step, settings.loop)) main.reset();
    // Passes false for loop, so one-shots end even on a looping source.
    std::erase_if(oneShots, [step](Voice& v) { return !AdvanceVoice(v, step, false); });
}

void AudioSource::OnCreate() {
    GetScene().System<AudioSystem>().Register(*this);
}

void AudioSource::OnEnable() {
    // The clip test avoids Play's warning for a source that has none yet.
    if (settings.playOnAwake && settings.clip) Play();
}

void AudioSource::OnDisable() {
    // Also clears the pause and the start point, so enabling it again plays from the beginning.
    Stop();
}

void AudioSource::OnDestroy() {
    // During scene teardown the systems may already be gone; never make one then.
    if (auto* system = GetScene().FindSystem<AudioSystem>()) system->Unregister(*this);
}

}  // namespace engine
