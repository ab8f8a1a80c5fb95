#pragma once
// The horn of a driving scene, and the camera-clip control that lets the hood view see the dashboard
// up close: in the hood view each effective ChangeCameraClip switches the main camera's near clipping
// distance between 0.15 m and 0.3 m.
//
// The horn sounds while the player holds it (the key H, the controller's Y button or the HUD's horn
// button): a press starts it, and it starts again each time the clip ends while still held. The view
// control (the key C or the HUD's view button) goes in and out of the hood view with the clip switched
// on the way: 0.15 m in the hood view, 0.3 m behind the car.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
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
    // The HUD's horn button, held for the horn; may be missing. (The view button is bound by the scene.)
    engine::Ref<engine::Button> hornButton;

    // A press while the horn still sounds cuts it and starts it again.
    void Horn1();
    // The horn button's operation: the same as Horn1.
    void ToggleHornPanel();
    // Outside the hood view (or with no camera to change) a press does nothing, so the next press in
    // the hood view still sets 0.15 m if it is the first effective one.
    void ChangeCameraClip();
    // Into the hood view or out of it, the near clip switched while in it (so 0.15 m there).
    void ToggleView();

    void OnStart() override;
    void OnUpdate() override;

private:
    bool HornHeld() const;
    // The horn is silent, or its clip ends before the next frame.
    bool EndsThisFrame() const;

    bool wasHeld = false;
};

}  // namespace game
