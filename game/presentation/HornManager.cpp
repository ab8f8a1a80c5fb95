#include "game/presentation/HornManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

void HornManager::Horn1() {
    if (!hornManager) return;
    hornManager->Stop();
    // With no clip set, the press still stops the source.
    if (horns) hornManager->PlayOneShot(horns);
}

void HornManager::ToggleHornPanel() {
    Horn1();
}

void HornManager::ChangeCameraClip() {
    if (!rc || !rc->IsHoodView() || !mainCamera) return;
    toggleCliping = !toggleCliping;
    mainCamera->SetNearClipPlane(toggleCliping ? kCloseNearClip : kNormalNearClip);
}

void HornManager::ToggleView() {
    vehicle::VehicleCamera* camera = rc.Get();
    if (!camera) return;
    // Leaving, the clip is switched back while still in the hood view; entering, once in it.
    ChangeCameraClip();
    camera->ToggleHoodView();
    if (camera->IsHoodView()) ChangeCameraClip();
}

void HornManager::OnStart() {
    // The view key is this behaviour's from now on, so that every change of view switches the clip.
    if (vehicle::VehicleCamera* camera = rc.Get()) camera->viewKey = false;
}

bool HornManager::HornHeld() const {
    const engine::Input& input = engine::Input::Current();
    const engine::Button* button = hornButton.Get();
    return input.GetKey(engine::KeyCode::H) || input.GetControllerButton(engine::ControllerButton::Y) ||
           (button && button->IsUsable() && button->IsPressed());
}

bool HornManager::EndsThisFrame() const {
    const engine::AudioSource* source = hornManager.Get();
    if (!source) return false;
    if (!source->IsPlaying() || source->OneShots().empty()) return true;
    const engine::AudioSource::Voice& voice = source->OneShots().back();
    return voice.position + engine::Time::DeltaTime() >= voice.clip->Length();
}

void HornManager::OnUpdate() {
    if (engine::Input::Current().GetKeyDown(engine::KeyCode::C)) ToggleView();
    const bool held = HornHeld();
    if (held && !wasHeld) {
        ToggleHornPanel();
    } else if (held && EndsThisFrame()) {
        Horn1();  // held to the clip's end: it sounds on without a gap
    }
    wasHeld = held;
}

}  // namespace game
