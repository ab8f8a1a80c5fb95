#pragma once
// Draws the scene's render data: every enabled camera in draw order (cameras into textures first),
// each clearing to its sky, its colour or not at all, then the renderers it draws that lie inside its
// view (the far clip plane is the view distance), opaque ones first and then the see-through ones
// back to front. Lights: the sun and one more directional light, and the eight point and spot lights
// nearest the camera, all per pixel. Shadows: one shadow map of the sun over the quality level's
// shadow distance around the screen camera, drawn while the quality settings have shadows on (hard
// or soft as they say); cameras into textures draw no shadows. The map is kept from frame to frame,
// and only what changed in it is drawn again (SunShadowMap). At a quality level's render scale below 1
// the screen's cameras draw into a smaller frame buffer, stretched over the window afterwards; at a level's
// anti-aliasing they draw into a multisampled one (the minimap's and other cameras into textures do not).
//
// Shaders: "Standard" (and any shader name the drawer does not know) is lit, with "_Color", "_MainTex"
// with its offset and scale, "_Glossiness", and emission: "_EmissionColor" while the "_EMISSION"
// keyword is on, plus "_EmissiveColor" where a material sets it. "Unlit/Color" and "Sprites/Default"
// are flat. A material whose colour has alpha below 1, or that uses "Sprites/Default", is
// see-through.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/MeshCache.h"
#include "app/desktop/ShaderProgram.h"
#include "app/desktop/SunShadowMap.h"
#include "app/desktop/SurfacePrograms.h"
#include "app/desktop/TextureCache.h"
#include "app/desktop/ViewTarget.h"
#include "engine/math/Colors.h"

namespace engine {
class Camera;
class Light;
class Material;
class Renderer;
class RenderScene;
class RenderSettings;
class QualitySettings;
}  // namespace engine

namespace game {

class SceneDrawer {
public:
    // What a scene without any camera shows: the background of a camera left as made.
    static constexpr engine::Color kNoCameraColor{0.19f, 0.3f, 0.47f, 1.0f};

    explicit SceneDrawer(TextureCache& textures);
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;
    ~SceneDrawer();

    // Makes the drawer's vertex arrays; its programs are built when first needed (a program that does
    // not build is logged once and what it draws is left out). True: the reason is kept for a
    // drawer that cannot start.
    bool Initialize(std::string& error);
    // Draws into the default frame buffer of that size (pixels), then leaves it bound.
    void Draw(engine::RenderScene* scene, engine::RenderSettings& settings, engine::QualitySettings& quality,
              int screenWidth, int screenHeight);

    // Renderers drawn in the last frame, over every camera; for tests and the draw benchmark.
    int DrawnLastFrame() const { return drawnLastFrame; }
    // Programs built so far: the surface's variants, the sky's and the shadow map's; for tests.
    int ProgramsBuilt() const { return surfaces.BuiltCount() + (sky.IsBuilt() ? 1 : 0) + (shadowMap.IsBuilt() ? 1 : 0); }
    // GL draw calls of the last frame, the shadow map's and the sky's included.
    int DrawCallsLastFrame() const { return drawCallsLastFrame; }
    // Whether the last frame drew the whole of the sun's shadow map, and how many of its texels it drew
    // (the whole map's, some parts', or none while it kept the map it had).
    bool DrewShadowMapLastFrame() const { return drewShadowMapLastFrame; }
    long ShadowTexelsLastFrame() const { return shadowTexelsLastFrame; }
    int ShadowMapSize() const { return shadowMap.Size(); }  // texels a side
    // A GL that draws on the processor pays for every sample of a pixel there: a level's samples
    // would make each frame several times dearer, so such a GL draws without them by default (nullopt).
    // A run may ask for the level's samples always (true: to see them on such a GL, as the tests of
    // the drawing do) or never (false).
    bool DrawsOnTheProcessor() const { return softwareRenderer; }
    void ForceMultisampling(std::optional<bool> forced) { multisamplingForced = forced; }
    // The program's own drawer frees the arrays of draw-only meshes once they are uploaded
    // (MeshCache::SetReleaseDrawOnly); a drawer beside others over the same meshes must not.
    void ReleaseDrawOnlyMeshes(bool release) { meshes.SetReleaseDrawOnly(release); }

private:
    bool TakesSamples() const { return multisamplingForced.value_or(!softwareRenderer); }

