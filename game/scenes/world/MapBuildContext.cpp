#include "game/scenes/world/MapBuildContext.h"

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
    if (solid) e.AddComponent<engine::BoxCollider>(engine::kVectorOne);
    return e;
}

engine::Entity& MapBuildContext::Trigger(const std::string& name, engine::Entity& parent,
                                         const engine::Vector3& centre, const engine::Quaternion& rotation,
                                         const engine::Vector3& size) {
    engine::Entity& e = Place(name, parent, centre, rotation);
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
