/*
 * Watches the player's car each frame and opens the refuel menu when the fuel runs down to 1 or
 * less. Paying with rupees and the ad reward both end in the same refuel step, which sets the
 * fuel, closes the menu and starts a toast. Rewarded videos are requested after flags in StaticVar
 * have recorded which reward is meant. Toasts find the HUD through the shared Instance but run on
 * the behaviour that asks for them.
 */
#include "game/driving/GameSceneUI.h"

#include "engine/math/Colors.h"
#include "engine/ui/RefControls.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {

void GameSceneUI::OnCreate() {
    // A HUD already held here keeps its place; a later one does not replace it.
    if (!Instance) Instance = this;
}

void GameSceneUI::OnStart() {
    playerVehicle = vehicle::VehicleSpawner::PlayerVehicle();
    if (AdManager* ads = AdManager::Instance.Get()) ads->DestroyBanner();
}

vehicle::VehicleController* GameSceneUI::Vehicle() {
    // The drive control spawns the car on its own first frame, which may come after this screen's:
    // the HUD keeps asking until the car is there.
    if (!playerVehicle) playerVehicle = vehicle::VehicleSpawner::PlayerVehicle();
    return playerVehicle.Get();
}

void GameSceneUI::OnUpdate() {
    vehicle::VehicleController* car = Vehicle();
    // Fuel stays at or below 1 for many frames, so without refuelAsked a menu the player has just
    // closed would open again on the next frame.
    if (car && car->Fuel() <= 1.0f && !refuelAsked) {
        refuelAsked = true;
        OpenRefuelMenu();
    }
}

void GameSceneUI::OpenSettingPanel() {
    if (vehicle::VehicleController* car = Vehicle()) car->MuteEngineSounds();
    engine::SetActive(settingPanel, true);  // its ClockStop holds the game while it is open
}

void GameSceneUI::CloseSettingPanel() {
    engine::SetActive(settingPanel, false);
}

void GameSceneUI::OpenRefuelMenu() {
    engine::SetActive(RefuelMenu, true);
}

void GameSceneUI::CloseRefuelMenu() {
    engine::SetActive(RefuelMenu, false);
}

void GameSceneUI::Refuel() {
    if (vehicle::VehicleController* car = Vehicle()) car->SetFuel(kFullTank);
    CloseRefuelMenu();
    StartToast(*this, kRefueled);
}

void GameSceneUI::FuelReward() {
    // The balance is checked before anything is taken: with 999 rupees only the toast appears and
    // the menu stays as it is, while 1000 leaves 0 and refuels.
    if (DataManager::GetRupees() < kRefuelPriceRupees) {
        StartToast(*this, kNotEnoughRupees);
        return;
    }
    DataManager::SetRupees(DataManager::GetRupees() - kRefuelPriceRupees);
    Refuel();
}

void GameSceneUI::FuelRewardByAd() {
    Refuel();
}

void GameSceneUI::EnableWinpanel(std::int32_t winAmount, bool enable) {
    engine::SetActive(winPanel, true);
    if (engine::Text* text = winAmountText.Get()) {
        text->richText = true;
        text->color = engine::kColorGreen;
        text->text = std::to_string(winAmount);
    }
    if (engine::Button* next = nextButton.Get()) next->SetInteractable(enable);
}

void GameSceneUI::EnableLaserShowPanel(bool enable) {
    engine::SetActive(laserShowPanel, enable);
}

void GameSceneUI::ShowAd(std::string_view rewardType) {
    // Each known reward sets its own flag and clears the other two, so an earlier request cannot
    // leave a second reward marked. This happens before the video is asked for.
    if (rewardType == "DoubleReward") {
        StaticVar::doubleReward = true;
        StaticVar::fuelReward = false;
        StaticVar::tollReward = false;
    } else if (rewardType == "RefuelReward") {
        StaticVar::doubleReward = false;
        StaticVar::fuelReward = true;
        StaticVar::tollReward = false;
    } else if (rewardType == "Toll") {
        StaticVar::doubleReward = false;
        StaticVar::fuelReward = false;
        StaticVar::tollReward = true;
    }
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowRewardedVideo();
}

engine::Routine GameSceneUI::showToast(float t, std::string message) {
    // The static routine gets a Ref instead of this, so that after its wait it can tell whether
    // the HUD still exists before touching the panel.
    return ToastRoutine(engine::Ref<GameSceneUI>(this), t, std::move(message));
}

engine::Routine GameSceneUI::ToastRoutine(engine::Ref<GameSceneUI> hud, float t, std::string message) {
    if (!hud) co_return;
    engine::SetText(hud->toastMessage, std::move(message));
    engine::SetActive(hud->toastPanel, true);
    co_await engine::Wait(t);  // game time: a toast waits while the game is paused
    if (!hud) co_return;       // the HUD is gone, and its toast with it
    engine::SetActive(hud->toastPanel, false);
}

void GameSceneUI::StartToast(engine::Behaviour& runner, std::string_view message) {
    // The text is copied into a string because the routine outlives this call, and the view's
    // characters might not.
    if (GameSceneUI* hud = Instance.Get())
        runner.StartRoutine(hud->showToast(kToastSeconds, std::string(message)));
}

}  // namespace game
