// The scene drawer on a real map: the first driving map built from its layout file (its city blocks in
// the facades the game gives them), seen from the chase camera's place behind a car at a mission's
// spawn point, at each graphics quality as a player gets it on a first start (the device picks it):
//   Low     the engine's low level, the map's lit materials and ground drawn flat, no shadows;
//   Medium  the engine's high level, lit, no shadows (the settings offer shadows only at high);
//   High    the engine's high level, lit, with the sun's shadows.
// The camera drives down the street at 50 km/h (a fixed path, the same every run, back to its start
// every 40 m), so the sun's shadow map follows it every frame; High_standing is the car at rest (the
// shadow map is kept), High_walkingPace the car creeping at 4 km/h. Rows named extra_... are no level a
// player gets (a cheap level with the sun's shadows, the engine's medium level, which the first start
// never picks), kept to show what each part costs.
//
// The CPU time is the whole process's (the software renderer draws on threads of its own), so it reads
// as CPU-seconds per frame; the counters give the renderers drawn, the GL draw calls made and the
// frames in a hundred that drew the whole shadow map and the share of its texels drawn a frame (the
// rest kept from the frame before). Goals on the development machine: at most 0.1
// CPU-seconds a frame at Medium and 0.05 at Low.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenDrawing.h"
#include "app/desktop/TextureCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/presentation/RandomMaterialSelector.h"
#include "game/scenes/DrivingScene.h"
#include "game/scenes/MapBehaviours.h"
#include "game/scenes/world/MapBuilder.h"
#include "game/scenes/world/MapGeometry.h"
#include "game/scenes/world/MapLayout.h"
#include "game/settings/QualityMaterialSetting.h"

