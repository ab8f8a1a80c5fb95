/*
 * Lights join the RenderScene while enabled and leave it when disabled, and their direction is
 * read from the transform on each call.
 */
#include "engine/render/Light.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

namespace engine {

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::OnEnable() {
    GetScene().System<RenderScene>().Add(*this);
}

void Light::OnDisable() {
    GetScene().System<RenderScene>().Remove(*this);
}

}  // namespace engine
