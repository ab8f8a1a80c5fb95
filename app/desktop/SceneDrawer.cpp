/*
 * Draws a scene through its cameras in order. For each one it collects the visible items, gathers
 * the lights, may draw a shadow map, then draws the opaque items, a procedural sky and the blended
 * items. Draw chooses the target the screen cameras share and brings the result into the window.
 * The pass fields carry one camera's matrices, lights and fog to the surface programs, which
 * receive them once per pass. Initialize must run first, with the GL context current.
 */
#include "app/desktop/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/Frustum.h"
#include "app/desktop/LineGeometry.h"
#include "app/desktop/RendererKind.h"
#include "app/desktop/SceneShaders.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vectors.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector4;

constexpr std::string_view kEmissiveColor = "_EmissiveColor";
constexpr std::string_view kEmissionColor = "_EmissionColor";
constexpr std::string_view kGlossiness = "_Glossiness";

Vector3 Rgb(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

Vector3 Scaled(const engine::Color& c, float intensity) {
    return Rgb(c) * intensity;
}

// Applied to a point from right to left: scale, then rotation, then translation, so the scale acts
// along the object's own axes.
glm::mat4 ModelMatrix(const engine::Transform& transform) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), transform.Position());
    model *= glm::mat4_cast(transform.Rotation());
    return glm::scale(model, transform.LossyScale());
}

// A material without a shader counts as the standard one, so the callers can compare names without
// a null check.
std::string_view ShaderName(const engine::Material& material) {
    return material.GetShader() ? std::string_view(material.GetShader()->Name()) : engine::Shader::kStandard;
}

// Decided by shader name alone. UseSurfaceFor picks the surface variant by it, so a further unlit
// shader has to be added here to be drawn the same way.
bool IsFlat(const engine::Material& material) {
    const std::string_view name = ShaderName(material);
    return name == engine::Shader::kUnlitColor || name == engine::Shader::kSpritesDefault;
}

engine::Color BaseColor(const engine::Material& material) {
    // A shader of our own naming may have no "_Color": it draws as white, not as black.
    return material.HasColor(engine::Material::kColor) ? material.GetColor() : engine::kColorWhite;
}

// Decides whether an item is blended. Only the material colour's alpha counts, not the texture's:
// a standard material of alpha 1 stays opaque even if its texture has holes. Sprites are blended
// whatever their alpha. DrawShadowMap leaves such materials out of the casters too.
bool IsSeeThrough(const engine::Material& material) {
    return BaseColor(material).a < 1.0f || ShaderName(material) == engine::Shader::kSpritesDefault;
}

SurfaceFog Fog(const engine::RenderSettings& settings) {
    if (!settings.fog) return SurfaceFog::None;
    switch (settings.fogMode) {
        case engine::FogMode::Linear:
            return SurfaceFog::Linear;
        case engine::FogMode::Exponential:
            return SurfaceFog::Exponential;
        case engine::FogMode::ExponentialSquared:
            return SurfaceFog::ExponentialSquared;
    }
    // Reached only by a mode outside the cases above, which then draws without fog.
    return SurfaceFog::None;
}

// Compares addresses only and never reads the light, so a pointer to a light of some other scene
// may be passed; null is not listed.
bool Listed(const std::vector<engine::Light*>& lights, const engine::Light* light) {
    return light && std::find(lights.begin(), lights.end(), light) != lights.end();
}

}  // namespace

// The lights of one camera's pass. When sun is set it is also the first entry of suns, so index 0
// of the sun uniforms is the light the shadow map is drawn for. The pointers are borrowed from the
// scene.
struct SceneDrawer::Lights {
    const engine::Light* sun = nullptr;
    std::vector<const engine::Light*> suns;   // the sun first
    std::vector<const engine::Light*> lamps;  // nearest first
};

SceneDrawer::SceneDrawer(TextureCache& textures) : textures(textures) {}

SceneDrawer::~SceneDrawer() {
    // A handle still zero is skipped; the others need the GL context that made them to be current.
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (lineVao) glDeleteVertexArrays(1, &lineVao);
    if (lineBuffer) glDeleteBuffers(1, &lineBuffer);
}