namespace {

constexpr float kViewDistance = 300.0f;  // m: the settings panel's default
constexpr float kPathLength = 40.0f;     // m driven before the camera goes back to its start
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Frames a run: the whole path once at 50 km/h, so each run moves the shadow map's box as often.
constexpr int kPathFrames = 180;

struct ViewLevel {
    int engineLevel = engine::QualitySettings::kHigh;
    bool shadows = false;
    int gameLevel = 2;  // the settings' level: 0 draws the map's lit materials flat
    float speed = 50.0f / 3.6f;  // m/s of the camera along the street
};

// The map's lit materials in both forms and the game's quality behaviour at the level, as a driving
// scene makes them (its ground tiles flat at low, as built otherwise).
void ApplyGameLevel(engine::Scene& scene, const game::MapWorld& world, int level) {
    if (engine::Entity* root = world.root.Get()) game::QualityMaterialSetting::GiveQualityForms(*root);
    game::DrivingScene::MakeQualitySetting(scene, world).SetQualityLevel(level);
}

void DrawMapView(benchmark::State& state, ViewLevel view) {
    game::DesktopWindow window;
    if (!bench_draw::OpenWindow(state, window)) return;
    engine::MemoryPrefStore store;  // the quality behaviour writes the shadow setting
    engine::PrefStore::SetCurrent(&store);
    {
        std::string error;
        const auto layout =
            game::LoadMapLayout(std::string(SAFAR_SOURCE_ROOT) + "/content/maps/plains.json", error);
        if (!layout) {
            state.SkipWithError(error.c_str());
            engine::PrefStore::SetCurrent(nullptr);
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
        const engine::Vector3 start = spot.centre - ahead * 7.0f + engine::Vector3(0.0f, 3.0f, 0.0f);
        const engine::Quaternion facing = engine::LookRotation(spot.centre + ahead * 20.0f - start);
        camera.GetTransform().SetPositionAndRotation(start, facing);
        camera.AddComponent<engine::Camera>().SetFarClipPlane(kViewDistance);
        engine::RenderScene& renderScene = scene.System<engine::RenderScene>();
        if (renderScene.Lights().empty()) {
            engine::Entity& sun = scene.CreateEntity("Sun");
            sun.GetTransform().SetRotation(engine::Euler(50.0f, 30.0f, 0.0f));
            sun.AddComponent<engine::Light>(engine::LightType::Directional);
        }
        // The car, a box of its size 7 m ahead of the camera, driving with it: it casts its shadow
        // where the map already is, as the player's car does.
        engine::Entity& car = scene.CreateEntity("Car");
        car.GetTransform().SetPositionAndRotation(spot.centre + engine::Vector3(0.0f, 0.75f, 0.0f), facing);
        car.AddComponent<engine::MeshRenderer>(
            std::make_shared<engine::Mesh>(engine::MakeBox({1.8f, 1.5f, 4.5f})),
            std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kStandard), "Car"));
        ApplyGameLevel(scene, world, view.gameLevel);
        engine.Frame();
        engine.Frame();  // behaviours and render lists settle
        engine::QualitySettings& quality = engine::QualitySettings::Current();
        quality.SetQualityLevel(view.engineLevel);
        quality.SetShadows(view.shadows ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
        game::TextureCache textures(std::string(SAFAR_SOURCE_ROOT) + "/content");
        game::SceneDrawer drawer(textures);
        if (!bench_draw::InitializeDrawer(state, drawer)) {
            engine::PrefStore::SetCurrent(nullptr);
            return;
        }
        bench_draw::DrawFrame(drawer, &renderScene, quality);  // uploads
        float driven = 0.0f;
        int frames = 0, shadowMaps = 0;
        double shadowTexels = 0.0;  // whole maps' worth
        for (auto _ : state) {
            driven += view.speed * kFrameSeconds;
            if (driven > kPathLength) driven = 0.0f;
            camera.GetTransform().SetPosition(start + ahead * driven);
            car.GetTransform().SetPosition(spot.centre + engine::Vector3(0.0f, 0.75f, 0.0f) + ahead * driven);
            bench_draw::DrawFrame(drawer, &renderScene, quality);
            ++frames;
            if (drawer.DrewShadowMapLastFrame()) ++shadowMaps;
            const double mapTexels = double(drawer.ShadowMapSize()) * drawer.ShadowMapSize();
            if (mapTexels > 0.0) shadowTexels += double(drawer.ShadowTexelsLastFrame()) / mapTexels;
        }
        state.counters["renderers"] = double(renderScene.Renderers().size());
        state.counters["drawn"] = drawer.DrawnLastFrame();
        state.counters["draw calls"] = drawer.DrawCallsLastFrame();
        state.counters["whole maps %"] = frames ? 100.0 * shadowMaps / frames : 0.0;
        state.counters["map texels drawn %"] = frames ? 100.0 * shadowTexels / frames : 0.0;
    }
    engine::PrefStore::SetCurrent(nullptr);
    window.Close();
}

using Q = engine::QualitySettings;
constexpr float kWalkingPace = 4.0f / 3.6f;  // m/s

struct NamedView {
    const char* name;
    ViewLevel view;
};

constexpr NamedView kViews[] = {
    // The levels a player gets.
    {"Low", {.engineLevel = Q::kLow, .gameLevel = 0}},
    {"Medium", {.engineLevel = Q::kHigh, .gameLevel = 1}},
    {"High", {.engineLevel = Q::kHigh, .shadows = true}},
    {"High_standing", {.engineLevel = Q::kHigh, .shadows = true, .speed = 0.0f}},
    {"High_walkingPace", {.engineLevel = Q::kHigh, .shadows = true, .speed = kWalkingPace}},
    // No player's level: what the parts cost.
    {"extra_HighWithoutShadows", {.engineLevel = Q::kHigh}},
    {"extra_LowWithShadows", {.engineLevel = Q::kLow, .shadows = true, .gameLevel = 0}},
    {"extra_EngineMedium", {.engineLevel = Q::kMedium}},
    {"extra_EngineMediumWithShadows", {.engineLevel = Q::kMedium, .shadows = true}},
};

const bool kRegistered = [] {
    for (const NamedView& named : kViews) {
        benchmark::RegisterBenchmark((std::string("DrawMapView/") + named.name).c_str(), DrawMapView, named.view)
            ->MeasureProcessCPUTime()
            ->Iterations(kPathFrames)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
