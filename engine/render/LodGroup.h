#pragma once
// Level-of-detail switching: a group of renderers in levels, richest first. Each level is shown while
// the group's height on screen, as a fraction of the view's height, is at least that level's
// threshold; below the last threshold the group is hidden. Thresholds fall from level to level.
//
// A disabled group no longer switches and shows its richest level (a close-up, such as a cut-scene,
// should not see a coarse level or a hole).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

struct LodLevel {
    float screenRelativeTransitionHeight = 0.0f;  // 0..1 of the view's height
    std::vector<Ref<Renderer>> renderers;
};

class LodGroup final : public Component {
public:
    const std::vector<LodLevel>& Levels() const { return levels; }
    // Shows the richest level at once.
    void SetLevels(std::vector<LodLevel> value);

    // The level shown, or -1 when the group is hidden.
    int CurrentLevel() const { return currentLevel; }
    // The level for a screen height (0..1 of the view), -1 below every threshold.
    int LevelForScreenHeight(float relativeHeight) const;
    // Shows one level (-1: none) and hides the renderers of the others.
    void ShowLevel(int level);

    // The box around every renderer of every level.
    Bounds WorldBounds() const;
    // The group's height on the camera's screen as a fraction of the view's height, scaled by lodBias
    // (a bias above 1 keeps rich levels longer).
    float ScreenRelativeHeight(const Camera& camera, float lodBias = 1.0f) const;
    // Chooses and shows the level for the camera. Does nothing while the group is disabled.
    void Update(const Camera& camera, float lodBias = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<LodLevel> levels;
    int currentLevel = 0;
};

}  // namespace engine
