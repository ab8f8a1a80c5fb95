// A frame of the same driving view at each graphics quality: the plains' free ride two seconds in,
// the car standing where it came, the traffic about it, drawn by the scene drawer at 1280 x 720 and
// waited for. The level is the stored one (its materials and shadows, the shadow setting on) with the
// engine level a device's first choice gives it (low 0; medium and high 2).
//   build/release/bench/draw/bench_draw --benchmark_filter=DrivingView

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "OffscreenDrawing.h"
#include "app/desktop/TextureCache.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "game/profile/DataManager.h"
#include "game/scenes/BuildList.h"

namespace {

void DrivingView(benchmark::State& state) {
    const int level = int(state.range(0));
    game::DesktopWindow window;
    if (!bench_draw::OpenWindow(state, window)) return;
    engine::MemoryPrefStore store;
    engine::PrefStore::SetCurrent(&store);
    game::DataManager::SetQualityLevel(level);
    game::DataManager::SetShadow(1);
    {
        engine::Engine engine(std::make_unique<engine::FixedClock>(1.0 / 60.0));
        engine.Scenes().SetBuildList(game::BuildList(SAFAR_CONTENT_DIR));
        engine.Scenes().Load(game::BuildIndex::kFreeRidePlains);
        engine::QualitySettings::Current().SetQualityLevel(level == 0 ? engine::QualitySettings::kLow
                                                                      : engine::QualitySettings::kHigh);
        engine.RunFrames(120);
        engine::QualitySettings& quality = engine::QualitySettings::Current();
        game::TextureCache textures(SAFAR_CONTENT_DIR);
        game::SceneDrawer drawer(textures);
        if (!bench_draw::InitializeDrawer(state, drawer)) return;
        engine::RenderScene* scene = engine.GetScene().FindSystem<engine::RenderScene>();
        for (auto _ : state) bench_draw::DrawFrame(drawer, scene, quality);
        state.counters["drawn"] = drawer.DrawnLastFrame();
        state.counters["shadows"] = quality.ShadowsEnabled() ? 1 : 0;
        state.counters["scale"] = quality.CurrentLevel().renderScale;
        engine.GetScene().DestroyAll();
    }
    engine::PrefStore::SetCurrent(nullptr);
    window.Close();
}

BENCHMARK(DrivingView)->DenseRange(0, 2)->ArgName("level")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
