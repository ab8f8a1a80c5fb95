#pragma once
// A scene whose one control takes the player back to the main menu through the scene loader. The
// garage, the mission menu and the four driving maps are made this way until their own screens come.

#include <string>

#include "engine/core/SceneManager.h"

namespace game {

class HomeOnlyScene : public engine::SceneBuilder {
public:
    enum class HomeRoute {
        // As the garage's home button: the loader's home clean-up (the ad manager goes, the cloud copy
        // is asked for, a second's wait) before the menu.
        Garage,
        // As the drive control's: the ad manager goes and the menu loads at once.
        Drive,
    };

    HomeOnlyScene(std::string title, HomeRoute route) : title(std::move(title)), route(route) {}
    void Build(engine::Scene& scene) override;

private:
    std::string title;
    HomeRoute route;
};

}  // namespace game
