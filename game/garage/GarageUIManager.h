#pragma once
// The garage's screen: the two balances, the shown car's prices, the selected car's performance values
// and upgrade levels with the price of the next step, the lock over the upgrade controls for a car not
// owned, the car-buy, upgrade and settings panels (one open at a time) and short toasts. It also
// carries the buttons for a rewarded video, the way home and quitting.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/garage/UpgradeKindProfile.h"

namespace game {

class CarUpgrade;

class GarageUIManager final : public engine::Behaviour {
public:
    static constexpr std::string_view kNotEnoughRupees = "You don't have enough rupees";
    static constexpr std::string_view kNotEnoughGold = "You don't have enough gold";
    static constexpr float kToastSeconds = 2.0f;

    engine::Ref<engine::Slider> speed;
    engine::Ref<engine::Slider> fuel;
    engine::Ref<engine::Slider> nitro;
    engine::Ref<CarUpgrade> carUpgrade;  // kept with the screen; nothing reads it
    std::vector<engine::Ref<engine::Text>> CarNames;
    engine::Ref<engine::Entity> upgradePanel;
    engine::Ref<engine::Text> GoldText;
    engine::Ref<engine::Text> Rupees;
    // Entry i of the two lists is one place on the screen; a place missing either text is skipped.
    std::vector<engine::Ref<engine::Text>> carPriceTextRupees;
    std::vector<engine::Ref<engine::Text>> carPriceTextGold;
    engine::Ref<engine::Entity> lockPanel;
    engine::Ref<engine::Entity> carBuyPanel;
    engine::Ref<engine::Text> carPurchaseInfoText;
    engine::Ref<engine::Entity> rupeeCarBuy;
    engine::Ref<engine::Entity> goldCarBuy;
    engine::Ref<engine::Text> toastMessage;
    engine::Ref<engine::Entity> toast;
    engine::Ref<engine::Entity> settingPanel;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> nitroText;
    engine::Ref<engine::Text> fuelText;
    std::vector<engine::Ref<engine::Button>> speedButton;  // one per currency
    std::vector<engine::Ref<engine::Button>> nitroButton;
    std::vector<engine::Ref<engine::Button>> fuelButton;
    engine::Ref<engine::Text> speedPriceRupees;
    engine::Ref<engine::Text> speedPriceGold;
    engine::Ref<engine::Text> NitroPriceRupees;
    engine::Ref<engine::Text> NitroPriceGold;
    engine::Ref<engine::Text> FuelPriceRupees;
    engine::Ref<engine::Text> FuelPriceGold;
    // The kind's level, shown at two places (entries 0 and 1).
    std::vector<engine::Ref<engine::Text>> speedUpradeCounter;
    std::vector<engine::Ref<engine::Text>> fuelUpradeCounter;
    std::vector<engine::Ref<engine::Text>> nitroUpradeCounter;
    static inline engine::Ref<GarageUIManager> Instance;

    void CarPriceText(std::int32_t rupees, std::int32_t gold);
    // Timed routines for the caller to start: the message for t seconds, and the gift of the last
    // rewarded video for t seconds. Neither cancels a toast already showing; each hides the panel
    // at its own end. Once the screen is gone they end without touching anything.
    engine::Routine ShowToast(std::string message, float t);
    engine::Routine ShowToastForCoins(float t);
    // Starts ShowToast(message, kToastSeconds) on runner, if a live garage screen exists.
    static void StartToast(engine::Behaviour& runner, std::string_view message);
    void CheckIfCarIsUnlockedForUpgrade();
    void PerformanceSprites(std::int32_t speedValue, std::int32_t fuelValue, std::int32_t nitroValue);
    // price: the rupee price of the kind's next step.
    void SpeedUpdateSprites(std::int32_t price);
    void NitroUpdateSprites(std::int32_t price);
    void FuelUpdateSprites(std::int32_t price);
    void UpdateSprites(UpgradeKind kind, std::int32_t price);
    void OpenUpgradePanel();
    void CloseUpgradePanel();
    void OpenCarBuyPanel();
    void CloseCarBuyPanel();
    void OpenSettingPanel();
    void CloseSettingPanel();
    void ShowAd();
    void GoingToHomeScene();
    void SaveGameData();
    void DestroyAdManager();
    void ExitGame();
    // Rupees and GoldText from the profile, abbreviated.
    void ShowBalances();

    // "CAR " followed by id + 1: cars are numbered from 1 for the player.
    static std::string CarName(std::int32_t id);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct KindDisplay {
        const std::vector<engine::Ref<engine::Text>>* levelTexts;
        const engine::Ref<engine::Text>* priceRupees;
        const engine::Ref<engine::Text>* priceGold;
        const std::vector<engine::Ref<engine::Button>>* buttons;
    };
    KindDisplay DisplayOf(UpgradeKind kind) const;
    static engine::Routine ToastRoutine(engine::Ref<GarageUIManager> ui, std::string message, float t);
    static engine::Routine CoinsToastRoutine(engine::Ref<GarageUIManager> ui, float t);
};

}  // namespace game
