#include "game/driving/LaserShowManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RefControls.h"
#include "game/driving/GameSceneUI.h"
#include "game/profile/StaticVar.h"
#include "packages/vehicle/CarBuilder.h"

namespace game {

void LaserShowManager::OnCreate() {
    Instance = this;  // the latest show manager always takes over
    car = FindCar();
}

engine::Entity* LaserShowManager::FindCar() {
    return engine::FindWithTag(vehicle::CarBuilder::kCarTag);
}

void LaserShowManager::StartLaserShow() {
    if (statueMaterial) statueMaterial->SetMainTexture(laserShowRenderTexture);
    GameSceneUI* hud = GameSceneUI::Instance.Get();
    if (hud) hud->EnableLaserShowPanel(false);
    engine::SetActive(terrainPart, false);
    engine::SetActive(canvas, false);
    engine::RenderSettings::Current().SetSkybox(nightSkyBox);
    if (engine::Light* light = directionLight.Get()) light->SetEnabled(false);
    engine::SetActive(camera1, false);
    if (!car) car = FindCar();
    // The tagged object is only the car's collider: the whole car leaves the show's stage, not a body
    // that would fall through the road without it.
    if (engine::Entity* tagged = car.Get()) engine::Destroy(tagged->GetTransform().Root().GetEntity());
    engine::SetActive(camera2, true);
    if (!GetEntity().ActiveInHierarchy()) {
        // Hidden with the HUD, the manager cannot time the show: rather than leave the player on a
        // dark stage without controls, the win panel comes at once.
        engine::Log::Warning("LaserShowManager: its object was hidden with the HUD; the show is skipped");
        EnableWinPanel();
        return;
    }
    Invoke([this] { WaitForCameraPosition(); }, kCameraMoveSeconds);
}

void LaserShowManager::WaitForCameraPosition() {
    if (engine::AudioSource* audio = laserShowAudio.Get()) audio->Play();
    engine::SetActive(videoPlayer, true);
    if (engine::LodGroup* lod = terrain.Get()) lod->SetEnabled(false);
    Invoke([this] { EnableWinPanel(); }, kShowSeconds);
}

void LaserShowManager::EnableWinPanel() {
    if (engine::AudioSource* audio = laserShowAudio.Get()) audio->Stop();
    engine::SetActive(videoPlayer, false);
    if (statueMaterial) statueMaterial->SetMainTexture(orignalTexure);
    GameSceneUI* hud = GameSceneUI::Instance.Get();
    if (hud) hud->EnableLaserShowPanel(false);
    engine::SetActive(canvas, true);
    if (hud) hud->EnableWinpanel(StaticVar::doubleWinAmount, true);
}

}  // namespace game