    bool softwareRenderer = false;
    std::optional<bool> multisamplingForced;
    struct DrawItem {
        const engine::Renderer* renderer = nullptr;
        const GpuMesh* mesh = nullptr;  // null: the line buffer, from lineFirst
        std::size_t slot = 0;
        const engine::Material* material = nullptr;
        glm::mat4 model{1.0f};
        int lineFirst = 0;
        int lineCount = 0;
        float distance = 0.0f;  // from the camera, m
        int sortingOrder = 0;
    };
    struct Lights;
    // What every surface program of one camera's pass is given once: the view, the lights, the fog.
    struct Pass {
        int number = 0;  // counts the passes drawn, so a program knows whether it has this one's values
        glm::mat4 viewProjection{1.0f};
        engine::Vector3 eye;
        glm::mat4 shadowMatrix{1.0f};
        SurfaceShadows shadows = SurfaceShadows::None;  // for renderers that receive shadows
        SurfaceFog fog = SurfaceFog::None;
        const Lights* lights = nullptr;
        const engine::RenderSettings* settings = nullptr;
    };

    // screen: the frame buffer a camera that draws to the screen draws into.
    void DrawCamera(engine::Camera& camera, engine::RenderScene& scene, engine::RenderSettings& settings,
                    engine::QualitySettings& quality, GLuint screen, int width, int height);
    // Clears the target as the camera asks; returns the procedural sky to draw after the opaque
    // things (null when there is none or it was drawn as a colour already).
    const engine::Material* Clear(const engine::Camera& camera, engine::RenderSettings& settings,
                                  const glm::mat4& viewProjection);
    void DrawSky(const engine::Material& sky, engine::RenderSettings& settings, const engine::Camera& camera,
                 const glm::mat4& viewProjection);
    void Collect(const engine::Camera& camera, engine::RenderScene& scene, std::vector<DrawItem>& opaque,
                 std::vector<DrawItem>& clear);
    // The sun, other directional lights and at most lampLimit lamps, the nearest first.
    Lights GatherLights(const engine::RenderScene& scene, engine::RenderSettings& settings,
                        const engine::Vector3& eye, int lampLimit) const;
    bool DrawShadowMap(const engine::Light& sun, const engine::Camera& camera, engine::RenderScene& scene,
                       engine::QualitySettings& quality, glm::mat4& shadowMatrix);
    // The pass's values into a program that does not have them yet.
    void SetPassUniforms(ShaderProgram& program) const;
    // Uses the variant the item needs; false when it does not build (the item is then not drawn).
    bool UseSurfaceFor(const DrawItem& item);
    void DrawItemWith(const DrawItem& item);

    TextureCache& textures;
    MeshCache meshes;
    SurfacePrograms surfaces;
    std::array<int, SurfaceVariant::kCount> passOfProgram{};  // the pass each variant was last given
    ShaderProgram* current = nullptr;                        // the surface program in use; null after another
    Pass pass;
    // The program built, or built now; false, logged the first time, when it does not build.
    static bool Built(ShaderProgram& program, const char* vertexSource, const char* fragmentSource);
    ShaderProgram sky;
    GLuint emptyVao = 0;  // the sky's triangle needs a bound vertex array, with no attributes
    GLuint lineVao = 0;
    GLuint lineBuffer = 0;
    std::vector<float> lineVertices;
    // The screen's view off the window: at a render scale below 1, or resolved from multisampled.
    ViewTarget plain;
    ViewTarget multisampled;  // at a level's anti-aliasing
    SunShadowMap shadowMap{meshes};
    int drawnLastFrame = 0;
    int drawCallsLastFrame = 0;
    bool drewShadowMapLastFrame = false;
    long shadowTexelsLastFrame = 0;
};

}  // namespace game
