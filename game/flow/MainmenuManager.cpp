/*
 * Drives the main menu: panels, balances, social links and the toast. ShowToast and StartToast
 * both lead to ToastRoutine, which holds a Ref to its menu instead of relying on this, because it
 * sleeps between showing and hiding the toast and the menu may be gone when it wakes. A gift toast
 * takes its amount from the rewards in StaticVar, while any other message arrives as text.
 */
#include "game/flow/MainmenuManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/RefControls.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"

namespace game {
namespace {
using engine::SetActive;
}  // namespace

void MainmenuManager::OnCreate() {
    // An Instance that is still live is kept, so a second menu created beside it does not take
    // over StartToast.
    if (!Instance) Instance = this;
}

void MainmenuManager::OnStart() {
    engine::Log::SetEnabled(false);  // for the rest of the run
    if (customStandard) shaderVariants.WarmUp();
    ShowBalances();
    StaticVar::freeMode = false;
}

void MainmenuManager::ShowBalances() {
    if (rupeeTex) rupeeTex->text = StaticVar::AbbreviateNumber(float(DataManager::GetRupees()));
    if (goldText) goldText->text = StaticVar::AbbreviateNumber(float(DataManager::GetGold()));
}

void MainmenuManager::ShowAd() {
    // These statics outlive a single request, so they are cleared before the video is asked for; a
    // choice left by an earlier request would otherwise still be set during this one.
    StaticVar::showAdRewardToast = 0;
    StaticVar::doubleReward = false;
    StaticVar::fuelReward = false;
    StaticVar::tollReward = false;
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowRewardedVideo();
}

void MainmenuManager::OpenSettingPanel() {
    SetActive(freeModePanel, false);
    SetActive(settingPanel, true);
}

void MainmenuManager::CloseSettingPanel() {
    SetActive(settingPanel, false);
}

void MainmenuManager::OpenFreeModePanel() {
    SetActive(settingPanel, false);
    SetActive(freeModePanel, true);
}

void MainmenuManager::CloseFreeModePanel() {
    SetActive(freeModePanel, false);
}

void MainmenuManager::OpenLink(std::string_view linkName) {
    if (linkName != "Instagram" && linkName != "Facebook" && linkName != "Youtube") return;
    // A lookup with operator[] would insert an empty address for a name the configuration lacks;
    // find leaves the map as it is.
    const auto link = socialLinks.find(std::string(linkName));
    if (link != socialLinks.end()) engine::Application::OpenURL(link->second);
}

engine::Routine MainmenuManager::ShowToast(float t) {
    return ToastRoutine(engine::Ref<MainmenuManager>(this), t, "");
}

// The message is copied into a std::string because the routine keeps running after this call, when
// the caller's text may no longer exist.
void MainmenuManager::StartToast(engine::Behaviour& runner, std::string_view message) {
    if (MainmenuManager* menu = Instance.Get())
        runner.StartRoutine(ToastRoutine(engine::Ref<MainmenuManager>(menu), 2.0f, std::string(message)));
}

engine::Routine MainmenuManager::ToastRoutine(engine::Ref<MainmenuManager> menu, float t,
                                              std::string message) {
    if (!menu) co_return;
    SetActive(menu->toast, true);
    // Gold takes precedence: goldReward 5 gives "5 Gold", while goldReward 0 with coinReward 200
    // gives "200 Coins". Only this branch redraws the balances.
    if (message.empty()) {
        const std::string amount = StaticVar::goldReward >= 1
                                       ? std::to_string(StaticVar::goldReward) + " Gold"
                                       : std::to_string(StaticVar::coinReward) + " Coins";
        message = "Congratulations you got " + amount;
        menu->ShowBalances();
    }
    if (menu->toastMessageText) menu->toastMessageText->text = std::move(message);
    co_await engine::Wait(t);
    if (!menu) co_return;  // its scene is gone, and the toast with it
    SetActive(menu->toast, false);
}

}  // namespace game
