/*
 * Registers each new listener; the audio system drops dead ones itself at the end of a frame.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace engine {

void AudioListener::OnCreate() {
    GetScene().System<AudioSystem>().Register(*this);
}

}  // namespace engine