// Never fails and leaves the error text alone: programs are built later, and a failure there shows
// up in Built or UseSurfaceFor.
bool SceneDrawer::Initialize(std::string&) {
    // No program is built here: the menus draw no camera, and on the software renderer every program
    // compiled holds some MB (3 MB for these four). Each is built the first time a camera needs it.
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineBuffer);
    // The vertex attributes record the buffer bound at the moment they are described, so the
    // buffer is bound before DescribeLayout. Collect later refills the same buffer object, which
    // keeps this layout valid.
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    MeshCache::DescribeLayout();
    glBindVertexArray(0);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on an error, and a string_view must not be built from null, so the
    // pointer is tested first.
    softwareRenderer = renderer && IsSoftwareRenderer(renderer);
    if (softwareRenderer) {
        engine::Log::Info(std::string("drawing on the processor (") + renderer + "): " +
                          (TakesSamples() ? "multisampling as asked" : "no multisampling"));
    }
    return true;
}

void SceneDrawer::Draw(engine::RenderScene* scene, engine::RenderSettings& settings,
                       engine::QualitySettings& quality, int screenWidth, int screenHeight) {
    // The item and draw call counts add up over all cameras of the frame, so they are zeroed here
    // and not in DrawCamera. The shadow figures are overwritten by each camera that draws a map.
    drawnLastFrame = 0;
    drawCallsLastFrame = 0;
    drewShadowMapLastFrame = false;
    shadowTexelsLastFrame = 0;
    meshes.Sweep();
    textures.Sweep();
    textures.SetTextureLimit(quality.CurrentLevel().textureLimit);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    // glClear obeys the depth mask: with writes off, the depth buffer would keep the last frame's
    // values.
    glDepthMask(GL_TRUE);
    glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1.0f);
    if (!scene) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The level's render scale and anti-aliasing: the screen's cameras draw into a smaller target,
        // or a multisampled one resolved into a plain target of its size (the window's own frame buffer
        // may differ from it in format, which a resolve does not take), stretched or copied into the
        // window once all have drawn. A scene without a camera to the screen draws nothing to scale.
        const engine::QualityLevelSettings& level = quality.CurrentLevel();
        const std::vector<engine::Camera*> cameras = scene->CamerasInDrawOrder();
        const bool toScreen = std::any_of(cameras.begin(), cameras.end(),
                                          [](const engine::Camera* c) { return !c->GetTargetTexture(); });
        const bool multisample = toScreen && TakesSamples();
        const int samples = multisample ? ViewTarget::SupportedSamples(level.antiAliasing) : 0;
        // A scale above 1 counts as 1: this path only shrinks the view.
        const float scale = level.renderScale < 1.0f ? level.renderScale : 1.0f;
        // Prepare comes last in the condition, so no target is made unless one is wanted. With a
        // scale of 1 and 4 samples the plain target is still needed, as the place to resolve into.
        // If it cannot be made, the cameras draw straight into the window at full size.
        const bool offWindow =
            (scale < 1.0f || samples) && toScreen &&
            plain.Prepare(ViewTarget::Scaled(screenWidth, scale), ViewTarget::Scaled(screenHeight, scale));
        // Takes the plain target's size, since a resolve needs both sizes equal. On failure the
        // view is still drawn into the plain target, only without multisampling.
        const bool smoothed = offWindow && samples && multisampled.Prepare(plain.Width(), plain.Height(), samples);
        // A target this frame does not use is let go at once, so a change of quality level does
        // not leave it holding memory.
        if (!offWindow) plain.Release();
        if (!smoothed) multisampled.Release();
        // 0 is the window's own frame buffer. The multisampled target has the plain one's size, so
        // the width and height below hold for both.
        const GLuint screen = smoothed ? multisampled.FrameBuffer() : offWindow ? plain.FrameBuffer() : 0;
        const int width = offWindow ? plain.Width() : screenWidth;
        const int height = offWindow ? plain.Height() : screenHeight;
        // Drawn off the window, the view is stretched over all of it afterwards: clearing the window
        // first would only be drawn over (nothing after the scene reads the window's depth).
        if (!offWindow) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (screen) {
            glBindFramebuffer(GL_FRAMEBUFFER, screen);
            glViewport(0, 0, width, height);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        for (engine::Camera* camera : cameras) DrawCamera(*camera, *scene, settings, quality, screen, width, height);
        // Resolved at equal size first and stretched second: GL does not scale a blit that reads
        // from a multisampled buffer.
        if (smoothed) multisampled.ResolveInto(plain.FrameBuffer());
        if (offWindow) plain.StretchInto(screenWidth, screenHeight);
    }
    // Whatever the cameras left behind, drawing after the scene starts from this state: the window
    // bound, depth writes on, and depth test, culling and blending off.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Draws one camera's whole pass. The width and height passed in are those of the shared screen
