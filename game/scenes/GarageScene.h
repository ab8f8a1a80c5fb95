#pragma once
// Build index 1, the garage: the 18 cars of the catalogue on a turntable (one shown at a time) under
// the garage camera, and the garage's screen with every control bound to the catalogue, the upgrade
// shop and the screen: browsing, the car-buy and upgrade panels, the lock, the toast, the settings
// panel, the rewarded video, continue (before a drive), home and exit.
//
// The prices (garage.json) and the cars (cars.json) are read from the content folder while the scene
// is prepared.

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/garage/GarageContent.h"

namespace engine {
class Entity;
}  // namespace engine

namespace game {

class CarSelection;
class CarUpgrade;
class GarageUIManager;
class LoadingScreen;

class GarageScene final : public engine::SceneBuilder {
public:
    // contentDir holds garage.json and cars.json.
    explicit GarageScene(std::filesystem::path contentDir) : contentDir(std::move(contentDir)) {}

    float Prepare() override;
    void Build(engine::Scene& scene) override;

private:
    // The screen's controllers, for the bindings.
    struct Garage {
        GarageUIManager& ui;
        CarSelection& selection;
        CarUpgrade& upgrade;
        LoadingScreen& loader;
    };

    void MakeTurntable(engine::Scene& scene, CarSelection& selection) const;
    static void MakeTopBar(engine::Entity& canvas, const Garage& g);
    static void MakeCatalogueControls(engine::Entity& canvas, const Garage& g);
    static void MakeCarBuyPanel(engine::Entity& canvas, const Garage& g);
    static void MakeUpgradePanel(engine::Entity& canvas, const Garage& g);
    static void MakeSettingsAndToast(engine::Entity& canvas, const Garage& g);

    std::filesystem::path contentDir;
    bool prepared = false;
    std::optional<GarageContent> prices;
    std::vector<engine::Template> cars;
};

}  // namespace game
