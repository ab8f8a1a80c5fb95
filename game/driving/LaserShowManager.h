#pragma once
// The laser show at the coast map's monument after mission 8. The laser-show panel's control starts
// it: the statue takes the show's video texture, the HUD and the player's car go, night falls and the
// show camera takes over; 10 seconds later the music and the video begin, and 45 seconds after that
// they end, the statue gets its own texture back and the HUD shows the win panel with the reward the
// finish paid (doubleWinAmount: what is shown is what was paid, and a doubled win is twice it). Sky,
// light, cameras and hidden terrain stay as the show left them; the player leaves through the win
// panel.
//
// Its timers run on its own object, so it must sit on one that stays active through the show: not
// under the HUD canvas or the laser-show panel, which the show hides (one placed there skips the show
// and brings the win panel at once, with a warning). It finds the car when it is
// created; made before the car is spawned (active from the scene's start), it looks again when the
// show starts.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace game {

class LaserShowManager final : public engine::Behaviour {
public:
    static constexpr float kCameraMoveSeconds = 10.0f;  // the show camera settles before the music
    static constexpr float kShowSeconds = 45.0f;

    static inline engine::Ref<LaserShowManager> Instance;
    engine::Ref<engine::Entity> camera1;  // the driving camera
    engine::Ref<engine::Entity> camera2;  // the show's
    engine::Ref<engine::Entity> car;      // the object tagged "Car": the player's car's collider
    engine::Ref<engine::Light> directionLight;
    engine::Ref<engine::AudioSource> laserShowAudio;
    engine::Ref<engine::LodGroup> terrain;  // switching stops during the show
    engine::Ref<engine::Entity> videoPlayer;
    engine::Ref<engine::Entity> canvas;  // the HUD's
    engine::Ref<engine::Entity> terrainPart;
    std::shared_ptr<engine::Material> nightSkyBox;
    std::shared_ptr<engine::Material> statueMaterial;
    std::shared_ptr<engine::RenderTexture> laserShowRenderTexture;
    std::shared_ptr<engine::Texture> orignalTexure;

    void StartLaserShow();  // bound to the laser-show panel's control
    void WaitForCameraPosition();
    void EnableWinPanel();

protected:
    void OnCreate() override;

private:
    static engine::Entity* FindCar();
};

}  // namespace game
