/*
 * Runs a template and places its result between the scene's BeginConstruction and EndConstruction;
 * the shorter overload forwards with the current engine's scene.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"

namespace engine {

Entity& Spawn(const Template& make, const Vector3& position, const Quaternion& rotation) {
    return Spawn(Engine::Current().GetScene(), make, position, rotation);
}

Entity& Spawn(Scene& scene, const Template& make, const Vector3& position, const Quaternion& rotation) {
    scene.BeginConstruction();
    Entity& entity = make(scene);
    // Placement must come before EndConstruction.
    entity.GetTransform().SetPositionAndRotation(position, rotation);
    scene.EndConstruction();
    return entity;
}

}  // namespace engine
