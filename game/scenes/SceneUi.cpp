#include "game/scenes/SceneUi.h"

#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "game/flow/CanvasManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/LoadingSpriteManager.h"

namespace game {
namespace {

using engine::RectLayout;
using engine::UiBuilder;

// Scene content: the pictures of the loading panel, by name in the game's images.
const char* const kLoadingPictures[] = {"loading/plains", "loading/coast", "loading/garage"};

}  // namespace

// Meant for one call per scene, as each call also creates an event system.
engine::Entity& SceneUi::MakeCanvas(engine::Scene& scene, std::string name) {
    engine::Entity& canvas =
        UiBuilder::MakeCanvas(scene, std::move(name), {kReferenceWidth, kReferenceHeight});
    auto* scaler = canvas.GetComponent<engine::CanvasScaler>();
    // Every layout is made for at least 1024 x 720 units: a smaller window shrinks the whole screen.
    scaler->smallestCanvas = {kSmallestWidth, kSmallestHeight};
    canvas.AddComponent<CanvasManager>().c = scaler;
    scene.CreateEntity("EventSystem").AddComponent<engine::EventSystem>();
    return canvas;
}

LoadingScreen& SceneUi::MakeLoadingScreen(engine::Scene& scene) {
    return scene.CreateEntity("LoadingScreen").AddComponent<LoadingScreen>();
}

void SceneUi::MakeLoadingPanel(engine::Entity& canvas, LoadingScreen& loader) {
    // A dialog: opened last, it lies over every other one and nothing takes a press while it shows.
    engine::Entity& panel = UiBuilder::MakeDialog(canvas, "LoadingPanel", RectLayout::Stretch(),
                                                 engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    engine::Image& picture = UiBuilder::MakeImage(panel, "LoadingImage", RectLayout::Stretch(0, 160, 0, 0),
                                                  engine::Sprite(kLoadingPictures[0]));
    auto& pictures = panel.AddComponent<LoadingSpriteManager>();
    pictures.loadingImage = &picture;
    for (const char* name : kLoadingPictures) pictures.loadingSprites.emplace_back(name);

    RectLayout barLayout;  // along the bottom, a tenth of the width in from each side
    barLayout.anchorMin = {0.1f, 0.0f};
    barLayout.anchorMax = {0.9f, 0.0f};
    barLayout.pivot = {0.5f, 0.0f};
    barLayout.anchoredPosition = {0.0f, 80.0f};
    barLayout.sizeDelta = {0.0f, 40.0f};
    engine::Slider& bar = UiBuilder::MakeSlider(panel, "LoadingSlider", barLayout, 0.0f, 1.0f, 0.0f);
    bar.SetInteractable(false);
    engine::Text& percent = UiBuilder::MakeText(
        panel, "ProgressText", RectLayout::At({0.5f, 0.0f}, {0.0f, 20.0f}, {300.0f, 50.0f}), "0%", 36);

    loader.Loadingscreen = &panel;
    loader.slider = &bar;
    loader.progressText = &percent;
    panel.SetActive(false);
}

}  // namespace game
