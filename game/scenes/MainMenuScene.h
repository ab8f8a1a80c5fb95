#pragma once
// Build index 0, where every run starts: the surviving managers (game, games service, ads), the menu
// with its balances, panels and buttons, the loading panel, the gift toast and the splash logo.

#include "engine/core/SceneManager.h"

namespace engine {
class Entity;
}  // namespace engine

namespace game {

class LoadingScreen;
class MainmenuHandler;
class MainmenuManager;

class MainMenuScene final : public engine::SceneBuilder {
public:
    void Build(engine::Scene& scene) override;

private:
    static void MakeManagers(engine::Scene& scene);
    static void MakeBalances(engine::Entity& canvas, MainmenuManager& menu);
    static void MakeMenuButtons(engine::Entity& canvas, MainmenuManager& menu, MainmenuHandler& handler,
                                LoadingScreen& loader);
    static void MakePanels(engine::Entity& canvas, MainmenuManager& menu, LoadingScreen& loader);
    static void MakeToastAndLogo(engine::Scene& scene, engine::Entity& canvas, MainmenuManager& menu);
};

}  // namespace game
