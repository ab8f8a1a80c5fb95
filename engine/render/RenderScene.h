#pragma once
// The scene's drawable things: every renderer, light, camera and level-of-detail group that is active
// and enabled, in the order they became so. Components add and remove themselves as they are enabled
// and disabled, so the lists never hold a disabled or destroyed one. The desktop program draws from
// these lists; game code reads them to walk every active renderer.

#include <algorithm>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Camera;
class Light;
class LodGroup;
class Renderer;

class RenderScene final : public SceneSystem {
public:
    explicit RenderScene(Scene& scene) : SceneSystem(scene) {}

    const std::vector<Renderer*>& Renderers() const;
    const std::vector<Light*>& Lights() const { return lights; }
    const std::vector<Camera*>& Cameras() const { return cameras; }
    const std::vector<LodGroup*>& LodGroups() const { return lodGroups; }

    // Cameras drawing into textures first (their pictures are used on screen), then by depth, lower
    // first; equal depths in the order they were enabled.
    std::vector<Camera*> CamerasInDrawOrder() const;
    // The first enabled camera tagged "MainCamera", else null.
    Camera* MainCamera() const;
    // Chooses every group's level for what the camera sees (lodBias from the quality settings).
    void UpdateLods(const Camera& camera, float lodBias) const;

    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Light& l) { lights.push_back(&l); }
    void Remove(Light& l) { std::erase(lights, &l); }
    void Add(Camera& c) { cameras.push_back(&c); }
    void Remove(Camera& c) { std::erase(cameras, &c); }
    void Add(LodGroup& g) { lodGroups.push_back(&g); }
    void Remove(LodGroup& g) { std::erase(lodGroups, &g); }

private:
    // A map holds thousands of renderers: one that goes leaves a hole (null), so that removing costs
    // the same however many there are, and Renderers() closes the holes before anyone walks the list.
    mutable std::vector<Renderer*> renderers;
    mutable std::size_t rendererHoles = 0;
    std::vector<Light*> lights;
    std::vector<Camera*> cameras;
    std::vector<LodGroup*> lodGroups;
};

}  // namespace engine
