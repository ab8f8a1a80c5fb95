/*
 * Keeps the mission buttons in step with the profile and passes the menu's other actions to the
 * managers that are live, skipping those that are not. Gift and other messages share one toast
 * routine, which may run on another object and therefore checks that this menu still exists.
 */
#include "game/driving/MissionUIManager.h"

#include "engine/core/Application.h"
#include "engine/ui/RefControls.h"
#include "game/flow/GeneralManager.h"
#include "game/flow/MainmenuManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"
#include "game/services/Playgameservices.h"

namespace game {

// The first live menu keeps the shared reference; a later one does not replace it.
void MissionUIManager::OnCreate() {
    if (!Insance) Insance = this;
}

void MissionUIManager::OnStart() {
    UpdateMissionUI();
    if (AdManager* ads = AdManager::Instance.Get()) ads->DestroyBanner();
}

// Button and lock are checked separately, so an entry may lack either one.
void MissionUIManager::UpdateMissionUI() {
    const std::string level = DataManager::GetLevel();
    for (int i = 0; i < kMissionCount; ++i) {
        const bool unlocked = DataManager::IsInIdList(level, i);
        const MissionSprite& mission = missionUI[std::size_t(i)];
        if (engine::Button* button = mission.missionButton.Get()) button->SetInteractable(unlocked);
        if (engine::Image* lock = mission.missionImage.Get()) lock->SetEnabled(!unlocked);
    }
}

void MissionUIManager::SaveGamedata() {
    if (Playgameservices* services = Playgameservices::Instance.Get()) services->opensavetocloud(true);
}

void MissionUIManager::OpenSettingPanel() {
    engine::SetActive(settingPanel, true);
}

void MissionUIManager::CloseSettingPanel() {
    engine::SetActive(settingPanel, false);
}

void MissionUIManager::OpenLink(std::string_view LinkName) {
    if (MainmenuManager* menu = MainmenuManager::Instance.Get()) {
        menu->OpenLink(LinkName);
        return;
    }
    // Names are matched exactly, including case, before the configured addresses are searched.
    if (LinkName != "Instagram" && LinkName != "Facebook" && LinkName != "Youtube") return;
    const auto link = socialLinks.find(std::string(LinkName));
    if (link != socialLinks.end()) engine::Application::OpenURL(link->second);
}

// The run state is complete before the video is requested, so the advertising manager cannot read
// it half set. Clearing the three flags keeps one left from an earlier request from standing
// beside the gift.
void MissionUIManager::ShowAd() {
    StaticVar::showAdRewardToast = kGiftToastScreen;
    StaticVar::tollReward = false;
    StaticVar::fuelReward = false;
    StaticVar::doubleReward = false;
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowRewardedVideo();
}

// The empty message selects the gift text.
engine::Routine MissionUIManager::showToast(float t) {
    return ToastRoutine(engine::Ref<MissionUIManager>(this), t, "");
}

void MissionUIManager::StartToast(engine::Behaviour& runner, std::string_view message) {
    // The routine belongs to runner, while the reference to the menu is checked again inside it.
    if (MissionUIManager* menu = Insance.Get())
        runner.StartRoutine(ToastRoutine(engine::Ref<MissionUIManager>(menu), 2.0f, std::string(message)));
}

// Static, with its arguments taken by value: the coroutine keeps its own reference and text across
// the wait, whatever happens to the caller's.
engine::Routine MissionUIManager::ToastRoutine(engine::Ref<MissionUIManager> menu, float t,
                                               std::string message) {
    if (!menu) co_return;
    engine::SetActive(menu->toast, true);
    // Gold takes precedence: 5 gold and 200 coins read "5 Gold", and coins are named only when
    // goldReward is not above 0.
    if (message.empty()) {
        const std::string gift = StaticVar::goldReward > 0 ? std::to_string(StaticVar::goldReward) + " Gold"
                                                           : std::to_string(StaticVar::coinReward) + " Coins";
        message = "Congratulations you won " + gift;
    }
    engine::SetText(menu->toastMessage, std::move(message));
    co_await engine::Wait(t);
    if (!menu) co_return;  // its scene is gone, and the toast with it
    engine::SetActive(menu->toast, false);
}

void MissionUIManager::GamesServiceLogin() {
    if (Playgameservices* services = Playgameservices::Instance.Get()) services->Initialize();
}

void MissionUIManager::ExitGame() {
    GeneralManager::Exit();
}

}  // namespace game
