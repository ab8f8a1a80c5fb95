#pragma once
// The game's behaviours put on what the map builder made: the missions' triggers and passengers, the
// toll booths with their HUD panels, the fuel stations, the level crossings, the ends of the railway
// lines, the map gate and the laser show. The driving scene builder calls these once the map and the
// HUD exist.

#include <cstdint>
#include <vector>

#include "game/driving/Waypoints.h"

namespace engine {
class Entity;
}  // namespace engine

namespace game {

struct DrivingHud;
struct MapWorld;
class LoadingScreen;
class MissionActivator;

class MapBehaviours {
public:
    // Start trigger, passenger, finish (paying winPrice by global mission number) and the end marker
    // on each mission object; the drive control's tables from the map (missions, spawn points, the
    // second map's seated passengers and the parent of the career objects).
    static void AttachMissions(const MapWorld& world, const std::vector<std::int32_t>& winPrice,
                               MissionActivator& drive);
    // The spawn points alone, for a free ride.
    static void AttachSpawnPoints(const MapWorld& world, MissionActivator& drive);
    // One toll panel per booth, each bound to its booth; fuel stations; crossings; line ends.
    static void AttachFacilities(const MapWorld& world, DrivingHud& hud);
    // The gate to the second map, handed to the drive control (which switches it off in free ride).
    static void AttachMapGate(const MapWorld& world, LoadingScreen& loader, MissionActivator& drive);
    // The show at the monument, started by the laser-show panel's button.
    static void AttachLaserShow(const MapWorld& world, DrivingHud& hud, engine::Entity& drivingCamera);
    // What moves and varies by itself: the wind wheels spin, the birds circle, the monument's show
    // camera circles the statue, every city block's upper storeys take one of several facades and
    // every traffic car comes in one of several paints, both drawn from the map's seed.
    static void AttachAmbientMotion(const MapWorld& world);
    // Each city block's upper storeys take one of the map's facades when the scene starts, drawn
    // from RandomMaterialSelector's sequence as it stands (AttachAmbientMotion seeds it first).
    static void VaryFacades(const MapWorld& world);
    // The minimap's routes by scene-local mission index.
    static std::vector<Waypoints> Routes(const MapWorld& world);
};

}  // namespace game
