#pragma once
// Builds a driving map from its layout into a scene, in two steps:
//
//   Prepare  the heavy, scene-free part: the ground's heights (hills flattened under the roads, the
//            railway and the facilities), the roads' levels, the meshes of the ground tiles and the
//            roads, the level crossings and the mission routes (one shortest-path search each). It
//            touches no engine state, so a scene builder may run it on a worker thread or in its
//            SceneBuilder::Prepare() step and keep the result; a prepared map may be built any number
//            of times (its meshes are shared by every build).
//   Build    the entities, inside the scene's construction: ground, roads, city, trees, railway with
//            its trains and crossings, toll plaza, fuel stations, traffic and, in a career build, the
//            mission objects. A few thousand entities at most.
//
// A scene builder:
//   float Prepare() override {                       // kept once made: later loads are quick
//       if (!geometry) geometry = game::MapBuilder::PrepareFile(contentDir + "/maps/plains.json", error);
//       return 1.0f;
//   }
//   void Build(engine::Scene& scene) override {
//       game::MapWorld world = game::MapBuilder::Build(scene, *geometry, {.career = true});
//       ... attach MissionActivator, TollBoothManager, RailSignalManager ... to what world names
//   }
//
// The same layout (with its seed) always gives the same world: same entities, names, placements.

#include <memory>
#include <string>

#include "game/scenes/world/MapLayout.h"
#include "game/scenes/world/MapWorld.h"

namespace engine {
class Scene;
}

namespace game {

class MapGeometry;

struct MapBuildOptions {
    // Career: the mission objects, routes and map gate are built. Free ride leaves them out (spawn
    // points, facilities and the monument are built in both).
    bool career = true;
};

// Entity layers the map puts things on, for physics queries and cameras.
struct MapLayers {
    static constexpr int kDefault = 0;
    static constexpr int kTraffic = 8;  // traffic cars
    static constexpr int kTrains = 9;   // locomotives and wagons
};

class MapBuilder {
public:
    using Options = MapBuildOptions;

    // The scene-free part of the build; see above.
    static std::shared_ptr<const MapGeometry> Prepare(const MapLayout& layout);
    // The layout file at path, loaded and prepared once per run of the program and kept (scenes are
    // loaded again and again, and the content does not change while the game runs); thread safe.
    // Null when the file is refused, error saying why; a refused file is tried again next time.
    static std::shared_ptr<const MapGeometry> PrepareFile(const std::string& path, std::string& error);
    static MapWorld Build(engine::Scene& scene, const MapGeometry& geometry, const Options& options);
    // Prepare and Build in one go.
    static MapWorld Build(engine::Scene& scene, const MapLayout& layout, const Options& options);
};

}  // namespace game
