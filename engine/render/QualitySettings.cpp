#include "engine/render/QualitySettings.h"

#include "engine/core/Engine.h"

namespace engine {

QualitySettings::QualitySettings(Scene& scene) : SceneSystem(scene) {
    // Low suits a weak integrated GPU (or software drawing); high a discrete one.
    levels = {
        {.name = "Low",
         .shadowDistance = 20.0f,
         .shadowResolution = 512,
         .antiAliasing = 0,
         // No lower than medium's: a bias that picks the ground's coarse mesh, the whole map in one, draws
         // more than the near tiles it stands for (measured: 40 ms a frame against 15 ms at 0.7).
         .lodBias = 0.7f,
         .pixelLightCount = 0,
         .textureLimit = 1,
         .renderScale = 0.6f},
        {.name = "Medium",
         .shadowDistance = 40.0f,
         .shadowResolution = 1024,
         .antiAliasing = 2,
         .lodBias = 0.7f,
         .pixelLightCount = 2,  // the car's two headlamps
         .textureLimit = 0},
        {.name = "High",
         .shadowDistance = 120.0f,
         .shadowResolution = 2048,
         .antiAliasing = 4,
         .lodBias = 1.0f,
         .pixelLightCount = 8,  // as many as the desktop's shader takes
         .textureLimit = 0},
    };
}

// Looked up on each call, so it follows whichever engine is current.
QualitySettings& QualitySettings::Current() {
    return Engine::Current().GetScene().System<QualitySettings>();
}

// Keeps the order of the levels, so a name's position is the index SetQualityLevel takes.
std::vector<std::string> QualitySettings::Names() const {
    std::vector<std::string> names;
    for (const QualityLevelSettings& l : levels) names.push_back(l.name);
    return names;
}

bool QualitySettings::SetQualityLevel(int index) {
    // CurrentLevel indexes unchecked and relies on this test: with three levels, 3 and -1 are
    // refused.
    if (index < 0 || index >= int(levels.size())) return false;
    level = index;
    return true;
}

}  // namespace engine
