#pragma once
// The horn button of a driving scene, and the camera-clip button that lets the hood view see the
// dashboard up close: in the hood view each effective press switches the main camera's near clipping
// distance between 0.15 m and 0.3 m.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "packages/vehicle/VehicleCamera.h"

namespace game {

class HornManager final : public engine::Behaviour {
public:
    static constexpr float kCloseNearClip = 0.15f;  // m, set when toggleCliping turns true
    static constexpr float kNormalNearClip = 0.3f;  // m, set when it turns false again

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::AudioSource> hornManager;
    std::shared_ptr<const engine::AudioClip> horns;
    // Which near clipping distance was set last: true 0.15 m, false 0.3 m.
    bool toggleCliping = false;
    engine::Ref<vehicle::VehicleCamera> rc;

    // A press while the horn still sounds cuts it and starts it again.
    void Horn1();
    // The horn button's operation: the same as Horn1.
    void ToggleHornPanel();
    // Outside the hood view (or with no camera to change) a press does nothing, so the next press in
    // the hood view still sets 0.15 m if it is the first effective one.
    void ChangeCameraClip();
};

}  // namespace game
