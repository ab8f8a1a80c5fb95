/*
 * Overwrites the camera's values each frame; without a camera it does nothing.
 */
#include "game/settings/CustomCameraSetting.h"

namespace game {

void CustomCameraSetting::OnUpdate() {
    vehicle::VehicleCamera* camera = _vehicleCamera.Get();
    if (!camera) return;
    camera->distance = distance;
    camera->height = height;
}

}  // namespace game
