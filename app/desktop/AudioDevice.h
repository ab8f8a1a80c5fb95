#pragma once
// The sound device: SDL's audio thread pulls the engine's mix. With no sound card (or
// SDL_AUDIODRIVER=dummy) the game runs on; a device that cannot open leaves the game silent.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace game {

class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    // Starts the device on that mixer (its sample rate follows the device's). False with the reason.
    bool Open(std::shared_ptr<engine::AudioMixer> mixer, std::string& error);
    // Stops the audio thread; after it the mixer is no longer called.
    void Close();
    bool IsOpen() const { return device != 0; }

private:
    static void Pull(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device = 0;
    int channels = 2;
    std::shared_ptr<engine::AudioMixer> mixer;
    bool audioStarted = false;
};

}  // namespace game
