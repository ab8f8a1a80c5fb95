/*
 * Boils a frame down to two 64-bit numbers, one for the 3D scene and one for ImGui's finished draw
 * data, which a caller can compare with an earlier frame's. Each of the two functions starts a
 * fresh Fingerprint and feeds it values in a fixed order, the scene's through one helper per kind
 * of object. Most scene objects are added by address plus a stamp, revision or change count
 * instead of by their full content, so an edit shows up only if it moves that counter.
 */
#include "app/desktop/FrameSignature.h"

#include <imgui.h>

#include <bit>
#include <cstring>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace game {

// The running state is mixed in before the finaliser, so the same values in another order give
// another result: 1 then 2 differs from 2 then 1.
void Fingerprint::Add(std::uint64_t value) {
    // splitmix64's finaliser over the running state: every bit of the value reaches every bit.
    std::uint64_t z = state ^ (value + 0x9E3779B97F4A7C15ull + (state << 6) + (state >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state = z ^ (z >> 31);
}

// Hashes the bit pattern, not the numeric value: 0.0f and -0.0f count as different, while a NaN
// with unchanged bits counts as unchanged.
void Fingerprint::Add(float value) {
    Add(std::uint64_t(std::bit_cast<std::uint32_t>(value)));
}

// The size goes in first, so that where one array ends and the next begins counts too: 3 bytes and
// then 5 differ from 4 and then 4. std::hash promises equal results only within one run of the
// program, so a signature must not be stored and compared in a later run.
void Fingerprint::AddBytes(const void* data, std::size_t size) {
    Add(std::uint64_t(size));
    Add(std::uint64_t(std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size))));
}

namespace {

void AddColor(Fingerprint& f, const engine::Color& c) {
    f.Add(c.r);
    f.Add(c.g);
    f.Add(c.b);
    f.Add(c.a);
}

// Relies on glm keeping the 16 floats of a matrix next to each other, starting at the first
// column's first element.
void AddMatrix(Fingerprint& f, const glm::mat4& m) {
    f.AddBytes(&m[0][0], sizeof(float) * 16);
}

void AddCamera(Fingerprint& f, const engine::Camera& camera) {
    f.Add(&camera);
    f.Add(camera.GetTransform().PlacementStamp());
    AddMatrix(f, camera.ProjectionMatrix());
    f.Add(std::uint64_t(camera.ClearFlags()));
    AddColor(f, camera.BackgroundColor());
    f.Add(camera.Depth());
    // The culling mask takes the upper 32 bits and the rendering layer mask is put in below it, so
    // one Add covers both.
    f.Add(std::uint64_t(camera.CullingMask()) << 32 | camera.RenderingLayerMask());
    f.Add(camera.GetTargetTexture().get());
}

void AddLight(Fingerprint& f, const engine::Light& light) {
    f.Add(&light);
    f.Add(light.GetTransform().PlacementStamp());
    f.Add(std::uint64_t(light.Type()) << 8 | std::uint64_t(light.Shadows()));
    AddColor(f, light.GetColor());
    f.Add(light.Intensity());
    f.Add(light.Range());
    f.Add(light.SpotAngle());
}

void AddRenderer(Fingerprint& f, const engine::Renderer& renderer) {
    f.Add(&renderer);
    f.Add(std::uint64_t(renderer.IsVisible()));
    // A hidden renderer leaves only its address and a 0, so moving or editing it causes no redraw;
    // showing it changes the signature at once.
    if (!renderer.IsVisible()) return;
    f.Add(renderer.GetTransform().PlacementStamp());
    f.Add(std::uint64_t(renderer.CastsShadows()) << 1 | std::uint64_t(renderer.ReceivesShadows()));
    f.Add(std::uint64_t(std::uint32_t(renderer.SortingOrder())) << 32 | renderer.RenderingLayerMask());
    // Only which materials are used is added here; edits inside a material are caught by the
    // change count in SceneSignature.
    for (const auto& material : renderer.SharedMaterials()) f.Add(material.get());
    if (const auto* meshRenderer = dynamic_cast<const engine::MeshRenderer*>(&renderer)) {
        const auto& mesh = meshRenderer->GetMesh();
        f.Add(mesh.get());
        // A mesh edited in place keeps its address, so its revision has to be added as well.
        if (mesh) f.Add(std::uint64_t(mesh->Revision()));
    } else if (const auto* line = dynamic_cast<const engine::LineRenderer*>(&renderer)) {
        // A line's points are hashed in full, as no revision is consulted for them.
        f.AddBytes(line->Positions().data(), line->Positions().size() * sizeof(engine::Vector3));
        f.Add(line->StartWidth());
        f.Add(line->EndWidth());
        AddColor(f, line->StartColor());
        AddColor(f, line->EndColor());
        f.Add(std::uint64_t(line->UseWorldSpace()) << 1 | std::uint64_t(line->Loop()));
    }
}

}  // namespace

std::uint64_t SceneSignature(const engine::RenderScene* scene, const engine::RenderSettings& settings,
                             const engine::QualitySettings& quality, engine::Vector2 screenSize) {
    Fingerprint f;
    f.Add(screenSize.x);
    f.Add(screenSize.y);
    // The level sits above the low byte that holds the shadow setting: level 2 with shadow value 1
    // gives 0x201.
    f.Add(std::uint64_t(quality.GetQualityLevel()) << 8 | std::uint64_t(quality.Shadows()));
    f.Add(std::uint64_t(quality.CurrentLevel().antiAliasing));
    f.Add(engine::Material::ChangeCount());
    f.Add(engine::Texture::ChangeCount());
    f.Add(settings.GetSkybox().get());
    f.Add(settings.sun.Get());
    AddColor(f, settings.ambientLight);
    f.Add(settings.ambientIntensity);
    f.Add(std::uint64_t(settings.fog) << 8 | std::uint64_t(settings.fogMode));
    AddColor(f, settings.fogColor);
    f.Add(settings.fogDensity);
    f.Add(settings.fogStartDistance);
    f.Add(settings.fogEndDistance);
    if (!scene) return f.Value();
    for (const engine::Camera* camera : scene->Cameras()) AddCamera(f, *camera);
    for (const engine::Light* light : scene->Lights()) AddLight(f, *light);
    for (const engine::Renderer* renderer : scene->Renderers()) AddRenderer(f, *renderer);
    return f.Value();
}

std::uint64_t DrawDataSignature(const ImDrawData& data) {
    Fingerprint f;
    f.Add(data.DisplaySize.x);
    f.Add(data.DisplaySize.y);
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        // ImGui reuses its buffers from frame to frame, so their addresses say nothing about
        // change; the vertices and indices themselves are hashed.
        f.AddBytes(list.VtxBuffer.Data, std::size_t(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        f.AddBytes(list.IdxBuffer.Data, std::size_t(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            f.AddBytes(&cmd.ClipRect, sizeof(cmd.ClipRect));
            f.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(cmd.TextureId)));
            // The commands matter beside the vertices: the same geometry under another clip
            // rectangle, texture or index range looks different on the screen.
            f.Add(std::uint64_t(cmd.VtxOffset) << 32 | cmd.IdxOffset);
            f.Add(std::uint64_t(cmd.ElemCount));
        }
    }
    return f.Value();
}

}  // namespace game
