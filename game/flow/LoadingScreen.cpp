#include "game/flow/LoadingScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/garage/GarageUIManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"
#include "game/services/Playgameservices.h"

namespace game {

void LoadingScreen::DestroyBannerIfAny() {
    if (AdManager* ads = AdManager::Instance.Get()) ads->DestroyBanner();
}

// Shown only when one is loaded; the load goes on either way.
void LoadingScreen::ShowInterstitialIfAny() {
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowInterstitial();
}

void LoadingScreen::LoadScene(int sceneIndex) {
    StaticVar::notInGarage = true;
    DestroyBannerIfAny();
    if (StaticVar::backToHome) {
        StartRoutine(DestroyAdManager(sceneIndex));
        return;
    }
    if (StaticVar::freeMode) {
        ShowInterstitialIfAny();
        sceneIndex = StaticVar::freeRideSceneNo;
    }
    StartRoutine(LoadAsyncScene(sceneIndex));
}

void LoadingScreen::LoadGarage(int sceneIndex) {
    DestroyBannerIfAny();
    StaticVar::notInGarage = false;
    StartRoutine(LoadAsyncScene(sceneIndex));
}

void LoadingScreen::FreeRideGarage(int sceneIndex) {
    StaticVar::notInGarage = true;
    StaticVar::freeMode = true;
    StartRoutine(LoadAsyncScene(sceneIndex));
}

void LoadingScreen::LoadFreeMode(int index) {
    DestroyBannerIfAny();
    StaticVar::freeMode = true;
    StaticVar::freeRideSceneNo = index;
    StartRoutine(LoadAsyncScene(index));
}

void LoadingScreen::GetFreeRideNo(int no) {
    StaticVar::freeRideSceneNo = no;
}

void LoadingScreen::GetMissionNo(int no) {
    ShowInterstitialIfAny();
    StaticVar::missionNo = no;
    StaticVar::constantMissionNo = no;
    StartRoutine(LoadAsyncScene(kFirstCareerMap));
}

engine::Routine LoadingScreen::DestroyAdManager(int sceneIndex) {
    leaving = true;
    if (engine::Entity* ads = engine::FindWithTag(AdManager::kTag)) engine::Destroy(*ads);
    // The garage's home button is what sets backToHome, so its screen is here to ask for the cloud
    // write. Should a load ever come this way without one, the write is asked for all the same.
    if (GarageUIManager* garage = GarageUIManager::Instance.Get()) {
        garage->SaveGameData();
    } else if (Playgameservices* services = Playgameservices::Instance.Get()) {
        services->opensavetocloud(true);
    }
    engine::Log::Info("OK TILL THIS POINT");
    // Real time: a clock stopped by some screen must not hold the way home for good.
    co_await engine::WaitRealtime(1.0f);
    // Home is where the player asked to go, free mode or not: the free-ride map is loaded only by
    // the garage's continue (LoadScene without backToHome).
    co_await LoadAsyncScene(sceneIndex);
}

engine::Routine LoadingScreen::LoadAsyncScene(int sceneIndex) {
    leaving = true;
    co_await ShowLoadProgress(engine::Engine::Current().Scenes().LoadAsync(sceneIndex));
}

engine::Routine LoadingScreen::ShowLoadProgress(std::shared_ptr<const engine::AsyncLoad> load) {
    if (Loadingscreen) Loadingscreen->SetActive(true);
    while (!load->isDone) {
        ShowProgress(load->progress);
        co_await engine::NextFrame();
    }
}

void LoadingScreen::ShowProgress(float progress) {
    const float p = std::clamp(progress / kPreparedProgress, 0.0f, 1.0f);
    if (slider) slider->SetValue(p);
    if (progressText) progressText->text = std::to_string(int(p * 100.0f)) + "%";
}

}  // namespace game
