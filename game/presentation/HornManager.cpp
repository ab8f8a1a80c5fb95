/*
 * Serves two buttons, one restarting the horn sound and one flipping the camera's near plane, and
 * ignores a press when the objects it needs are not set.
 */
#include "game/presentation/HornManager.h"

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

}  // namespace game
