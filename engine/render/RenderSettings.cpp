/*
 * Looks the settings up through the current engine's scene on each call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    return Engine::Current().GetScene().System<RenderSettings>();
}

}  // namespace engine
