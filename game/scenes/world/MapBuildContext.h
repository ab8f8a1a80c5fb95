#pragma once
// What the parts of one map build share: the scene, the prepared geometry, the materials, the
// options and the world being filled in, with a few helpers for placing simple parts.

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"
#include "game/scenes/world/MapAssets.h"
#include "game/scenes/world/MapBuilder.h"
#include "game/scenes/world/MapGeometry.h"
#include "game/scenes/world/MapWorld.h"

namespace traffic {
class TrafficLane;
}

namespace game {

// Triggers float this far (m) over the ground: a car's body (above its wheels) and a train still
// reach into them, and the ground's triangles stay out of every trigger's overlap test.
inline constexpr float kTriggerLift = 0.7f;

struct MapBuildContext {
    engine::Scene& scene;
    const MapGeometry& geometry;
    const MapBuildOptions& options;
    MapAssets assets;
    MapWorld& world;
    engine::Entity& root;
    // The traffic lanes of each road, by road index (for the crossings' waypoints).
    std::vector<std::vector<traffic::TrafficLane*>> roadLanes;

    const engine::HeightField& Ground() const { return *geometry.ground; }

    engine::Entity& Group(const std::string& name, engine::Entity* parent = nullptr) {
        return scene.CreateEntity(name, parent ? parent : &root);
    }
    // An entity at a world placement.
    engine::Entity& Place(const std::string& name, engine::Entity& parent, const engine::Vector3& position,
                          const engine::Quaternion& rotation = engine::kQuaternionIdentity);
    // A drawn box (the shared unit cube scaled), its centre at a local position.
    engine::Entity& Box(const std::string& name, engine::Entity& parent, const engine::Vector3& localCentre,
                        const engine::Vector3& size, const std::shared_ptr<engine::Material>& material,
                        bool solid = false);
    // A box trigger (undrawn) over the ground at (centre.x, centre.z), turned by rotation (about the
    // vertical only), its bottom kTriggerLift over the highest ground beneath it; centre.y is not used.
    engine::Entity& Trigger(const std::string& name, engine::Entity& parent, const engine::Vector3& centre,
                            const engine::Quaternion& rotation, const engine::Vector3& size);
    // An undrawn solid box, its centre at a world placement.
    engine::Entity& Blocker(const std::string& name, engine::Entity& parent, const engine::Vector3& centre,
                            const engine::Quaternion& rotation, const engine::Vector3& size);
};

}  // namespace game
