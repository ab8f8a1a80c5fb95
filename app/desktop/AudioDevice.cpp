/*
 * Lets SDL's audio thread fill its buffers from a shared mixer. Open settles the format while the
 * device is still paused, and Close undoes the steps in reverse; a device that fails to open and
 * the destructor both go through Close.
 */
#include "app/desktop/AudioDevice.h"

namespace game {

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(std::shared_ptr<engine::AudioMixer> source, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    audioStarted = true;
    mixer = std::move(source);
    SDL_AudioSpec want{};
    want.freq = engine::AudioMixer::kDefaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms at 44.1 kHz: short enough for a horn, long enough not to stutter
    want.callback = &AudioDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device) {
        error = SDL_GetError();
        Close();
        return false;
    }
    channels = have.channels;
    mixer->SetSampleRate(have.freq);
    // A newly opened device is paused, so Pull cannot run before the channel count and the mixer's
    // rate are set.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice::Close() {
    // Has to come before the mixer is released, because Pull uses it on that thread.
    if (device) SDL_CloseAudioDevice(device);  // joins the audio thread
    device = 0;
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted = false;
    mixer.reset();
}

void AudioDevice::Pull(void* self, Uint8* stream, int bytes) {
    auto& device = *static_cast<AudioDevice*>(self);
    // For example, 8192 bytes of stereo floats are 8192 / 4 / 2 = 1024 frames.
    const int frames = bytes / int(sizeof(float)) / device.channels;
    device.mixer->Mix(reinterpret_cast<float*>(stream), frames, device.channels);
}

}  // namespace game
