#pragma once
// The scene loader of every scene that can be left: records the player's choice in the run state,
// removes the banner, may show an interstitial, and shows a progress bar until the next scene runs.
// Its operations are bound to the buttons of the scenes; LoadAsyncScene is also started by the
// drive control and the map gate.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class LoadingScreen final : public engine::Behaviour {
public:
    // Build index of the first career map, where every career mission starts.
    static constexpr int kFirstCareerMap = 3;
    // Engine progress at which preparation is complete; the bar is full from here on.
    static constexpr float kPreparedProgress = 0.9f;

    engine::Ref<engine::Entity> Loadingscreen;  // the loading panel, inactive until a load starts
    engine::Ref<engine::Slider> slider;         // 0 to 1
    engine::Ref<engine::Text> progressText;     // whole percent

    void LoadScene(int sceneIndex);
    void LoadGarage(int sceneIndex);
    void FreeRideGarage(int sceneIndex);
    void LoadFreeMode(int index);
    void GetFreeRideNo(int no);
    void GetMissionNo(int no);
    // The background load with the progress display; the caller starts it (StartRoutine).
    engine::Routine LoadAsyncScene(int sceneIndex);

    // Shows the panel and follows the load once a frame until it is done.
    engine::Routine ShowLoadProgress(std::shared_ptr<const engine::AsyncLoad> load);
    // The bar and the text for one engine progress value (0 to 1).
    void ShowProgress(float progress);
    // A way out of this scene has begun (the clean-up before the main menu included): a message
    // for the player waits for the next screen.
    bool IsLeaving() const { return leaving; }

private:
    // The clean-up before the main menu: the ad manager goes, the cloud copy is asked for, and
    // a second later the load begins.
    engine::Routine DestroyAdManager(int sceneIndex);
    static void DestroyBannerIfAny();
    static void ShowInterstitialIfAny();

    bool leaving = false;
};

}  // namespace game
