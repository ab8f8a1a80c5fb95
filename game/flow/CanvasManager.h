#pragma once
// Lays the interface out for the screen's own resolution: on its first frame the canvas scaler's
// reference resolution becomes the screen size, in points (pixels over the pixel density, so the
// same as pixels but on a high-density screen).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

class CanvasManager final : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasScaler> c;

protected:
    void OnStart() override;
};

}  // namespace game
