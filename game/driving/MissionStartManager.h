#pragma once
// The start trigger of a career mission. While the player's car stays inside, the mission's passenger
// walks to the car's seat as long as the car stands still (and stands facing it while the car moves),
// and the minimap starts drawing the route. It never disarms: once the passenger sits, the walk
// requests return at once.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class MissionStartManager final : public engine::Behaviour {
public:
    // (m/s)^2: a car slower than about 0.32 m/s stands still for its passenger.
    static constexpr float kStoppedSquaredSpeed = 0.1f;

    void OnTriggerStay(engine::Collider& other) override;

protected:
    void OnFixedUpdate() override;

private:
    // A car is reported once for each of its colliders inside; the passenger walks one step per
    // physics step all the same. The steps are counted from this trigger's own fixed updates, which
    // come before each step's trigger events.
    std::uint64_t step = 0;
    std::uint64_t walkedStep = 0;
    engine::Ref<engine::Entity> walkedCar;
};

}  // namespace game
