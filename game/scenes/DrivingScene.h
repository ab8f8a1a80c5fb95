#pragma once
// The builder of the four driving scenes: one map (its world, facilities and traffic), the vehicle
// camera with the stored settings applied to it, the spawner with the 18 catalogue cars, the drive
// control with its tables, the HUD with every panel bound, and in career the mission objects with
// their rewards.
//
// The cars (cars.json), the rewards (missions.json) and the map's layout (maps/<map>.json) are read
// from the program's content folder while the scene is prepared; a bad file is logged and the scene is
// built without what it holds.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/scenes/MissionContent.h"

namespace engine {
class Entity;
}  // namespace engine

namespace vehicle {
class VehicleSpawner;
}

namespace game {

struct DrivingHud;
struct MapWorld;
class MapGeometry;
class MissionActivator;
class MinimapLineRenederer;
class QualityMaterialSetting;

class DrivingScene : public engine::SceneBuilder {
public:
    enum class Mode { Career, FreeRide };

    DrivingScene(std::string mapName, Mode mode, int buildIndex, std::filesystem::path contentDir)
        : mapName(std::move(mapName)), mode(mode), buildIndex(buildIndex), contentDir(std::move(contentDir)) {}

    float Prepare() override;
    void Build(engine::Scene& scene) override;

    const std::string& MapName() const { return mapName; }
    Mode GetMode() const { return mode; }
    int SceneIndex() const { return buildIndex; }

    // The scene's graphics quality behaviour: the cheap and the rich shader, and the map's ground tiles
    // with their flat (low) and lit (medium, high) material.
    static QualityMaterialSetting& MakeQualitySetting(engine::Scene& scene, const MapWorld& world);

private:
    // The map's shaped geometry, prepared once per layout file for the whole run; null when the file
    // is refused.
    static std::shared_ptr<const MapGeometry> PreparedMap(const std::string& path);
    static engine::Entity& MakeCamera(engine::Scene& scene, const MapWorld& world);
    vehicle::VehicleSpawner& MakeSpawner(engine::Scene& scene, const MapWorld& world) const;
    // The minimap's camera and route lines, and its picture in the HUD's corner; in career the guidance
    // line to the pickup, the bays' markers and the mission's guide on the HUD too.
    static void MakeMinimap(engine::Scene& scene, const MapWorld& world, MissionActivator& drive,
                            engine::Entity& drivingCamera, DrivingHud& hud, bool career);
    static void MakeMissionGuide(engine::Scene& scene, const MapWorld& world, DrivingHud& hud,
                                 MinimapLineRenederer& routeLine);
    // Kites circling high round the player's car.
    static void MakeKites(engine::Scene& scene);
    // The horn and the view switch, on the HUD's buttons and their keys.
    static void MakeHorn(engine::Scene& scene, engine::Entity& drivingCamera, DrivingHud& hud);
    MissionActivator& MakeDriveControl(engine::Scene& scene, vehicle::VehicleSpawner& spawner,
                                       const DrivingHud& hud) const;
    // The pause menu's, the win panel's and the top bar's buttons.
    static void BindDriveControl(DrivingHud& hud, MissionActivator& drive);

    std::string mapName;
    Mode mode;
    int buildIndex;
    std::filesystem::path contentDir;

    bool prepared = false;
    std::optional<MissionContent> rewards;
    std::vector<engine::Template> cars;
    std::shared_ptr<const MapGeometry> geometry;
};

}  // namespace game
