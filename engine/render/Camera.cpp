/*
 * Turns the camera's settings and its entity's placement into matrices and points, and decides
 * which renderers it draws. Nothing is cached: each conversion rebuilds its matrices from the
 * current transform, clip planes and aspect, so a setter takes effect on the next call. World
 * points pass through the view matrix, the projection and the divide by w, and
 * ViewportToWorldPoint undoes the same path by plain geometry. Enabling and disabling add the
 * camera to and remove it from the RenderScene, where Main looks it up.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera* Camera::Main() {
    if (!Engine::Exists()) return nullptr;
    const RenderScene* scene = Engine::Current().GetScene().FindSystem<RenderScene>();
    return scene ? scene->MainCamera() : nullptr;
}

float Camera::Aspect() const {
    if (targetTexture) return float(targetTexture->Width()) / float(targetTexture->Height());
    // A zero or negative aspect falls back to the default.
    return aspect > 0.0f ? aspect : kDefaultAspect;
}

bool Camera::Draws(const Renderer& renderer) const {
    return renderer.IsVisible() && (cullingMask & renderer.GetEntity().LayerBit()) != 0 &&
           (renderingLayerMask & renderer.RenderingLayerMask()) != 0;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // The conjugate of a unit quaternion is its inverse, so this turns world axes into camera
    // axes. The translate below multiplies on the right, so a point is first moved by minus the
    // position and then rotated.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform.Rotation()));
    return glm::translate(rotation, -transform.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float halfWidth = orthographicSize * Aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, Aspect(), nearClip, farClip);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // A point in the camera's own plane has no place in the view; it is put in its centre.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, view.z};
    // The divide by w maps -1..1 to 0..1. The z comes from view space, not clip space, so it stays
    // a distance that ViewportToWorldPoint can take back.
    return {0.5f + 0.5f * clip.x / clip.w, 0.5f + 0.5f * clip.y / clip.w, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& pixelSize) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * pixelSize.x, viewport.y * pixelSize.y, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic) {
        local = {x * orthographicSize * Aspect(), y * orthographicSize, viewport.z};
    } else {
        // Half the view's height grows with distance: at 60 degrees and z = 10 it is tan(30°) *
        // 10, about 5.77.
        const float halfHeight = std::tan(fieldOfView * 0.5f * kDeg2Rad) * viewport.z;
        local = {x * halfHeight * Aspect(), y * halfHeight, viewport.z};
    }
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

bool Camera::IsInView(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    // With a positive near plane the z test also rejects points behind the camera, whose mirrored
    // x and y could fall within 0..1.
    return v.z >= nearClip && v.z <= farClip && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

void Camera::OnEnable() {
    GetScene().System<RenderScene>().Add(*this);
}

void Camera::OnDisable() {
    GetScene().System<RenderScene>().Remove(*this);
}

}  // namespace engine
