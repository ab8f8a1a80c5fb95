#pragma once
// The look of the whole world: the sky, the ambient light and the fog. One per engine; each scene
// builder sets what its scene needs (a scene change keeps the last scene's values).

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Colors.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings final : public SceneSystem {
public:
    explicit RenderSettings(Scene& scene) : SceneSystem(scene) {}

    // The current engine's settings.
    static RenderSettings& Current();

    // The sky drawn behind everything by cameras that clear to the sky; null: the camera's background
    // colour.
    const std::shared_ptr<Material>& GetSkybox() const { return skybox; }
    void SetSkybox(std::shared_ptr<Material> value) { skybox = std::move(value); }
    // The light the sky's sun is drawn for; may be empty.
    Ref<Light> sun;

    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    float ambientIntensity = 1.0f;

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;       // per metre (exponential modes)
    float fogStartDistance = 0.0f;  // metres (linear)
    float fogEndDistance = 300.0f;  // metres (linear)

private:
    std::shared_ptr<Material> skybox;
};

}  // namespace engine
