/*
 * Sorts the device into one of three memory classes and writes the matching level and shadow value
 * to the profile, together with the engine's frame rate, quality level and shadows. OnStart does
 * this only while no level is stored; a direct call of SetQualityLevel overwrites whatever is
 * there.
 */
#include "game/settings/QualitySettingManager.h"

#include "engine/device/Device.h"
#include "engine/render/QualitySettings.h"
#include "game/profile/DataManager.h"

namespace game {

void QualitySettingManager::OnStart() {
    if (DataManager::GetQualityLevel() == -1) SetQualityLevel();
}

void QualitySettingManager::SetQualityLevel() {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    const int memory = engine::Device::SystemMemorySize();  // megabytes
    // Both bounds are strict: 6000 MB gives high, exactly 4096 gives medium and exactly 2048 gives
    // low.
    if (memory > kHighMemoryMegabytes) {
        quality.SetTargetFrameRate(kFullFrameRate);
        DataManager::SetQualityLevel(2);
        quality.SetQualityLevel(engine::QualitySettings::kHigh);
        DataManager::SetShadow(1);
        quality.SetShadows(engine::ShadowQuality::All);
    } else if (memory > kMediumMemoryMegabytes) {
        // Medium runs the engine's high level; it differs from high only in the shadows.
        quality.SetTargetFrameRate(kFullFrameRate);
        DataManager::SetQualityLevel(1);
        quality.SetQualityLevel(engine::QualitySettings::kHigh);
        DataManager::SetShadow(0);
        quality.SetShadows(engine::ShadowQuality::Disable);
    } else {
        quality.SetTargetFrameRate(kLowFrameRate);
        DataManager::SetQualityLevel(0);
        quality.SetQualityLevel(engine::QualitySettings::kLow);
        DataManager::SetShadow(0);
        quality.SetShadows(engine::ShadowQuality::Disable);
    }
}

}  // namespace game
