#pragma once
// A sound emitter on an entity: one clip of its own (Play, with loop) and any number of one-shots
// (PlayOneShot) over it. Play positions follow game time, so a paused game holds every sound where it
// is and a one-shot ends once its length of game time has passed; a source that uses unscaled time
// (a button click while the settings panel has stopped the clock) plays on. The AudioSystem of the
// scene advances the positions at the end of each frame and hands them to the mixer.
//
// A source plays only while it is enabled in an active entity: disabling it stops everything it
// plays, and enabling it starts its clip again if it plays on awake.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/core/Component.h"

namespace engine {

struct AudioSourceSettings {
    std::shared_ptr<const AudioClip> clip = nullptr;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate, 0..3; 0 holds the sound
    bool loop = false;
    bool playOnAwake = false;      // starts the clip each time the source is enabled
    float spatialBlend = 0.0f;     // 0: heard the same everywhere; 1: placed at its entity
    float minDistance = 1.0f;      // units; full volume within it
    float maxDistance = 500.0f;    // units; where the rolloff ends (see AudioRolloff)
    AudioRolloff rolloff = AudioRolloff::Inverse;
    bool useUnscaledTime = false;  // plays on while the game clock is stopped
};

class AudioSource final : public Component {
public:
    // A sound being played: by the source's own clip or by a one-shot.
    struct Voice {
        std::uint64_t id = 0;  // a new id whenever it starts or jumps, so the mixer follows
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;     // s into the clip
        float volumeScale = 1.0f;  // of a one-shot
    };

    AudioSource() = default;
    explicit AudioSource(AudioSourceSettings settings) : settings(std::move(settings)) { Sanitize(); }

    const std::shared_ptr<const AudioClip>& Clip() const { return settings.clip; }
    // A new clip stops the old one (one-shots play on).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return settings.volume; }
    void SetVolume(float value);
    float Pitch() const { return settings.pitch; }
    void SetPitch(float value);
    bool Loop() const { return settings.loop; }
    void SetLoop(bool value) { settings.loop = value; }
    bool PlayOnAwake() const { return settings.playOnAwake; }
    void SetPlayOnAwake(bool value) { settings.playOnAwake = value; }
    float SpatialBlend() const { return settings.spatialBlend; }
    void SetSpatialBlend(float value);
    float MinDistance() const { return settings.minDistance; }
    float MaxDistance() const { return settings.maxDistance; }
    void SetDistances(float minDistance, float maxDistance);
    AudioRolloff Rolloff() const { return settings.rolloff; }
    void SetRolloff(AudioRolloff value) { settings.rolloff = value; }
    bool UsesUnscaledTime() const { return settings.useUnscaledTime; }
    void SetUseUnscaledTime(bool value) { settings.useUnscaledTime = value; }
    // Silences this source alone; it plays on.
    bool Mute() const { return muted; }
    void SetMute(bool value) { muted = value; }

    // Starts the clip from the beginning (or from a position set with SetTime while stopped), ending
    // a pause. Without a clip, or while disabled, nothing plays and a warning is logged.
    void Play();
    // Plays clip once over whatever sounds, at this source's volume times volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Ends the clip and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are until UnPause (or Play, which starts over).
    void Pause();
    void UnPause();
    // The clip or a one-shot sounds: started, not ended, not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    std::size_t OneShotCount() const { return oneShots.size(); }

    // Seconds into the clip: where it plays, or where the next Play starts.
    double GetTime() const;
    void SetTime(double seconds);

    // AudioSystem side: moves every voice on by seconds of the clock this source follows.
    void Advance(double seconds);
    const std::optional<Voice>& MainVoice() const { return main; }
    const std::vector<Voice>& OneShots() const { return oneShots; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Sanitize();

    AudioSourceSettings settings;
    bool muted = false;
    bool paused = false;
    double startAt = 0.0;  // s; where the next Play begins
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
};

}  // namespace engine
