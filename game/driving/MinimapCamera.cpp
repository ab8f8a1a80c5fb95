#include "game/driving/MinimapCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

constexpr std::string_view kCarTag = "Car";
constexpr engine::Color kMapBackground{0.16f, 0.2f, 0.16f, 1.0f};

}  // namespace

MinimapCamera::View MinimapCamera::Build(engine::Scene& scene, const Settings& settings) {
    engine::Entity& entity = scene.CreateEntity("MinimapCamera");
    // Looking straight down, the map's top is north (+z).
    entity.GetTransform().SetPositionAndRotation({0.0f, settings.height, 0.0f},
                                                 engine::Euler(90.0f, 0.0f, 0.0f));
    auto texture =
        std::make_shared<engine::RenderTexture>("Minimap", settings.texturePixels, settings.texturePixels);
    engine::Camera& camera = entity.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(settings.viewHalfSize);
    // Deep enough for the lowest valley under the camera.
    camera.SetFarClipPlane(settings.height * 2.0f + 100.0f);
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(kMapBackground);
    camera.SetTargetTexture(texture);
    MinimapCamera& follower = entity.AddComponent<MinimapCamera>();
    return View{entity, follower, camera, std::move(texture)};
}

void MinimapCamera::OnStart() {
    Player = engine::FindWithTag(kCarTag);
}

void MinimapCamera::OnUpdate() {
    // The car is spawned by the drive control, whose first frame may come after this one's.
    if (!Player) Player = engine::FindWithTag(kCarTag);
    engine::Entity* car = Player.Get();
    if (!car) return;
    engine::Transform& self = GetTransform();
    const engine::Vector3 at = car->GetTransform().Position();
    self.SetPosition({at.x, self.Position().y, at.z});
}

}  // namespace game
