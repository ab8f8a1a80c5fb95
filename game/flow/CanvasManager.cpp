#include "game/flow/CanvasManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace game {

void CanvasManager::OnStart() {
    const int width = engine::Device::ScreenWidth();
    const int height = engine::Device::ScreenHeight();
    // In points: on a screen of twice the pixel density the layout is drawn at twice the pixels and
    // keeps its size on the screen.
    const float density = engine::Device::PixelDensity();
    if (c) c->referenceResolution = {float(width) / density, float(height) / density};
    engine::Log::Info("Resolution : " + std::to_string(width) + "," + std::to_string(height));
}

}  // namespace game
