#pragma once
// Build index 2, reached from the garage's continue in career: the ten career missions on a carousel
// (a mission button starts its mission through the scene loader), the free-gift video with the
// menu's toast, the settings panel, sign-in, the social links, exit and home, over a slowly moving
// background.
//
// Names are stable: tests find the controls by them ("MissionButton0".."MissionButton9", their
// locks "MissionLock0".., "HomeButton", "SettingsButton", "RewardVideoButton", "SignInButton",
// "ExitButton", "InstagramButton", "FacebookButton", "YoutubeButton", "Toast").

#include "engine/core/SceneManager.h"

namespace engine {
class Entity;
}  // namespace engine

namespace game {

class LoadingScreen;
class MissionUIManager;

class MissionMenuScene final : public engine::SceneBuilder {
public:
    // Canvas units between neighbouring missions on the carousel.
    static constexpr float kMissionSpacing = 420.0f;

    void Build(engine::Scene& scene) override;

private:
    static void MakeBackground(engine::Scene& scene);
    static void MakeCarousel(engine::Entity& canvas, MissionUIManager& menu, LoadingScreen& loader);
    static void MakeButtons(engine::Entity& canvas, MissionUIManager& menu, LoadingScreen& loader);
    static void MakeSettingsAndToast(engine::Entity& canvas, MissionUIManager& menu);
};

}  // namespace game
