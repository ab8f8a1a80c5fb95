// The scene drawer on a field of boxes: a camera looking over a grid of them, half out of its view
// or beyond its view distance, under a sun, with the GPU waited for at the end of each frame.
//   build/release/bench/draw/bench_draw
// Without a display it draws offscreen (SDL_VIDEODRIVER=offscreen is set when none is given).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "OffscreenDrawing.h"
#include "app/desktop/TextureCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"

namespace {

// A side x side grid of boxes 4 m apart, in front of and around a camera that sees 200 m.
void BuildField(engine::Scene& scene, int side) {
    auto mesh = std::make_shared<engine::Mesh>(engine::MakeBox({2.0f, 3.0f, 2.0f}));
    auto material =
        std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kStandard), "Box");
    material->SetColor({0.7f, 0.5f, 0.3f, 1.0f});
    for (int x = 0; x < side; ++x) {
        for (int z = 0; z < side; ++z) {
            engine::Entity& box = scene.CreateEntity("Box");
            box.GetTransform().SetPosition({(x - side / 2) * 4.0f, 1.5f, (z - side / 4) * 4.0f});
            box.AddComponent<engine::MeshRenderer>(mesh, material);
        }
    }
    engine::Entity& camera = scene.CreateEntity("Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.GetTransform().SetPositionAndRotation({0.0f, 6.0f, -10.0f}, engine::Euler(15.0f, 0.0f, 0.0f));
    camera.AddComponent<engine::Camera>().SetFarClipPlane(200.0f);
    engine::Entity& sun = scene.CreateEntity("Sun");
    sun.GetTransform().SetRotation(engine::Euler(50.0f, 30.0f, 0.0f));
    sun.AddComponent<engine::Light>(engine::LightType::Directional);
}

void DrawField(benchmark::State& state) {
    game::DesktopWindow window;
    if (!bench_draw::OpenWindow(state, window)) return;
    {
        engine::Engine engine;
        BuildField(engine.GetScene(), int(state.range(0)));
        engine.Frame();  // behaviours and render lists settle
        engine::QualitySettings& quality = engine::QualitySettings::Current();
        quality.SetShadows(state.range(1) ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
        game::TextureCache textures("");
        game::SceneDrawer drawer(textures);
        if (!bench_draw::InitializeDrawer(state, drawer)) return;
        engine::RenderScene* scene = engine.GetScene().FindSystem<engine::RenderScene>();
        for (auto _ : state) bench_draw::DrawFrame(drawer, scene, quality);
        state.counters["renderers"] = double(scene->Renderers().size());
        state.counters["drawn"] = drawer.DrawnLastFrame();
    }
    window.Close();
}

BENCHMARK(DrawField)
    ->ArgsProduct({{32, 100}, {0, 1}})
    ->ArgNames({"side", "shadows"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
