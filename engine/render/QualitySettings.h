#pragma once
// The engine's graphics quality: the level in use among the configured ones, the shadow mode and the
// target frame rate. One per engine; the desktop program reads it when it draws.
//
// The shadow mode is separate from the levels and starts with no shadows: choosing a level never turns
// shadows on or off, only the game's shadow setting does. (Had a level carried its own shadow mode, a
// later start with shadows switched off in the profile would come up with the level's shadows on.)

#include <string>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };

// What one quality level contains.
struct QualityLevelSettings {
    std::string name;
    float shadowDistance = 50.0f;  // metres from the camera within which shadows are drawn
    int shadowResolution = 1024;   // pixels of the shadow map's side
    int antiAliasing = 0;          // samples per pixel: 0 (off), 2, 4 or 8
    float lodBias = 1.0f;          // above 1 keeps rich levels of detail further away
    int pixelLightCount = 1;       // lights drawn per pixel beside the sun; others per vertex
    int textureLimit = 0;          // mipmap levels skipped: 0 full size, 1 half, 2 quarter
    // Of the window's pixels each way the screen's 3D view is drawn at, then stretched over the window
    // (the UI is drawn at the window's own size): 0.5 draws a quarter of the pixels.
    float renderScale = 1.0f;
};

class QualitySettings final : public SceneSystem {
public:
    static constexpr int kLow = 0;
    static constexpr int kMedium = 1;
    static constexpr int kHigh = 2;
    // The platform decides the rate (the display's refresh with vsync on the desktop).
    static constexpr int kPlatformFrameRate = -1;

    explicit QualitySettings(Scene& scene);

    // The current engine's settings.
    static QualitySettings& Current();

    // "Low", "Medium", "High" (0, 1, 2); the engine starts at "High".
    const std::vector<QualityLevelSettings>& Levels() const { return levels; }
    std::vector<std::string> Names() const;
    int GetQualityLevel() const { return level; }
    // Returns false and keeps the level for an index out of range.
    bool SetQualityLevel(int index);
    const QualityLevelSettings& CurrentLevel() const { return levels[std::size_t(level)]; }
    // The current level's samples per pixel (0 or 1 off); kept by the level when another is chosen.
    void SetAntiAliasing(int samples) { levels[std::size_t(level)].antiAliasing = samples < 2 ? 0 : samples; }

    ShadowQuality Shadows() const { return shadows; }
    void SetShadows(ShadowQuality value) { shadows = value; }
    bool ShadowsEnabled() const { return shadows != ShadowQuality::Disable; }

    // Frames a second to aim for; kPlatformFrameRate (or any value of 0 or less) lets the platform
    // decide (the desktop program then waits for the display's refresh).
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int value) { targetFrameRate = value; }

private:
    std::vector<QualityLevelSettings> levels;
    int level = kHigh;
    ShadowQuality shadows = ShadowQuality::Disable;
    int targetFrameRate = kPlatformFrameRate;
};

}  // namespace engine
