#pragma once
// The driving HUD's gauges for the player's car, refreshed every frame: the speed in km/h along the
// car's heading (forwards or backwards), the gear (only while the car runs in semi-automatic mode,
// the settings' gear option), the fuel as a bar with the litres left of the tank's capacity, and the
// nitro bottle as a bar.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vehicle {
class VehicleController;
}

namespace game {

class HudGauges final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> speedText;  // "72 km/h"
    engine::Ref<engine::Entity> gear;     // shown in semi-automatic mode only
    engine::Ref<engine::Text> gearText;   // "GEAR 3", "GEAR R" in reverse
    engine::Ref<engine::Image> fuelBar;   // a filled image: the share of the tank left
    engine::Ref<engine::Text> fuelText;   // "32 / 60 L"
    engine::Ref<engine::Image> nitroBar;  // the share of the bottle left

    // The texts for a reading, so that what the HUD writes is what the car reads.
    static std::string SpeedText(float kmh);
    static std::string FuelText(float litres, float capacity);
    static std::string GearText(int gear);

protected:
    void OnUpdate() override;
};

}  // namespace game
