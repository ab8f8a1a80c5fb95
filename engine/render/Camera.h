#pragma once
// A view of the scene from its entity's placement, looking along its forward (+z) with +y up, into
// the screen or into a render texture.
//
// Projections follow our left-handed frame: camera space is x right, y up, z forward; a viewport point
// is (x, y) from 0 at the bottom-left to 1 at the top-right of the view, with z the distance in front
// of the camera along its forward (negative behind it, where x and y are mirrored and mean nothing).
// Screen points are viewport points times the pixel size, y up from the bottom.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Colors.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Renderer;

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

class Camera final : public Component {
public:
    // The tag of the camera that the game calls the main one.
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    static constexpr float kDefaultAspect = 16.0f / 9.0f;

    // The first enabled camera tagged "MainCamera" of the current engine's scene, else null.
    static Camera* Main();

    float NearClipPlane() const { return nearClip; }  // metres
    void SetNearClipPlane(float value) { nearClip = value; }
    float FarClipPlane() const { return farClip; }  // metres; the view distance
    void SetFarClipPlane(float value) { farClip = value; }
    float FieldOfView() const { return fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float value) { fieldOfView = value; }
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    float OrthographicSize() const { return orthographicSize; }  // half the view's height, metres
    void SetOrthographicSize(float value) { orthographicSize = value; }

    // Width over height: the target texture's when there is one, else as set (the desktop program sets
    // the window's; headless runs keep 16:9).
    float Aspect() const;
    void SetAspect(float value) { aspect = value; }

    // Entity layers the camera draws (bit n for layer n, Entity::LayerBit()).
    std::uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(std::uint32_t value) { cullingMask = value; }
    // Rendering layers the camera draws (Renderer::RenderingLayerMask()).
    std::uint32_t RenderingLayerMask() const { return renderingLayerMask; }
    void SetRenderingLayerMask(std::uint32_t value) { renderingLayerMask = value; }
    // Whether the camera draws the renderer at all: visible, on a culled-in layer and rendering layer.
    bool Draws(const Renderer& renderer) const;

    // Null: the screen.
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> value) { targetTexture = std::move(value); }
    // Among cameras of the same target, lower depths draw first, higher ones over them.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
    const Color& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const Color& value) { backgroundColor = value; }

    // World to camera space (no scale: the camera's own scale is ignored).
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space, OpenGL depth range (-1..1) with w the distance in front.
    glm::mat4 ProjectionMatrix() const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& pixelSize) const;
    // The world point at a viewport (x, y) and a distance z in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // In front, between the clip planes and inside the view.
    bool IsInView(const Vector3& world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float fieldOfView = 60.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float aspect = kDefaultAspect;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    std::uint32_t renderingLayerMask = 0xFFFFFFFFu;
    std::shared_ptr<RenderTexture> targetTexture;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace engine