// target; a camera with a target texture replaces them with its own target's size.
void SceneDrawer::DrawCamera(engine::Camera& camera, engine::RenderScene& scene,
                             engine::RenderSettings& settings, engine::QualitySettings& quality, GLuint screen,
                             int width, int height) {
    const auto& targetTexture = camera.GetTargetTexture();
    const RenderTarget* target = nullptr;
    if (targetTexture) {
        target = textures.Target(targetTexture);
        // Without a GPU target the camera is skipped whole; going on would draw its picture over
        // the screen.
        if (!target) return;
        width = target->width;
        height = target->height;
    } else {
        // Set before the projection matrix is read below. A height of 0 counts as 1, so nothing
        // divides by zero. For a camera with a target texture the aspect is left as it is.
        camera.SetAspect(float(width) / float(std::max(height, 1)));
    }
    // Level of detail depends on the viewer, so it is settled anew for each camera, before Collect
    // and DrawShadowMap go through the renderers.
    scene.UpdateLods(camera, quality.CurrentLevel().lodBias);

    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Vector3 eye = camera.GetTransform().Position();
    std::vector<DrawItem> opaque, seeThrough;
    Collect(camera, scene, opaque, seeThrough);
    const Lights lights = GatherLights(scene, settings, eye, quality.CurrentLevel().pixelLightCount);

    glm::mat4 shadowMatrix(1.0f);
    // Only cameras that draw to the screen get shadows. DrawShadowMap stands last, so its cost is
    // paid only once the cheap tests have passed.
    const bool shadows = !target && quality.ShadowsEnabled() && lights.sun &&
                         DrawShadowMap(*lights.sun, camera, scene, quality, shadowMatrix);

    // Bound only after the shadow map is drawn, so the frame buffer and viewport used for that do
    // not matter here.
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->frameBuffer : screen);
    glViewport(0, 0, width, height);
    const engine::Material* skyAfter = Clear(camera, settings, viewProjection);

    // Makes the number remembered for every program out of date, so UseSurfaceFor sends the values
    // below again at each program's first use in this pass.
    ++pass.number;
    pass.viewProjection = viewProjection;
    pass.eye = eye;
    pass.shadowMatrix = shadowMatrix;
    pass.shadows = !shadows                                                   ? SurfaceShadows::None
                   : quality.Shadows() == engine::ShadowQuality::HardOnly ? SurfaceShadows::Hard
                                                                            : SurfaceShadows::Soft;
    pass.fog = Fog(settings);
    pass.lights = &lights;
    pass.settings = &settings;
    // Another program may have been put in use since the last surface was, so the first item has
    // to call Use again.
    current = nullptr;
    glActiveTexture(GL_TEXTURE1);
    // Unit 1 belongs to the shadow map; the white texture fills it when there are no shadows. Unit
    // 0 is made active again for the items' own textures.
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap.Texture() : textures.White());
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Nearest first: what lies behind a nearer surface fails the depth test before it is shaded,
    // which on a software renderer is most of a frame's cost. Equal distances keep their order.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    for (const DrawItem& item : opaque) DrawItemWith(item);
    if (skyAfter) {
        // The sky uses its own program and turns culling off, so both are put right afterwards for
        // the blended items.
        DrawSky(*skyAfter, settings, camera, viewProjection);
        current = nullptr;
        glEnable(GL_CULL_FACE);
    }

    // Blending needs what lies behind to be drawn already, so the farthest goes first, but only
    // within one sorting order. An item of order 0 at distance 5 is drawn before one of order 1 at
    // distance 50, and so ends up under it although it is nearer.
    std::stable_sort(seeThrough.begin(), seeThrough.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 × 0.5 =
    // 0.75. With the colour's factors it would stay at 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are still hidden by nearer opaque ones, but write no depth themselves, so they
    // cannot cut away others drawn later.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : seeThrough) DrawItemWith(item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The lights are a local of this call, so the pointers must not stay behind once it returns.
    pass.lights = nullptr;
    pass.settings = nullptr;
    current = nullptr;
    // Counts items, not renderers: a mesh with three drawn slots counts as three, and one seen by
    // two cameras is counted for each.
    drawnLastFrame += int(opaque.size() + seeThrough.size());
}

