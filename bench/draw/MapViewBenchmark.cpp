// The scene drawer on a real map: the first driving map built from its layout file, seen from the
// chase camera's place behind a car standing at a mission's spawn point, its city blocks in the facades
// the game gives them, at each quality level, with and without the sun's shadows. The CPU time is the whole process's (the software renderer draws on
// threads of its own), so it reads as CPU-seconds per frame; the counters give the renderers drawn and
// the GL draw calls made. Goals on the development machine: at most 0.1 CPU-seconds a frame at
// Medium and 0.05 at Low.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "OffscreenDrawing.h"
#include "app/desktop/TextureCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "game/presentation/RandomMaterialSelector.h"
#include "game/scenes/MapBehaviours.h"
#include "game/scenes/world/MapBuilder.h"
#include "game/scenes/world/MapGeometry.h"
#include "game/scenes/world/MapLayout.h"

namespace {

constexpr float kViewDistance = 300.0f;  // m: the settings panel's default

void DrawMapView(benchmark::State& state) {
    game::DesktopWindow window;
    if (!bench_draw::OpenWindow(state, window)) return;
    {
        std::string error;
        const auto layout =
            game::LoadMapLayout(std::string(SAFAR_SOURCE_ROOT) + "/content/maps/plains.json", error);
        if (!layout) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto geometry = game::MapBuilder::Prepare(*layout);
        engine::Engine engine(std::make_unique<engine::FixedClock>(1.0 / 60.0));
        engine::Scene& scene = engine.GetScene();
        const game::MapWorld world = game::MapBuilder::Build(scene, *geometry, {});
        game::RandomMaterialSelector::SeedChoice(world.seed);  // as the driving scene seeds it
        game::MapBehaviours::VaryFacades(world);
        // Behind and above a car at the spawn of mission 2 (in the city), looking the way it drives.
        const auto& spot = geometry->spawns[1];
        const engine::Vector3 ahead{spot.travel.x, 0.0f, spot.travel.y};
        engine::Entity& camera = scene.CreateEntity("Camera");
        camera.SetTag(std::string(engine::Camera::kMainCameraTag));
        const engine::Vector3 eye = spot.centre - ahead * 7.0f + engine::Vector3(0.0f, 3.0f, 0.0f);
        camera.GetTransform().SetPositionAndRotation(eye,
                                                     engine::LookRotation(spot.centre + ahead * 20.0f - eye));
        camera.AddComponent<engine::Camera>().SetFarClipPlane(kViewDistance);
        engine::RenderScene& renderScene = scene.System<engine::RenderScene>();
        if (renderScene.Lights().empty()) {
            engine::Entity& sun = scene.CreateEntity("Sun");
            sun.GetTransform().SetRotation(engine::Euler(50.0f, 30.0f, 0.0f));
            sun.AddComponent<engine::Light>(engine::LightType::Directional);
        }
        engine.Frame();
        engine.Frame();  // behaviours and render lists settle
        engine::QualitySettings& quality = engine::QualitySettings::Current();
        quality.SetQualityLevel(int(state.range(0)));
        quality.SetShadows(state.range(1) ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
        game::TextureCache textures(std::string(SAFAR_SOURCE_ROOT) + "/content");
        game::SceneDrawer drawer(textures);
        if (!bench_draw::InitializeDrawer(state, drawer)) return;
        bench_draw::DrawFrame(drawer, &renderScene, quality);  // uploads
        for (auto _ : state) bench_draw::DrawFrame(drawer, &renderScene, quality);
        state.counters["renderers"] = double(renderScene.Renderers().size());
        state.counters["drawn"] = drawer.DrawnLastFrame();
        state.counters["draw calls"] = drawer.DrawCallsLastFrame();
    }
    window.Close();
}

BENCHMARK(DrawMapView)
    ->ArgsProduct({{engine::QualitySettings::kLow, engine::QualitySettings::kMedium,
                    engine::QualitySettings::kHigh},
                   {0, 1}})
    ->ArgNames({"level", "shadows"})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
