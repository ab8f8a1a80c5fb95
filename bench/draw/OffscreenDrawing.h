#pragma once
// What the drawing benchmarks share: a 1280 x 720 window (offscreen when no display is given), the
// scene drawer made ready, and a frame drawn and waited for. A window or drawer that cannot start
// skips the run with its error.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/GlApi.h"
#include "app/desktop/SceneDrawer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"

namespace bench_draw {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

inline bool OpenWindow(benchmark::State& state, game::DesktopWindow& window) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    if (window.Open("bench", kWidth, kHeight, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

inline bool InitializeDrawer(benchmark::State& state, game::SceneDrawer& drawer) {
    std::string error;
    if (drawer.Initialize(error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

// One frame at the window's size, the GPU waited for so the time is the whole frame's.
inline void DrawFrame(game::SceneDrawer& drawer, engine::RenderScene* scene, engine::QualitySettings& quality) {
    drawer.Draw(scene, engine::RenderSettings::Current(), quality, kWidth, kHeight);
    glFinish();
}

}  // namespace bench_draw
