#pragma once
// The engine's hum of the player's car: a looping drone on the car whose pitch follows the revs (1 at
// idle, up to kTopPitch at the rev limit) and whose volume is the sum of the controller's two engine
// loops, so it falls silent with the engine, an empty tank or the car's sound switched off.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace vehicle {

class VehicleController;

class EngineSound final : public engine::Behaviour {
public:
    static constexpr float kTopPitch = 2.6f;  // playback rate at the rev limit: 55 Hz hum to 143 Hz

    // The pitch for engine revs in rev/min, between the idle speed and the rev limit.
    static float PitchAt(float rpm, float idleRpm, float revLimit);

    engine::AudioSource* Source() const { return source.Get(); }

    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<VehicleController> car;
    engine::Ref<engine::AudioSource> source;
};

}  // namespace vehicle
