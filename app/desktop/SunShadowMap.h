#pragma once
// The sun's shadow map: a depth texture of the casters seen along the sun's rays over a box about the
// part of the camera's view within the quality level's shadow distance.
//
// The box is drawn a margin wider than that part (the map as many texels wider, so a texel covers as
// much ground), and kept while the part stays inside it: a camera driving along does not move the map
// every frame. When it leaves, the box is centred on it again, on the map's texel grid, so what stands
// still comes out in the same texels and its shadow's edge keeps still. Between, only the texels under
// a caster that moved by a texel or more, came or went are drawn again (ShadowMapRecord).

#include <string>
#include <vector>

#include "app/desktop/GlApi.h"
#include "app/desktop/MeshCache.h"
#include "app/desktop/ShaderProgram.h"
#include "app/desktop/ShadowMapRecord.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Camera;
class Light;
struct QualityLevelSettings;
}  // namespace engine

namespace game {

class SunShadowMap {
public:
    // Of the needed box's half width, the margin drawn beyond it each way.
    static constexpr float kMargin = 0.15f;

    explicit SunShadowMap(MeshCache& meshes) : meshes(meshes) {}
    SunShadowMap(const SunShadowMap&) = delete;
    SunShadowMap& operator=(const SunShadowMap&) = delete;
    ~SunShadowMap();

    // Builds the depth program the first time it is asked (the menus draw no shadows); false when it
    // does not build (logged the first time).
    bool Ready();
    bool IsBuilt() const { return depth.IsBuilt(); }

    // Places the map for this view: the box kept or centred again. False when the sun has no direction
    // or the map's frame buffer cannot be made (no shadows are drawn then).
    bool Place(const engine::Light& sun, const engine::Camera& camera, const engine::QualityLevelSettings& level);
    // World to the map's clip space; its volume is the box, in which the casters are to be found.
    const glm::mat4& Matrix() const { return matrix; }
    // Brings the map up to date with the casters inside the box (their order is kept from frame to
    // frame by the caller); returns the GL draw calls made.
    int Draw(std::vector<ShadowCaster> casters);

    GLuint Texture() const { return texture; }
    int Size() const { return size; }
    float Texel() const { return texel; }  // m a side
    // What the last Draw did: drew the whole map, or some parts of it (texels drawn, over all parts).
    bool DrewWhole() const { return drewWhole; }
    long TexelsDrawn() const { return texelsDrawn; }

private:
    // A texture and frame buffer of that many texels a side; false when the GL refuses them.
    bool Resize(int texels);
    int DrawCasters(const TexelRect* part);

    MeshCache& meshes;
    ShaderProgram depth;
    GLuint frameBuffer = 0;
    GLuint texture = 0;
    int size = 0;
    ShadowMapRecord record;
    // The box drawn: its centre in the light's axes, its half width (m), the rays it was drawn along.
    engine::Vector3 centre{0.0f};
    float radius = 0.0f;
    engine::Vector3 rays{0.0f};
    float texel = 0.0f;
    glm::mat4 matrix{1.0f};
    bool drewWhole = false;
    long texelsDrawn = 0;
};

}  // namespace game
