#pragma once
// The sound of a scene: every audio source registers here. At the end of each frame it moves the
// sources' play positions on by the frame's time (game time, or unscaled time for sources that use
// it) and publishes what sounds, with each source's volume, side and distance from the listener, to
// its mixer. The desktop program hands the mixer's Mix to the sound device; headless nothing pulls
// from it and the positions alone tell what sounds and when a sound ends.
//
// The master volume and the mute (the game's sound setting) act on the mixer at once. Mute only
// silences the output: sources go on playing, so switching sound back on finds them where they would
// be.

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene);

    void EndOfFrame() override;

    void SetMasterVolume(float volume);  // 0..1
    float MasterVolume() const { return masterVolume; }
    void SetMute(bool value);
    bool IsMuted() const { return muted; }

    // Shared, so the sound device can keep it for as long as it may call Mix.
    const std::shared_ptr<AudioMixer>& Mixer() const { return mixer; }

    // The sources that sound now (enabled, playing and not paused), in order of creation.
    std::vector<AudioSource*> PlayingSources() const;

    // For AudioSource.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    // For AudioListener.
    void Register(AudioListener& listener);

private:
    void ApplyMasterGain();

    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
    std::vector<Ref<AudioSource>> sources;
    // In order of creation; the first whose entity is live is the one heard from. Kept here so the
    // frame does not search the whole scene for it.
    std::vector<Ref<AudioListener>> listeners;
    float masterVolume = 1.0f;
    bool muted = false;
};

}  // namespace engine
