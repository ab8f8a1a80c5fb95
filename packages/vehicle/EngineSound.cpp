/*
 * Plays one looping hum on the entity and, each frame, sets its pitch and volume from the
 * VehicleController found at creation.
 */
#include "packages/vehicle/EngineSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Entity.h"
#include "engine/math/Interpolation.h"
#include "packages/vehicle/VehicleController.h"

namespace vehicle {

// With idle at 1000 and the limit at 6000, 3500 rev/min is halfway: 1 + 0.5 * 1.6 = 1.8.
float EngineSound::PitchAt(float rpm, float idleRpm, float revLimit) {
    return engine::Lerp(1.0f, kTopPitch, engine::InverseLerp(idleRpm, revLimit, rpm));
}

void EngineSound::OnCreate() {
    car = GetEntity().GetComponent<VehicleController>();
    // Static, so the clip is made once and shared by every instance.
    static const auto hum = engine::MakeEngineHumClip();
    engine::AudioSourceSettings settings;
    settings.clip = hum;
    settings.loop = true;
    settings.volume = 0.0f;  // until the first frame reads the engine
    // The car is always where the camera looks: heard as the driver hears it.
    settings.spatialBlend = 0.0f;
    source = &GetEntity().AddComponent<engine::AudioSource>(settings);
    source->Play();
}

void EngineSound::OnUpdate() {
    const VehicleController* controller = car.Get();
    engine::AudioSource* hum = source.Get();
    if (!controller || !hum) return;
    const EngineDefinition& e = controller->Definition().engine;
    hum->SetPitch(PitchAt(controller->EngineRpm(), e.idleRpm, e.revLimit));
    // The two loops can add up to more than 1, hence the clamp.
    hum->SetVolume(engine::Clamp01(controller->IdleVolume() + controller->RunningVolume()));
}

}  // namespace vehicle
