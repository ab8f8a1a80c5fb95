#pragma once
// What MapBuilder built: handles to the entities, components and shared assets of one driving map,
// for the scene builder that attaches the game's behaviours to them. It owns nothing; the scene owns
// the entities, and the shared assets are held by the renderers that draw them as well.
//
// Everything is made active unless said otherwise. Triggers are BoxColliders with IsTrigger() set on
// the entity named; solid stop colliders are BoxColliders on the entity named.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Animator;
class AudioSource;
class Entity;
class HeightField;
class Light;
class Material;
class RenderTexture;
class TerrainCollider;
class Texture;
}  // namespace engine

namespace traffic {
class TrafficManager;
class TrafficNetwork;
class TrafficWaypoint;
}  // namespace traffic

namespace railway {
class RailTrack;
class Train;
}  // namespace railway

namespace game {

// One mission of the map, by scene-local index.
struct MissionSite {
    int localIndex = 0;
    int globalMission = 0;  // 0..9
    // Inactive; a child of MapWorld::careerRoot. Holds everything below except the spawn point and the
    // route (the drive control activates the one being played).
    engine::Ref<engine::Entity> missionObject;
    // A trigger in a marked bay beside the road (for MissionStartManager). On the second map, where
    // the passenger arrives seated, it sits where the car starts, so the route line starts at once.
    engine::Ref<engine::Entity> startTrigger;
    // The walker waiting beside the start bay, with an engine::Animator whose integer "PlayerState"
    // poses it: 0 standing, 1 walking, 2 seated. On the second map it is MapWorld::characters[local].
    engine::Ref<engine::Entity> passenger;
    engine::Ref<engine::Animator> passengerAnimator;
    // A trigger in the finish bay (for MissionManager) and the drop point beside it, facing away
    // from the road. Both empty for an opening leg that ends at the map gate.
    engine::Ref<engine::Entity> finishTrigger;
    engine::Ref<engine::Entity> dropPoint;
    bool endsAtMapGate = false;
    // Where the player's car starts: in the kerb lane behind the start bay, facing along the road.
    // Not under the mission object (free ride uses the spawn points too).
    engine::Ref<engine::Entity> spawnPoint;
    // The minimap's route: empty entities at road level along the shortest way over the road graph,
    // entry 0 at the start trigger, the last at the finish (or the map gate), 20 to 40 m apart.
    // Children of one "Route <local>" entity under MapWorld::routesRoot.
    std::vector<engine::Ref<engine::Entity>> route;
    float routeLength = 0.0f;  // m along the roads
    // The way from the spawn point to the start bay, as the route is kept (entry 0 at the spawn
    // point); empty for a closing leg. Children of one "Approach <local>" entity under routesRoot.
    std::vector<engine::Ref<engine::Entity>> approach;
    // The marked bays (their centre on the ground, facing along travel; the outline is drawn under
    // them); either is empty where the mission has none (a closing leg's start, a gate leg's finish).
    engine::Ref<engine::Entity> startBay;
    engine::Ref<engine::Entity> finishBay;
};

// One booth of a toll plaza: it serves one direction of the highway.
struct TollBoothSite {
    engine::Ref<engine::Entity> booth;    // the booth's root (its hut is drawn under it)
    engine::Ref<engine::Entity> trigger;  // spans the lanes of its direction before the barrier
    // The barrier post; its child "Arm" is lowered across the lanes. Its Animator raises the arm on
    // the trigger "Open" (once; nothing lowers it again).
    engine::Ref<engine::Entity> barrier;
    engine::Ref<engine::Animator> barrierAnimator;
    // A solid box across the lanes of its direction at the barrier (the game deactivates it once the
    // toll is settled).
    engine::Ref<engine::Entity> stopCollider;
};

struct FuelStationSite {
    engine::Ref<engine::Entity> station;  // root, with the forecourt, canopy and pumps drawn under it
    engine::Ref<engine::Entity> trigger;  // the forecourt and the kerb lane beside it
};

// A level crossing, one at every place a railway line crosses a road.
struct LevelCrossingSite {
    engine::Vector3 centre{0.0f};  // where the centre lines cross
    // Around the line: it reaches from before the road (trains run one way) to beyond it by a whole
    // train's length, so a train's tagged locomotive enters before it reaches the road and leaves once
    // its last wagon has cleared it.
    engine::Ref<engine::Entity> trigger;
    // The two barriers, then the signal lamps; each with triggers "Close" and "Open".
    std::vector<engine::Ref<engine::Animator>> signals;
    // Shared by every lamp of this crossing; its "_EmissiveColor" is the lamp colour (green at start).
    std::shared_ptr<engine::Material> signalMaterial;
    // Where the lanes that cross the line enter the crossing's area (closing them holds traffic back).
    std::vector<engine::Ref<traffic::TrafficWaypoint>> waypoints;
    // Solid boxes across the road on both sides of the line; inactive at start.
    std::vector<engine::Ref<engine::Entity>> stopColliders;
    // Where the crossing's bell sounds: over the crossing point (the trigger's middle lies well down
    // the line from it).
    engine::Ref<engine::Entity> bell;
};

// A railway line with its trains (for RailManager).
struct RailLineSite {
    engine::Ref<railway::RailTrack> track;
    // The train running now. Only its locomotive bears the tag "Train" (its wagons are tagged
    // "Wagon"), so each train enters and leaves a crossing's trigger once.
    engine::Ref<engine::Entity> train;
    // Near the end of the line: a train's locomotive enters it before the train stops at the end.
    engine::Ref<engine::Entity> endTrigger;
    // Where a fresh train is placed: the start of the line, facing along it.
    engine::Ref<engine::Entity> start;
    // Makes a fresh train on this line (engine::Spawn it at the start's placement; it begins at the
    // point of the line nearest to where it is spawned).
    engine::Template makeTrain;
};

// The second map's monument and what its laser show switches (for LaserShowManager).
struct LaserShowSet {
    engine::Ref<engine::Entity> statue;
    std::shared_ptr<engine::Material> statueMaterial;  // the statue's own; its main texture is...
    std::shared_ptr<engine::Texture> orignalTexure;    // ...this at start
    std::shared_ptr<engine::RenderTexture> laserShowRenderTexture;
    std::shared_ptr<engine::Material> nightSkyBox;
    engine::Ref<engine::Light> directionLight;  // the sun (MapWorld::sun)
    engine::Ref<engine::Entity> terrain;        // MapWorld::terrain, with its engine::LodGroup
    engine::Ref<engine::Entity> terrainPart;    // the trees and fields around the monument
    engine::Ref<engine::Entity> showCamera;     // an engine::Camera facing the statue; inactive
    // The show camera's parent at the statue's foot: turned about the vertical, it carries the camera
    // round the statue, still facing it.
    engine::Ref<engine::Entity> showCameraPivot;
    engine::Ref<engine::AudioSource> laserShowAudio;
    // Inactive; a camera on it draws the laser rig into laserShowRenderTexture while it is active.
    engine::Ref<engine::Entity> videoPlayer;
};

// Birds circling a point of the map (their pivot).
struct BirdFlock {
    engine::Ref<engine::Entity> pivot;
    std::vector<engine::Ref<engine::Entity>> birds;  // children of the pivot
};

struct MapWorld {
    std::string name;
    std::uint32_t seed = 1;  // the layout's: what varies by itself when the scene runs is drawn from it
    engine::Ref<engine::Entity> root;  // every entity of the map is under it

