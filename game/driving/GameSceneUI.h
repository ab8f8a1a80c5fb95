#pragma once
// The HUD of every driving scene: the win panel with its amount and Next button, the laser-show
// panel, the refuel menu (pay 1000 rupees or watch a rewarded video), the settings panel that stops
// the game while it is open (the panel carries a ClockStop), the request of a rewarded video for one of the three
// in-drive rewards, and the in-game toast that the toll booths and refuelling use too.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vehicle {
class VehicleController;
}

namespace game {

class GameSceneUI final : public engine::Behaviour {
public:
    static constexpr std::int32_t kRefuelPriceRupees = 1000;
    static constexpr float kFullTank = 500.0f;  // litres; the controller caps it at the tank's capacity
    static constexpr float kToastSeconds = 2.0f;
    static constexpr std::string_view kNotEnoughRupees = "You don't have enough rupees";
    static constexpr std::string_view kRefueled = "Your vehicle is successfully refueled";

    static inline engine::Ref<GameSceneUI> Instance;
    engine::Ref<engine::Entity> settingPanel;
    engine::Ref<engine::Entity> winPanel;
    engine::Ref<engine::Text> winAmountText;  // the rewarded video of a doubled win writes it too
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Entity> laserShowPanel;
    engine::Ref<vehicle::VehicleController> playerVehicle;
    engine::Ref<engine::Entity> RefuelMenu;
    engine::Ref<engine::Entity> toastPanel;
    engine::Ref<engine::Text> toastMessage;
    bool refuelAsked = false;  // the empty-tank prompt has been shown in this scene

    void OpenSettingPanel();
    void CloseSettingPanel();
    void OpenRefuelMenu();
    void CloseRefuelMenu();
    void FuelReward();
    void FuelRewardByAd();
    void EnableWinpanel(std::int32_t winAmount, bool enable);
    void EnableLaserShowPanel(bool enable);
    // The toast routine; the caller runs it on its own object.
    engine::Routine showToast(float t, std::string message);
    // "DoubleReward", "RefuelReward" or "Toll" choose the reward; any text asks for the video.
    void ShowAd(std::string_view rewardType);

    // Starts showToast(kToastSeconds, message) on runner, if a live HUD exists.
    static void StartToast(engine::Behaviour& runner, std::string_view message);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static engine::Routine ToastRoutine(engine::Ref<GameSceneUI> hud, float t, std::string message);
    vehicle::VehicleController* Vehicle();
    void Refuel();
};

}  // namespace game
