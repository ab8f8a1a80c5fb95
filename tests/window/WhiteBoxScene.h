#pragma once
// The scene the in-process drawing tests draw: a main camera clearing to black, looking at a flat white
// (unlit) box, the render lists settled by one frame.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace window_testing {

// The box, named "Box", is centred at `position` with the given size.
inline void BuildWhiteBoxScene(engine::Engine& engine, const engine::Vector3& position, const engine::Vector3& size) {
    engine::Scene& scene = engine.GetScene();
    engine::Entity& camera = scene.CreateEntity("Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetClearFlags(engine::CameraClearFlags::SolidColor);
    lens.SetBackgroundColor(engine::kColorBlack);
    engine::Entity& box = scene.CreateEntity("Box");
    box.GetTransform().SetPosition(position);
    box.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MakeBox(size)),
        std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kUnlitColor), "White"));
    engine.Frame();
}

}  // namespace window_testing