    // Career builds only (empty in free ride): the parent of the mission objects, the missions by
    // scene-local index, and the routes.
    engine::Ref<engine::Entity> careerRoot;
    std::vector<MissionSite> missions;
    engine::Ref<engine::Entity> routesRoot;
    // Second map, career: the passengers that arrive seated in the car, by local index (inactive).
    std::vector<engine::Ref<engine::Entity>> characters;
    // Always ten: the spawn point for each missionNo 0..9 (in a career build, a mission's own where the
    // map has it; else the layout's spawn place).
    std::vector<engine::Ref<engine::Entity>> spawnPoints;

    std::vector<TollBoothSite> tollBooths;
    std::vector<FuelStationSite> fuelStations;
    std::vector<LevelCrossingSite> crossings;
    std::vector<RailLineSite> railLines;
    // A trigger across the road where missions 8 and 9 leave the first map; empty elsewhere and in
    // free ride.
    engine::Ref<engine::Entity> mapGate;
    // The second map's show; present only there (laserShow.statue empty otherwise). Built in free ride
    // too (the monument stands), but nothing starts it there.
    LaserShowSet laserShow;
    // The rotors of the wind wheels behind the fuel stations, each to spin about its own up axis.
    std::vector<engine::Ref<engine::Entity>> windWheels;
    std::vector<BirdFlock> flocks;
    // The city's blocks, each drawn by one engine::MeshRenderer whose first slot is its upper storeys
    // (built with facades[0]), and the looks those storeys may take instead (entries 1 on).
    std::vector<engine::Ref<engine::Entity>> cityBlocks;
    std::vector<std::shared_ptr<engine::Material>> facades;

    // The ground: drawn tiles under it, a TerrainCollider on it, and an engine::LodGroup.
    engine::Ref<engine::Entity> terrain;
    std::shared_ptr<const engine::HeightField> heightField;
    engine::Ref<engine::Light> sun;
    std::shared_ptr<engine::Material> daySky;  // set as the scene's sky by the build

    // Lanes of every road (left-hand traffic) and the manager that keeps traffic cars around its
    // target; the scene builder sets the target (the player's car) once it is spawned.
    engine::Ref<traffic::TrafficNetwork> trafficNetwork;
    engine::Ref<traffic::TrafficManager> trafficManager;

    // Road centre lines at road level (the minimap's map layer), one polyline per road.
    std::vector<std::vector<engine::Vector3>> roadLines;
};

}  // namespace game
