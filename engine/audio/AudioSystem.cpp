#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Interpolation.h"

namespace engine {
namespace {

struct Gains {
    float left = 1.0f;
    float right = 1.0f;
};

// Volume on each side of a source as the listener hears it. A placed source fades with its distance
// beyond its minimum distance as its rolloff says and leans to the side it is on; the spatial blend
// mixes that with the unplaced sound. Balance, not constant
// power: a source straight ahead plays at full volume on both sides.
Gains GainsFor(const AudioSource& source, const Transform* listener) {
    const float volume = source.Mute() ? 0.0f : source.Volume();
    float attenuation = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    if (listener && source.SpatialBlend() > 0.0f) {
        const Vector3 offset =
            listener->InverseTransformDirection(source.GetTransform().Position() - listener->Position());
        const float distance = glm::length(offset);
        attenuation = DistanceGain(source.Rolloff(), source.MinDistance(), source.MaxDistance(), distance);
        if (distance > 1e-4f) pan = offset.x / distance;
        attenuation = Lerp(1.0f, attenuation, source.SpatialBlend());
        pan *= source.SpatialBlend();
    }
    const float gain = volume * attenuation;
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

void AddVoice(std::vector<MixVoice>& out, const AudioSource::Voice& voice, float rate, const Gains& gains,
              bool loop) {
    out.push_back({voice.id, voice.clip, voice.position, rate, gains.left * voice.volumeScale,
                   gains.right * voice.volumeScale, loop});
}

}  // namespace

AudioSystem::AudioSystem(Scene& scene) : SceneSystem(scene) {}

void AudioSystem::Register(AudioSource& source) {
    sources.emplace_back(source);
}

void AudioSystem::Register(AudioListener& listener) {
    listeners.emplace_back(listener);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase_if(sources, [&source](const Ref<AudioSource>& r) { return !r || r.Get() == &source; });
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume = Clamp01(volume);
    ApplyMasterGain();
}

void AudioSystem::SetMute(bool value) {
    muted = value;
    ApplyMasterGain();
}

void AudioSystem::ApplyMasterGain() {
    mixer->SetMasterGain(muted ? 0.0f : masterVolume);
}

std::vector<AudioSource*> AudioSystem::PlayingSources() const {
    std::vector<AudioSource*> out;
    for (const Ref<AudioSource>& r : sources) {
        if (r && r->IsActiveAndEnabled() && r->IsPlaying()) out.push_back(r.Get());
    }
    return out;
}

void AudioSystem::EndOfFrame() {
    std::erase_if(sources, [](const Ref<AudioSource>& r) { return !r; });
    std::erase_if(listeners, [](const Ref<AudioListener>& r) { return !r; });
    const AudioListener* listener = nullptr;
    for (const Ref<AudioListener>& r : listeners) {
        if (r->GetEntity().ActiveInHierarchy() && !r->IsDestroying()) {
            listener = r.Get();
            break;
        }
    }
    const Transform* ears = listener ? &listener->GetTransform() : nullptr;
    const bool clockStopped = Time::TimeScale() <= 0.0f;
    std::vector<MixVoice> voices;
    for (const Ref<AudioSource>& r : sources) {
        AudioSource& source = *r;
        if (!source.IsActiveAndEnabled()) continue;
        source.Advance(source.UsesUnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        // The mixer runs on the device's clock and only follows the game's in holding still.
        const bool held = source.IsPaused() || (clockStopped && !source.UsesUnscaledTime());
        const float rate = held ? 0.0f : source.Pitch();
        const Gains gains = GainsFor(source, ears);
        if (source.MainVoice()) AddVoice(voices, *source.MainVoice(), rate, gains, source.Loop());
        for (const AudioSource::Voice& shot : source.OneShots()) AddVoice(voices, shot, rate, gains, false);
    }
    mixer->Publish(std::move(voices));
}

}  // namespace engine
