#pragma once
// The finish trigger of a career mission. Once the player's car stands nearly still inside it (below
// 1 m/s) it fires, once per scene load: the next mission is unlocked in the profile's Level, the
// passenger gets out at the drop point, the reward for the global mission number is paid at once and
// kept for a doubled payout, and two seconds later the HUD shows the win panel (after mission 8 the
// laser-show panel first). The last mission's win panel has no usable Next.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class MissionManager final : public engine::Behaviour {
public:
    static constexpr float kStoppedSquaredSpeed = 1.0f;  // (m/s)^2
    static constexpr float kWinPanelDelaySeconds = 2.0f;
    static constexpr std::int32_t kLastMission = 9;
    static constexpr std::int32_t kLaserShowMission = 8;

    std::int32_t missionNo = 0;                // global number 0 to 9 of this finish's mission
    engine::Ref<engine::Entity> PassengerPos;  // the drop point
    // Rupees by global mission number (constantMissionNo, not missionNo): every number the run state
    // can hold when this finish fires needs an entry.
    std::vector<std::int32_t> winPrice;
    bool oneTime = false;  // this finish has fired

    void OnTriggerStay(engine::Collider& other) override;

    // The reward for a global mission number; 0, with a warning, when winPrice has no entry for it.
    std::int32_t WinAmount(std::int32_t constantMissionNo) const;

private:
    engine::Routine EnableWinPanel(std::int32_t winAmount, float t, bool enable, bool lasershow);
};

}  // namespace game
