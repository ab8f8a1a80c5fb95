#pragma once
// The player's guide through a career mission, on the driving HUD: every frame it works out the
// mission's stage (to the pickup, waiting in the start bay, to the drop-off, done) from the run state
// and the finish, writes the objective with the distance still to go into the top bar, shows the
// marker over the bay the car is to reach next (the pickup until the passenger boards, then the
// drop-off until they leave), and shows a toast as the passenger boards and as they are dropped off.
//
// The distances come from the minimap's lines: what is left of the guidance line to the pickup, and
// of the green route to the drop-off once the start trigger has been touched.

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/driving/MissionObjective.h"

namespace vehicle {
class VehicleController;
}

namespace game {

class GuidanceLine;
class MinimapLineRenederer;
class MissionManager;
class TollBoothManager;

class MissionGuide final : public engine::Behaviour {
public:
    static constexpr std::string_view kBoarded = "Passenger on board";
    static constexpr std::string_view kDroppedOff = "Passenger dropped off";

    // One mission of the scene, by scene-local index (missionNo).
    struct Leg {
        engine::Ref<engine::Entity> pickupMarker;   // over the start bay; none for a closing leg
        engine::Ref<engine::Entity> dropOffMarker;  // over the finish bay; none for a gate leg
        engine::Ref<MissionManager> finish;         // none for a leg that ends at the map gate
        // Where the stages end (the start trigger; the finish trigger or the map gate): the distance
        // once the lines have nothing left ahead of the car.
        engine::Ref<engine::Entity> pickupPlace, dropOffPlace;
        bool seatedFromStart = false;               // a closing leg: the passenger arrives seated
    };
    std::vector<Leg> legs;

    engine::Ref<MinimapLineRenederer> routeLine;
    engine::Ref<GuidanceLine> guidanceLine;
    engine::Ref<engine::Entity> objectivePanel;  // shown while there is an objective
    engine::Ref<engine::Text> objectiveText;
    std::vector<engine::Ref<TollBoothManager>> tollBooths;
    std::vector<engine::Ref<engine::Entity>> fuelStations;

    MissionObjective::Stage Stage() const { return stage; }

protected:
    void OnUpdate() override;

private:
    const Leg* Played() const;
    MissionObjective Gather(const engine::Vector3& car, const engine::Vector3& forward,
                            const vehicle::VehicleController* controller) const;

    MissionObjective::Stage stage = MissionObjective::Stage::ToPickup;
    bool boarded = false;
    bool dropped = false;
};

}  // namespace game
