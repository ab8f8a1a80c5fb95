/*
 * Pairs each scene's display name with a factory that makes a new builder of that scene whenever
 * it is called. The manager finds scenes by position in the returned list, so the order here must
 * follow the BuildIndex constants.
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

template <class Builder>
engine::SceneEntry Entry(const char* name) {
    return {name, [] { return std::make_unique<Builder>(); }};
}

}  // namespace

std::vector<engine::SceneEntry> BuildList() {
    // For example, the fourth entry, Plains, is scene 3, which is kPlains.
    return {
        Entry<MainMenuScene>("main menu"),
        Entry<GarageScene>("garage"),
        Entry<MissionMenuScene>("mission menu"),
        Entry<PlainsScene>("Plains"),
        Entry<CoastScene>("Coast"),
        Entry<FreeRidePlainsScene>("free ride Plains"),
        Entry<FreeRideCoastScene>("free ride Coast"),
    };
}

}  // namespace game
