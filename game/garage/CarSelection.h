#pragma once
// The garage's car catalogue: shows one of the 18 cars at a time, steps to the next or previous one,
// tells whether the shown car is owned, and buys it for rupees or gold. The shown car is the selected
// car (StaticVar::carIndex) that the next drive spawns.
//
// In the garage opened before a career drive the two free-ride cars can be neither bought nor taken.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class CarSelection final : public engine::Behaviour {
public:
    static constexpr std::int32_t kLastCar = 17;
    static constexpr std::array<std::int32_t, 2> kFreeRideCars = {5, 6};
    static constexpr std::string_view kFreeRideOnly = "This car is free ride exclusive not for mission";
    static constexpr std::string_view kAlreadyPurchased = "You have already purchased this car";
    static constexpr std::string_view kOr = "OR";
    static constexpr int kAlreadyPurchasedFontSize = 16;
    static constexpr int kOrFontSize = 21;

    std::vector<std::int32_t> carPriceInRupees;     // by car id; supplied with the garage scene
    std::vector<std::int32_t> carPriceInGold;       // by car id; not derived from the rupee price
    std::int32_t counter = 0;                       // id of the car shown
    std::vector<engine::Ref<engine::Entity>> cars;  // by car id; exactly one shown at a time
    engine::Ref<engine::Entity> buy;                // leads to the car-buy panel
    engine::Ref<engine::Entity> upgarde;            // opens the upgrade panel
    engine::Ref<engine::Entity> next;               // the continue control of the garage before a drive
    engine::Ref<engine::Text> carType;              // a note on the shown car
    engine::Ref<engine::Button> buyButton;          // the buy control's button

    void SelectNextCar();
    void SelectPreviousCar();
    // MoneyMode::kRupees or kGold; any other text buys nothing but still refreshes the screen.
    void BuyCar(std::string_view moneymode);
    // The garage before a career drive keeps the free-ride cars back: not offered, not bought.
    static bool IsKeptBack(std::int32_t car);
    void UpdateSprites();

protected:
    void OnStart() override;

private:
    // Stores the car as owned and the balance left, both or neither; false when neither is kept.
    static bool PayForCar(std::int32_t car, bool rupees, std::int32_t balanceAfter);

    // Moves the turntable on to car counter + step (1 or -1); the caller has checked it exists.
    void StepTo(std::int32_t step);
    void ShowPrices();
    // A car's entry of a price list; empty when the list has none for it, or a negative one.
    static std::optional<std::int32_t> PriceOf(const std::vector<std::int32_t>& prices, std::int32_t car);
    engine::Entity* CarObject(std::int32_t car) const;
};

}  // namespace game
