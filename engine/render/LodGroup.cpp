/*
 * Picks one level of a renderer group by how tall the group looks to a camera, and switches the
 * renderers' LOD visibility to match. Update drives it: the bounds of all levels and the camera
 * give a screen fraction, the thresholds turn that into a level, and ShowLevel applies it. The
 * bounds take in hidden levels too, so the measured size does not jump when the level changes.
 */
#include "engine/render/LodGroup.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"

namespace engine {

void LodGroup::SetLevels(std::vector<LodLevel> value) {
    levels = std::move(value);
    ShowLevel(levels.empty() ? -1 : 0);
}

int LodGroup::LevelForScreenHeight(float relativeHeight) const {
    // The first threshold met wins, which is why the levels must be ordered richest first: with
    // 0.6, 0.3 and 0.1, a height of 0.4 gives level 1 and 0.05 gives -1.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (relativeHeight >= levels[i].screenRelativeTransitionHeight) return int(i);
    }
    return -1;
}

void LodGroup::ShowLevel(int level) {
    currentLevel = level;
    // Hide first, then show: a renderer listed in several levels stays shown with the chosen one.
    for (const LodLevel& l : levels) {
        for (const Ref<Renderer>& r : l.renderers) {
            if (r) r->SetLodVisible(false);
        }
    }
    if (level < 0 || level >= int(levels.size())) return;
    for (const Ref<Renderer>& r : levels[std::size_t(level)].renderers) {
        if (r) r->SetLodVisible(true);
    }
}

Bounds LodGroup::WorldBounds() const {
    bool any = false;
    Bounds bounds;
    for (const LodLevel& l : levels) {
        for (const Ref<Renderer>& r : l.renderers) {
            if (!r) continue;
            const Bounds b = r->WorldBounds();
            if (any) {
                bounds.Encapsulate(b);
            } else {
                // The first box replaces the default one, which would otherwise pull the world
                // origin into the bounds.
                bounds = b;
                any = true;
            }
        }
    }
    if (!any) {
        const Vector3 p = GetTransform().Position();
        bounds = {p, p};
    }
    return bounds;
}

float LodGroup::ScreenRelativeHeight(const Camera& camera, float lodBias) const {
    const Bounds bounds = WorldBounds();
    const Vector3 size = bounds.Size();
    const float groupSize = std::max({size.x, size.y, size.z});
    float viewHeight;
    if (camera.Orthographic()) {
        viewHeight = 2.0f * camera.OrthographicSize();
    } else {
        const float distance = glm::length(bounds.Center() - camera.GetTransform().Position());
        // The view's height at the group's distance: at distance 10 and 60 degrees it is about
        // 11.5, so a group of size 2 fills about 0.17 of it, or 0.35 with a bias of 2.
        viewHeight = 2.0f * distance * std::tan(camera.FieldOfView() * 0.5f * kDeg2Rad);
    }
    // Standing at the group's centre, it fills the view.
    if (viewHeight <= 1e-6f) return 1.0f;
    return groupSize / viewHeight * lodBias;
}

void LodGroup::Update(const Camera& camera, float lodBias) {
    if (!IsActiveAndEnabled() || levels.empty()) return;
    const int level = LevelForScreenHeight(ScreenRelativeHeight(camera, lodBias));
    // Renderers are touched only when the level changes, so a steady view costs no visibility
    // calls.
    if (level != currentLevel) ShowLevel(level);
}

void LodGroup::OnEnable() {
    GetScene().System<RenderScene>().Add(*this);
}

void LodGroup::OnDisable() {
    GetScene().System<RenderScene>().Remove(*this);
    // No Update will switch the group from here on, so the richest level is put back now.
    if (!levels.empty()) ShowLevel(0);
}

}  // namespace engine
