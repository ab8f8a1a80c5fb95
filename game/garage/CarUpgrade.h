#pragma once
// The garage's upgrade shop: the price table of every car's upgrade steps, the rule that turns a step
// counter into an upgrade level, and the purchase of one step in speed, fuel or nitro for the selected
// car, with rupees or with gold.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/garage/CarUpgradePrice.h"
#include "game/garage/UpgradeKindProfile.h"

namespace game {

class CarUpgrade final : public engine::Behaviour {
public:
    static inline engine::Ref<CarUpgrade> Instance;

    std::vector<CarUpgradePrice> CP;  // by car id; supplied with the garage scene

    // Level rule: the number of steps bought for a counter value. Counter 1 (and 0) is level 4,
    // 2 is 3, 3 is 2, 4 is 1; 5 and anything else is level 0.
    static std::int32_t GetSpeedNo(std::int32_t index);
    static std::int32_t GetFuelNo(std::int32_t index);
    static std::int32_t GetNitroNo(std::int32_t index);
    static std::int32_t LevelOf(std::int32_t counter);

    // Buy one step for car StaticVar::carIndex with MoneyMode::kRupees or kGold.
    void UpgradeSpeed(std::string_view moneyMode);
    void UpgradeFuel(std::string_view moneyMode);
    void UpgradeNitro(std::string_view moneyMode);

    // The rupee price shown for a kind at a level: the step about to be bought, or the last step once
    // all four are bought. Empty when the table has no entry for the car.
    std::optional<std::int32_t> NextPrice(UpgradeKind kind, std::int32_t car, std::int32_t level) const;
    // The same at the car's level as the profile stands.
    std::optional<std::int32_t> NextPrice(UpgradeKind kind, std::int32_t car) const;
    // Shows the kind's level, values and next price for the selected car on the garage screen.
    void ShowKind(UpgradeKind kind) const;
    // StaticVar::speedNo, fuelNo and nitroNo for the selected car.
    static void RefreshLevels();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Upgrade(UpgradeKind kind, std::string_view moneyMode);
    // Adds the kind's step to the car's value, then takes one off its counter, in that order.
    // Stores one step and pays it (`pay`) in one profile transaction.
    static void BuyStep(UpgradeKind kind, std::int32_t car, const std::function<bool()>& pay);
    static void StoreStep(UpgradeKind kind, std::int32_t car);
};

}  // namespace game
