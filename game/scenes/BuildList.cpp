/*
 * Pairs each scene's name with a factory that constructs its builder when called, so making the
 * list builds no scene.
 */
#include "game/scenes/BuildList.h"

#include <memory>

#include "game/scenes/CoastScene.h"
#include "game/scenes/FreeRideCoastScene.h"
#include "game/scenes/FreeRidePlainsScene.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MissionMenuScene.h"
#include "game/scenes/PlainsScene.h"

namespace game {
namespace {

template <class Builder, class... Arguments>
engine::SceneEntry Entry(const char* name, const Arguments&... arguments) {
    // Captures copies, because the factory outlives this call and a reference to contentDir could
    // dangle by then.
    return {name, [=] { return std::make_unique<Builder>(arguments...); }};
}

}  // namespace

std::vector<engine::SceneEntry> BuildList(const std::filesystem::path& contentDir) {
    // Position is the build index, so the order must match BuildIndex: "Coast" is fifth, hence
    // kCoast is 4.
    return {
        Entry<MainMenuScene>("main menu"),
        Entry<GarageScene>("garage", contentDir),
        Entry<MissionMenuScene>("mission menu", contentDir),
        Entry<PlainsScene>("Plains", contentDir),
        Entry<CoastScene>("Coast", contentDir),
        Entry<FreeRidePlainsScene>("free ride Plains", contentDir),
        Entry<FreeRideCoastScene>("free ride Coast", contentDir),
    };
}

}  // namespace game
