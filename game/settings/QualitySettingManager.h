#pragma once
// The first choice of graphics quality on this device, made from its memory on the first start of the
// game (stored quality still -1). Once a level is stored it does nothing, so the target frame rate and
// the engine's quality level are set only in the run that made the choice.

#include "engine/core/Behaviour.h"

namespace game {

class QualitySettingManager final : public engine::Behaviour {
public:
    static constexpr int kHighMemoryMegabytes = 4096;    // more than this: high quality
    static constexpr int kMediumMemoryMegabytes = 2048;  // more than this: medium quality
    static constexpr int kFullFrameRate = 60;            // frames a second
    static constexpr int kLowFrameRate = 45;             // frames a second, on the smallest devices

    // Picks the level by the device's memory and stores it with its shadow setting.
    void SetQualityLevel();

protected:
    void OnStart() override;
};

}  // namespace game
