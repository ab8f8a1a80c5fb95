#include "app/desktop/SunShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/SceneShaders.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector4;

Vector3 UpFor(const Vector3& rays) {
    return std::abs(rays.y) > 0.99f ? engine::kVectorForward : engine::kVectorUp;
}

}  // namespace

SunShadowMap::~SunShadowMap() {
    if (frameBuffer) glDeleteFramebuffers(1, &frameBuffer);
    if (texture) glDeleteTextures(1, &texture);
}

bool SunShadowMap::Ready() {
    if (depth.IsBuilt()) return true;
    if (depth.HasFailed()) return false;
    std::string error;
    if (depth.Build(SceneShaders::kDepthVertex, SceneShaders::kDepthFragment, error)) return true;
    engine::Log::Error("the shadow map's program does not build, no shadows are drawn: " + error);
    return false;
}

bool SunShadowMap::Resize(int texels) {
    if (texels == size && frameBuffer) return true;
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, texels, texels, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!frameBuffer) glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    record.Forget();
    radius = 0.0f;  // centred again
    size = 0;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    size = texels;
    return true;
}

bool SunShadowMap::Place(const engine::Light& sun, const engine::Camera& camera,
                         const engine::QualityLevelSettings& level) {
    const Vector3 direction = engine::Normalized(sun.Direction());
    if (direction == engine::kVectorZero) return false;
    // The part of the view within the shadow distance, in a box seen along the rays.
    const engine::Transform& eye = camera.GetTransform();
    const float reach = std::max(std::min(level.shadowDistance, camera.FarClipPlane()), 1.0f);
    const float needed = reach * 0.6f;  // m, half the box's width
    const float drawn = needed * (1.0f + kMargin);
    // As many more texels as the margin adds, so a texel covers as much ground as the level's
    // resolution gives the needed box.
    const int texels = std::clamp(int(std::lround(float(level.shadowResolution) * (1.0f + kMargin))), 256, 4096);
    if (!Resize(texels)) return false;

    const Vector3 up = UpFor(direction);
    const glm::mat4 axes = glm::lookAtLH(Vector3(0.0f), direction, up);  // world to the light's axes
    const Vector3 wanted = Vector3(axes * Vector4(eye.Position() + eye.Forward() * (reach * 0.5f), 1.0f));
    const bool keep = radius == drawn && rays == direction && std::abs(wanted.x - centre.x) <= drawn - needed &&
                      std::abs(wanted.y - centre.y) <= drawn - needed &&
                      std::abs(wanted.z - centre.z) <= radius * 0.5f;
    if (!keep) {
        radius = drawn;
        rays = direction;
        texel = 2.0f * radius / float(size);
        // On the texel grid across the rays; along them a quarter of the half width will do (and half
        // of it may be strayed before the box moves): depth has no texels, and the box reaches three
        // half widths up the rays and down.
        const Vector3 step{texel, texel, radius * 0.25f};
        centre = glm::round(wanted / step) * step;
        const Vector3 middle = Vector3(glm::inverse(axes) * Vector4(centre, 1.0f));
        const glm::mat4 view = glm::lookAtLH(middle - rays * (radius * 3.0f), middle, up);
        const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6.0f);
        matrix = projection * view;
    }
    return true;
}

int SunShadowMap::Draw(std::vector<ShadowCaster> casters) {
    const ShadowMapChange change = record.Update(matrix, size, std::move(casters), texel);
    drewWhole = change.whole;
    texelsDrawn = 0;
    if (!change.whole && change.parts.empty()) return 0;

    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth.Use();
    depth.Set("uViewProjection", matrix);
    int calls = 0;
    if (change.whole) {
        glClear(GL_DEPTH_BUFFER_BIT);
        calls += DrawCasters(nullptr);
        texelsDrawn = long(size) * size;
    } else {
        // Each part cleared and drawn again with every caster over it; the scissor keeps the rest.
        glEnable(GL_SCISSOR_TEST);
        for (const TexelRect& part : change.parts) {
            glScissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
            glClear(GL_DEPTH_BUFFER_BIT);
            calls += DrawCasters(&part);
            texelsDrawn += part.Area();
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return calls;
}

int SunShadowMap::DrawCasters(const TexelRect* part) {
    int calls = 0;
    for (const ShadowCaster& caster : record.Casters()) {
        if (part && !ShadowMapRecord::Footprint(caster.meshBounds, caster.model, matrix, size).Overlaps(*part))
            continue;
        const GpuMesh* mesh = meshes.Get(caster.mesh.lock());
        if (!mesh) continue;
        depth.Set("uModel", caster.model);
        glBindVertexArray(mesh->vao);
        for (std::size_t slot = 0; slot < mesh->subMeshes.size() && slot < 64; ++slot) {
            if (!(caster.slots >> slot & 1)) continue;
            const engine::SubMesh& sub = mesh->subMeshes[slot];
            ++calls;
            glDrawElements(GL_TRIANGLES, GLsizei(sub.indexCount), mesh->indexType, mesh->IndexOffset(sub));
        }
    }
    return calls;
}

}  // namespace game
