/*
 * Copies the screen size into the canvas scaler once, at start; a later change of size is not
 * followed here.
 */
#include "game/flow/CanvasManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace game {

void CanvasManager::OnStart() {
    const int width = engine::Device::ScreenWidth();
    const int height = engine::Device::ScreenHeight();
    if (c) c->referenceResolution = {float(width), float(height)};
    engine::Log::Info("Resolution : " + std::to_string(width) + "," + std::to_string(height));
}

}  // namespace game
