// Finding the element under the pointer in a UI of 200 elements (10 panels of 19 buttons each, no
// labels), the worst case where every element is visited: the pointer lands on the bottom-most
// button, or on nothing. Goal: at most 5 microseconds a hit test.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::RectLayout;

class TwoHundredElements {
public:
    TwoHundredElements() {
        engine::Device::SetScreenSize(1920, 1080);
        engine::Entity& canvas = engine::UiBuilder::MakeCanvas(engine.GetScene(), "Canvas", {1280, 720});
        // Panels stacked on one another, so that every panel's rectangle covers the point tested.
        for (int p = 0; p < 10; ++p) {
            engine::Entity& panel = engine::UiBuilder::MakeGroup(canvas, "Panel", RectLayout::Stretch());
            for (int b = 0; b < 19; ++b) {
                const float x = 20.0f + 60.0f * static_cast<float>(b);
                // Only the first panel's first button sits at the bottom-left corner; the others lie
                // above it, clear of the point tested.
                const float y = p == 0 && b == 0 ? 0.0f : 100.0f + 50.0f * static_cast<float>(p);
                engine::UiBuilder::MakeButton(panel, "Button", RectLayout::At({0, 0}, {x, y}, {50, 40}), "");
            }
        }
        ui = &engine.GetScene().System<engine::UiSystem>();
    }
    ~TwoHundredElements() { engine::Device::Reset(); }

    engine::Engine engine;
    engine::UiSystem* ui = nullptr;
};

void BM_HitTestBottomMostElement(benchmark::State& state) {
    TwoHundredElements scene;
    const engine::Vector2 point{40.0f, 10.0f};  // the button spans (30, 0) to (105, 60) at scale 1.5
    if (!scene.ui->Raycast(point)) state.SkipWithError("the bottom-most button was not hit");
    for (auto _ : state) benchmark::DoNotOptimize(scene.ui->Raycast(point));
}
BENCHMARK(BM_HitTestBottomMostElement)->Unit(benchmark::kMicrosecond);

void BM_HitTestMiss(benchmark::State& state) {
    TwoHundredElements scene;
    const engine::Vector2 point{1900.0f, 1070.0f};
    if (scene.ui->Raycast(point)) state.SkipWithError("the empty corner was hit");
    for (auto _ : state) benchmark::DoNotOptimize(scene.ui->Raycast(point));
}
BENCHMARK(BM_HitTestMiss)->Unit(benchmark::kMicrosecond);

// A whole click: press and release, each with its hit test and handler lookups.
void BM_ClickBottomMostButton(benchmark::State& state) {
    TwoHundredElements scene;
    const engine::Vector2 point{40.0f, 10.0f};
    int clicks = 0;
    auto* button = scene.ui->Raycast(point)->GetComponent<engine::Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    for (auto _ : state) {
        scene.ui->PointerDown(point);
        scene.ui->PointerUp(point);
    }
    if (clicks != static_cast<int>(state.iterations())) state.SkipWithError("a click was lost");
}
BENCHMARK(BM_ClickBottomMostButton)->Unit(benchmark::kMicrosecond);

void BM_CollectDrawList(benchmark::State& state) {
    TwoHundredElements scene;
    std::vector<engine::UiDrawItem> items;
    for (auto _ : state) {
        scene.ui->CollectDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_CollectDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
