/*
 * Sorts the cameras, finds the main one and maintains the renderer list. Add stores a renderer's
 * index in listSlot, Remove blanks that entry, and Renderers() compacts and renumbers. All three
 * must keep listSlot equal to the real position.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Renderer.h"

namespace engine {

std::vector<Camera*> RenderScene::CamerasInDrawOrder() const {
    std::vector<Camera*> ordered = cameras;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Camera* a, const Camera* b) {
        const bool aTexture = a->GetTargetTexture() != nullptr, bTexture = b->GetTargetTexture() != nullptr;
        // True only when a alone has a texture, which puts it first.
        if (aTexture != bTexture) return aTexture;
        return a->Depth() < b->Depth();
    });
    return ordered;
}

Camera* RenderScene::MainCamera() const {
    for (Camera* camera : cameras) {
        if (camera->GetEntity().CompareTag(Camera::kMainCameraTag)) return camera;
    }
    return nullptr;
}

const std::vector<Renderer*>& RenderScene::Renderers() const {
    if (rendererHoles == 0) return renderers;
    std::erase(renderers, nullptr);
    // With B removed from A, B, C, C moves from 2 to 1; a stale slot would make its Remove do
    // nothing.
    for (std::size_t i = 0; i < renderers.size(); ++i) renderers[i]->listSlot = i;
    rendererHoles = 0;
    return renderers;
}

void RenderScene::Add(Renderer& r) {
    r.listSlot = renderers.size();
    renderers.push_back(&r);
}

void RenderScene::Remove(Renderer& r) {
    // A second Remove finds null or another renderer here, so no hole is counted twice.
    if (r.listSlot >= renderers.size() || renderers[r.listSlot] != &r) return;
    renderers[r.listSlot] = nullptr;
    ++rendererHoles;
}

void RenderScene::UpdateLods(const Camera& camera, float lodBias) const {
    for (LodGroup* group : lodGroups) group->Update(camera, lodBias);
}

}  // namespace engine
