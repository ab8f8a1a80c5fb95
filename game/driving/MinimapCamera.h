#pragma once
// The minimap's camera: it hangs above the player's car and follows it on the ground plane, keeping
// its own height and its downward view.
//
// Build makes the whole camera for a driving scene: an orthographic view straight down (north up)
// that draws into a render texture, which the HUD's minimap corner shows. The route line
// (MinimapLineRenederer) is drawn by this camera only.
//
//   game::MinimapCamera::View map = game::MinimapCamera::Build(scene);
//   // map.texture: the picture for the HUD corner; map.camera: the engine camera.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

class MinimapCamera final : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> Player;  // the car's collider, tagged "Car"

    struct Settings {
        float height = 250.0f;        // m above the world's origin; the terrain stays below it
        float viewHalfSize = 120.0f;  // m from the car to the top and bottom edges of the map
        int texturePixels = 512;      // the square picture's side
    };
    struct View {
        engine::Entity& entity;  // "MinimapCamera"
        MinimapCamera& follower;
        engine::Camera& camera;
        std::shared_ptr<engine::RenderTexture> texture;  // what the camera draws
    };
    static View Build(engine::Scene& scene, const Settings& settings);
    static View Build(engine::Scene& scene) { return Build(scene, Settings{}); }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
