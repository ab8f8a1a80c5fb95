/*
 * Builds a screen with a title and one HOME button, whose click either sets StaticVar::backToHome
 * and loads the menu or removes the ad manager and starts the menu's loading routine, as the route
 * given to the constructor decides.
 */
#include "game/scenes/HomeOnlyScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiBuilder.h"
#include "game/flow/LoadingScreen.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/SceneUi.h"
#include "game/services/AdManager.h"

namespace game {

using engine::RectLayout;
using engine::UiBuilder;

void HomeOnlyScene::Build(engine::Scene& scene) {
    engine::Entity& canvas = SceneUi::MakeCanvas(scene, title + " Canvas");
    UiBuilder::MakeText(canvas, "Title", RectLayout::At({0.5f, 1.0f}, {0.0f, -60.0f}, {1200.0f, 100.0f}),
                        title, 64);
    engine::Button& home = UiBuilder::MakeButton(
        canvas, "HomeButton", RectLayout::Centered({0.0f, 0.0f}, {400.0f, 120.0f}), "HOME");
    LoadingScreen& loader = SceneUi::MakeLoadingScreen(scene);
    SceneUi::MakeLoadingPanel(canvas, loader);

    if (route == HomeRoute::Garage) {
        SceneUi::OnClick(home, loader, [](LoadingScreen& l) {
            StaticVar::backToHome = true;
            l.LoadScene(BuildIndex::kMainMenu);
        });
    } else {
        SceneUi::OnClick(home, loader, [](LoadingScreen& l) {
            // The main menu creates an ad manager whenever it is built, so the present one goes
            // before loading starts; when none is found the load simply goes ahead.
            if (engine::Entity* ads = engine::FindWithTag(AdManager::kTag)) engine::Destroy(*ads);
            l.StartRoutine(l.LoadAsyncScene(BuildIndex::kMainMenu));
        });
    }
}

}  // namespace game
