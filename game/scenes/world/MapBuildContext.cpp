/*
 * Creates the simple parts that the build steps ask for: bare placed entities, drawn boxes,
 * triggers and undrawn solid boxes. Trigger and Blocker go through Place and take world positions,
 * whereas Box works in its parent's local space. All of them return the new entity, so a caller
 * can add more to it.
 */
#include "game/scenes/world/MapBuildContext.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game {

engine::Entity& MapBuildContext::Place(const std::string& name, engine::Entity& parent,
                                       const engine::Vector3& position, const engine::Quaternion& rotation) {
    engine::Entity& e = scene.CreateEntity(name, &parent);
    e.GetTransform().SetPositionAndRotation(position, rotation);
    return e;
}

engine::Entity& MapBuildContext::Box(const std::string& name, engine::Entity& parent,
                                     const engine::Vector3& localCentre, const engine::Vector3& size,
                                     const std::shared_ptr<engine::Material>& material, bool solid) {
    engine::Entity& e = scene.CreateEntity(name, &parent);
    e.GetTransform().SetLocalPosition(localCentre);
    e.GetTransform().SetLocalScale(size);
    e.AddComponent<engine::MeshRenderer>(assets.box, material);
    // The collider is of unit size because the entity's scale already carries size, as it does for
    // the drawn cube; Trigger and Blocker leave the scale alone and pass the full size.
    if (solid) e.AddComponent<engine::BoxCollider>(engine::kVectorOne);
    return e;
}

engine::Entity& MapBuildContext::Trigger(const std::string& name, engine::Entity& parent,
                                         const engine::Vector3& centre, const engine::Quaternion& rotation,
                                         const engine::Vector3& size) {
    // The highest ground under the bottom face, sampled at about a ground cell's spacing.
    const engine::Vector3 right = rotation * engine::kVectorRight,
                          forward = rotation * engine::kVectorForward;
    // At least two steps, so even a box smaller than a cell is sampled at its middle and both
    // edges. A 10 m side over 4 m cells gives ceil(2.5) = 3 steps, so four samples from -5 m to +5
    // m.
    const int across = std::max(2, int(std::ceil(size.x / Ground().CellSize())));
    const int along = std::max(2, int(std::ceil(size.z / Ground().CellSize())));
    float highest = -1e30f;
    for (int i = 0; i <= across; ++i) {
        for (int j = 0; j <= along; ++j) {
            const engine::Vector3 p = centre + right * (size.x * (float(i) / float(across) - 0.5f)) +
                                      forward * (size.z * (float(j) / float(along) - 0.5f));
            highest = std::max(highest, Ground().HeightAt(p.x, p.z));
        }
    }
    // With the highest sample at 12 m and a height of 4 m, the centre goes to 12 + 0.7 + 2 = 14.7
    // m and the bottom face to 12.7 m.
    const engine::Vector3 placed{centre.x, highest + kTriggerLift + size.y * 0.5f, centre.z};
    engine::Entity& e = Place(name, parent, placed, rotation);
    e.AddComponent<engine::BoxCollider>(size).SetTrigger(true);
    return e;
}

engine::Entity& MapBuildContext::Blocker(const std::string& name, engine::Entity& parent,
                                         const engine::Vector3& centre, const engine::Quaternion& rotation,
                                         const engine::Vector3& size) {
    engine::Entity& e = Place(name, parent, centre, rotation);
    e.AddComponent<engine::BoxCollider>(size);
    return e;
}

}  // namespace game