// Clears the bound target as the camera's flags ask. It returns a material only for a procedural
// sky, which the caller must draw after the opaque items; null means the background needs nothing
// more. A skybox camera with no skybox set falls through to its background colour.
const engine::Material* SceneDrawer::Clear(const engine::Camera& camera, engine::RenderSettings& settings,
                                           const glm::mat4& viewProjection) {
    const engine::Color& background = camera.BackgroundColor();
    glDepthMask(GL_TRUE);
    switch (camera.ClearFlags()) {
        case engine::CameraClearFlags::Skybox:
            if (const auto& skybox = settings.GetSkybox()) {
                glClear(GL_DEPTH_BUFFER_BIT);
                // The drawn sky goes in after the opaque things, only where they left the far plane.
                if (ShaderName(*skybox) == engine::Shader::kSkyboxProcedural) return skybox.get();
                // Any other sky shader ends as a plain colour clear, so it has to come now: after
                // the opaque items it would wipe them out.
                DrawSky(*skybox, settings, camera, viewProjection);
                return nullptr;
            }
            [[fallthrough]];
        case engine::CameraClearFlags::SolidColor:
            glClearColor(background.r, background.g, background.b, background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return nullptr;
        case engine::CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            return nullptr;
        case engine::CameraClearFlags::Nothing:
            return nullptr;
    }
    return nullptr;
}

void SceneDrawer::DrawSky(const engine::Material& material, engine::RenderSettings& settings,
                          const engine::Camera& camera, const glm::mat4& viewProjection) {
    if (ShaderName(material) != engine::Shader::kSkyboxProcedural) {
        // A sky of another shader is drawn as its colour.
        const engine::Color color = BaseColor(material);
        glClearColor(color.r, color.g, color.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    if (!Built(sky, SceneShaders::kSkyVertex, SceneShaders::kSkyFragment)) return;
    sky.Use();
    sky.Set("uInverseViewProjection", glm::inverse(viewProjection));
    sky.Set("uCameraPosition", camera.GetTransform().Position());
    sky.Set("uSkyTint", Rgb(material.GetColor("_SkyTint")));
    sky.Set("uGroundColor", Rgb(material.GetColor("_GroundColor")));
    sky.Set("uExposure", material.GetFloat("_Exposure"));
    sky.Set("uSunSize", material.GetFloat("_SunSize"));
    // Only the light named in the settings shows in the sky; unlike in GatherLights, no other
    // directional light takes its place.
    const engine::Light* sun = settings.sun.Get();
    const bool hasSun = sun && sun->IsActiveAndEnabled();
    sky.Set("uHasSun", hasSun ? 1 : 0);
    if (hasSun) {
        // The light's direction runs away from the sun, so it is turned round to point at it.
        sky.Set("uToSun", -sun->Direction());
        sky.Set("uSunColor", Scaled(sun->GetColor(), sun->Intensity()));
    }
    // At the far plane: it shows where nothing nearer was drawn.
    glEnable(GL_DEPTH_TEST);
    // Cleared depth is 1 and the sky lies at that same depth, so GL_LESS would reject it
    // everywhere; equality has to pass.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The triangle has no vertex data, yet a core profile does not draw without a vertex array
    // bound, so an empty one is used.
    glBindVertexArray(emptyVao);
    ++drawCallsLastFrame;
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Fills the two lists with what this camera draws and its frustum touches, one item per filled
// material slot of a mesh and one per line. The vertices of all lines share one array, uploaded
// once at the end. That upload replaces the last camera's lines, so a camera's items must be drawn
// before the next call.
void SceneDrawer::Collect(const engine::Camera& camera, engine::RenderScene& scene,
                          std::vector<DrawItem>& opaque, std::vector<DrawItem>& seeThrough) {
    const Frustum frustum(camera.ProjectionMatrix() * camera.ViewMatrix());
    const Vector3 eye = camera.GetTransform().Position();
    lineVertices.clear();
    for (const engine::Renderer* renderer : scene.Renderers()) {
        if (!camera.Draws(*renderer)) continue;
        const engine::Bounds bounds = renderer->WorldBounds();
        if (!frustum.Intersects(bounds)) continue;
        DrawItem item;
        item.renderer = renderer;
        // Measured to the centre of the bounds, so all slots of one mesh are equally far and the
        // stable sorts keep them in slot order.
        item.distance = engine::Distance(bounds.Center(), eye);
        item.sortingOrder = renderer->SortingOrder();
        const auto& materials = renderer->SharedMaterials();
        if (const auto* meshRenderer = dynamic_cast<const engine::MeshRenderer*>(renderer)) {
            item.mesh = meshes.Get(meshRenderer->GetMesh());
            if (!item.mesh) continue;
            item.model = ModelMatrix(renderer->GetTransform());
            // The smaller count wins: three materials on a mesh of two sub-meshes give two items,
            // and a sub-mesh without a material is not drawn.
            const std::size_t slots = std::min(materials.size(), item.mesh->subMeshes.size());
            for (std::size_t slot = 0; slot < slots; ++slot) {
                if (!materials[slot]) continue;
                item.slot = slot;
                item.material = materials[slot].get();
                (IsSeeThrough(*item.material) ? seeThrough : opaque).push_back(item);
            }
        } else if (const auto* line = dynamic_cast<const engine::LineRenderer*>(renderer)) {
            if (materials.empty() || !materials[0]) continue;
            // The eye goes into the geometry, so a line is built anew for each camera.
            const std::vector<float> vertices =
                LineGeometry::Build(line->WorldPositions(), line->Loop(), line->StartWidth(),
                                    line->EndWidth(), line->StartColor(), line->EndColor(), eye);
            if (vertices.empty()) continue;
            item.material = materials[0].get();
            // Taken before the line's own vertices are appended. With 12 vertices gathered so far,
            // a line of 6 gets first 12 and count 6; the array holds floats, hence the division.
            item.lineFirst = int(lineVertices.size() / MeshCache::kFloatsPerVertex);
            item.lineCount = int(vertices.size() / MeshCache::kFloatsPerVertex);
            lineVertices.insert(lineVertices.end(), vertices.begin(), vertices.end());
            // A line's own end colours can make it blended even when its material is opaque.
            const bool clear =
                IsSeeThrough(*item.material) || line->StartColor().a < 1.0f || line->EndColor().a < 1.0f;
            (clear ? seeThrough : opaque).push_back(item);
        }
    }
    if (!lineVertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
        // Handing over the whole store each time lets the driver give out fresh memory instead of
        // waiting for draws that still read the old one.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lineVertices.size() * sizeof(float)), lineVertices.data(),
                     GL_STREAM_DRAW);
    }
}

// Picks the sun first: the light named in the settings if it is directional and in the scene's
// list, else the first directional light there. Further directional lights follow up to kMaxSuns;
// all other kinds are ranked as lamps.
SceneDrawer::Lights SceneDrawer::GatherLights(const engine::RenderScene& scene,
                                              engine::RenderSettings& settings, const Vector3& eye,
                                              int lampLimit) const {
    Lights lights;
    const std::vector<engine::Light*>& all = scene.Lights();
    const engine::Light* named = settings.sun.Get();
    if (Listed(all, named) && named->Type() == engine::LightType::Directional) lights.sun = named;
    for (const engine::Light* light : all) {
        if (!lights.sun && light->Type() == engine::LightType::Directional) lights.sun = light;
    }
    if (lights.sun) lights.suns.push_back(lights.sun);
    std::vector<std::pair<float, const engine::Light*>> lamps;
    for (const engine::Light* light : all) {
        if (light->Type() == engine::LightType::Directional) {
            if (light != lights.sun && int(lights.suns.size()) < SceneShaders::kMaxSuns)
                lights.suns.push_back(light);
            continue;
        }
        // A lamp whose reach ends before the camera may still light what the camera sees; its
        // distance only ranks it.
        lamps.emplace_back(engine::Distance(light->GetTransform().Position(), eye) - light->Range(), light);
    }
    // The rank is the distance less the range: a lamp 30 away reaching 25 ranks at 5, ahead of one
    // 10 away reaching 2, at 8. A lamp whose reach includes the camera ranks at or below zero.
    std::stable_sort(lamps.begin(), lamps.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The quality level's pixel lights: the nearest lamps only (a cheap level draws none).
    const std::size_t most = std::size_t(std::clamp(lampLimit, 0, SceneShaders::kMaxLamps));
    for (std::size_t i = 0; i < lamps.size() && i < most; ++i) lights.lamps.push_back(lamps[i].second);
    return lights;
}

// Sends what is the same for every item of the pass. UseSurfaceFor calls it with the program
// already in use; pass.lights and pass.settings must be set.
void SceneDrawer::SetPassUniforms(ShaderProgram& program) const {
    const Lights& lights = *pass.lights;
    const engine::RenderSettings& settings = *pass.settings;
    program.Set("uViewProjection", pass.viewProjection);
    program.Set("uCameraPosition", pass.eye);
    program.Set("uShadowMatrix", pass.shadowMatrix);
    program.Set("uAmbient", Scaled(settings.ambientLight, settings.ambientIntensity));
    program.Set("uSunCount", int(lights.suns.size()));
    for (std::size_t i = 0; i < lights.suns.size(); ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        program.Set(("uSunDirection" + at).c_str(), lights.suns[i]->Direction());
        program.Set(("uSunColor" + at).c_str(), Scaled(lights.suns[i]->GetColor(), lights.suns[i]->Intensity()));
    }
    program.Set("uLampCount", int(lights.lamps.size()));
    for (std::size_t i = 0; i < lights.lamps.size(); ++i) {
        const engine::Light& lamp = *lights.lamps[i];
        const std::string at = "[" + std::to_string(i) + "]";
        // Position and range share one vector. The range is kept at 0.001 or more, so the shader
        // is never given zero.
        program.Set(("uLampPosition" + at).c_str(),
                    Vector4(lamp.GetTransform().Position(), std::max(lamp.Range(), 0.001f)));
        program.Set(("uLampColor" + at).c_str(), Scaled(lamp.GetColor(), lamp.Intensity()));
        // The cosine of half the cone: a spot angle of 90 degrees gives cos 45, about 0.707. Other
        // lamps get -2, lower than any cosine, so no direction falls outside their cone.
        const float cosHalf =
            lamp.Type() == engine::LightType::Spot
                ? std::cos(engine::Clamp(lamp.SpotAngle(), 1.0f, 179.0f) * 0.5f * engine::kDeg2Rad)
                : -2.0f;
        program.Set(("uLampDirection" + at).c_str(), Vector4(lamp.Direction(), cosHalf));
    }
    program.Set("uFogColor", Rgb(settings.fogColor));
    program.Set("uFogParameters", Vector3(settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance));
}

// Puts the program for this item in use, chosen by flatness, shadows, fog and whether the pass has
// lamps. On true, current is that program and holds this pass's values; on false the item must be
// left out.
bool SceneDrawer::UseSurfaceFor(const DrawItem& item) {
    const SurfaceVariant variant =
        SurfaceVariant::For(!IsFlat(*item.material),
                            item.renderer->ReceivesShadows() ? pass.shadows : SurfaceShadows::None, pass.fog,
                            !pass.lights->lamps.empty());
    std::string error;
    ShaderProgram* program = surfaces.Get(variant, error);
    if (!program) return false;
    if (program != current) {
        program->Use();
        current = program;
    }
    // The number of the last pass whose values this variant was given. If 40 items of pass 7 share
    // a variant, the first sends them and the other 39 skip it.
    int& given = passOfProgram[std::size_t(variant.Index())];
    if (given != pass.number) {
        SetPassUniforms(*program);
        given = pass.number;
    }
    return true;
}

// Builds a program at its first use. One that has failed is turned away before the build, so the
// error is not logged again every frame.
bool SceneDrawer::Built(ShaderProgram& program, const char* vertexSource, const char* fragmentSource) {
    if (program.IsBuilt()) return true;
    if (program.HasFailed()) return false;
    std::string error;
    if (program.Build(vertexSource, fragmentSource, error)) return true;
    engine::Log::Error("a scene program does not build, its part of the picture is left out: " + error);
    return false;
}

// Places the map for this sun and camera, then hands it the casters. Both early returns come
// before shadowMatrix is written, so on false the caller's matrix is unchanged.
bool SceneDrawer::DrawShadowMap(const engine::Light& sun, const engine::Camera& camera,
                                engine::RenderScene& scene, engine::QualitySettings& quality,
                                glm::mat4& shadowMatrix) {
    if (!shadowMap.Ready()) return false;
    if (!shadowMap.Place(sun, camera, quality.CurrentLevel())) return false;
    shadowMatrix = shadowMap.Matrix();
    // The casters whose shadow can fall inside the map's box: those inside it. Its near side lies far
    // up the rays, so a caster above the box, out of the camera's view, is in it too.
    const Frustum volume(shadowMatrix);
    std::vector<ShadowCaster> casters;
    for (const engine::Renderer* renderer : scene.Renderers()) {
        const auto* meshRenderer = dynamic_cast<const engine::MeshRenderer*>(renderer);
        // Asks for the renderer's own visibility and not whether this camera draws it: something
        // the camera leaves out can still throw a shadow into its view. Lines cast none.
        if (!meshRenderer || !renderer->IsVisible() || !renderer->CastsShadows()) continue;
        if (!volume.Intersects(renderer->WorldBounds())) continue;
        const std::shared_ptr<const engine::Mesh>& mesh = meshRenderer->GetMesh();
        const GpuMesh* gpu = mesh ? meshes.Get(mesh) : nullptr;
        if (!gpu) continue;
        ShadowCaster caster{.renderer = renderer,
                            .life = renderer->LifeToken(),
                            .mesh = mesh,
                            .meshRevision = mesh->Revision(),
                            .meshBounds = mesh->GetBounds(),
                            .model = ModelMatrix(renderer->GetTransform())};
        const auto& materials = renderer->SharedMaterials();
        // At most 64 slots, since each one is a bit of a 64-bit number.
        const std::size_t slots = std::min({gpu->subMeshes.size(), materials.size(), std::size_t(64)});
        for (std::size_t slot = 0; slot < slots; ++slot) {
            // Bit n stands for slot n: solid slots 0 and 2 give 1 + 4 = 5. The 1 is widened before
            // the shift, as a plain int has no room for slots from 32 up. A caster left with 0 is
            // dropped below.
            if (materials[slot] && !IsSeeThrough(*materials[slot])) caster.slots |= std::uint64_t(1) << slot;
        }
        if (caster.slots) casters.push_back(std::move(caster));
    }
    drawCallsLastFrame += shadowMap.Draw(std::move(casters));
    drewShadowMapLastFrame = shadowMap.DrewWhole();
    shadowTexelsLastFrame = shadowMap.TexelsDrawn();
    return true;
}

// Draws one item under the blend and depth state its caller has set. Every material value is sent
// for each item, even a default, because a program keeps its uniforms and would otherwise show
// those of the item before.
void SceneDrawer::DrawItemWith(const DrawItem& item) {
    if (!UseSurfaceFor(item)) return;
    ShaderProgram& surface = *current;
    const engine::Material& material = *item.material;
    const engine::Color color = BaseColor(material);
    surface.Set("uColor", Vector4(color.r, color.g, color.b, color.a));
    GLuint texture = textures.White();
    Vector4 uvTransform(1.0f, 1.0f, 0.0f, 0.0f);
    if (material.HasTexture(engine::Material::kMainTexture)) {
        texture = textures.Get(material.GetMainTexture());
        const engine::Vector2 scale = material.GetMainTextureScale(),
                              offset = material.GetMainTextureOffset();
        uvTransform = {scale.x, scale.y, offset.x, offset.y};
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    surface.Set("uUvTransform", uvTransform);
    Vector3 emission(0.0f);
    // This colour counts only while the emission keyword is on; the other one below counts
    // whenever the material has it, and the two add up.
    if (material.IsKeywordEnabled(engine::Material::kEmissionKeyword) && material.HasColor(kEmissionColor))
        emission += Rgb(material.GetColor(kEmissionColor));
    if (material.HasColor(kEmissiveColor)) emission += Rgb(material.GetColor(kEmissiveColor));
    surface.Set("uEmission", emission);
    surface.Set("uGlossiness", material.HasFloat(kGlossiness) ? material.GetFloat(kGlossiness) : 0.0f);
    surface.Set("uModel", item.model);
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
    // scale of (2, 1, 1) halves a normal's x instead of doubling it.
    surface.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));

    if (!item.mesh) {
        // A line faces the camera either way round.
        glDisable(GL_CULL_FACE);
        glBindVertexArray(lineVao);
        ++drawCallsLastFrame;
        glDrawArrays(GL_TRIANGLES, item.lineFirst, item.lineCount);
        // Meshes drawn after this line rely on culling being on.
        glEnable(GL_CULL_FACE);
        return;
    }
    // A mirrored placement turns the winding round.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
    glBindVertexArray(item.mesh->vao);
    // The slot is within range because Collect stops at the mesh's sub-mesh count.
    const engine::SubMesh& sub = item.mesh->subMeshes[item.slot];
    ++drawCallsLastFrame;
    glDrawElements(GL_TRIANGLES, GLsizei(sub.indexCount), item.mesh->indexType, item.mesh->IndexOffset(sub));
}

}  // namespace game
