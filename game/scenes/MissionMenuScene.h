#pragma once
// Build index 2, reached from the garage's continue in career: the ten career missions on a carousel
// (a mission button starts its mission through the scene loader; each tile shows the mission's place,
// reward and length), the free-gift video with the
// menu's toast, the settings panel, sign-in, the social links, exit and home, over a slowly moving
// background.
//
// Names are stable: tests find the controls by them ("MissionButton0".."MissionButton9", their
// locks "MissionLock0".., pictures "MissionPicture0".., "MissionReward0"..,
// "MissionLength0".., "HomeButton", "SettingsButton", "RewardVideoButton", "SignInButton",
// "ExitButton", "InstagramButton", "FacebookButton", "YoutubeButton", "Toast").

#include <filesystem>
#include <utility>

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

    explicit MissionMenuScene(std::filesystem::path contentDir = {}) : contentDir(std::move(contentDir)) {}

    void Build(engine::Scene& scene) override;

private:
    static void MakeBackground(engine::Scene& scene);
    void MakeCarousel(engine::Entity& canvas, MissionUIManager& menu, LoadingScreen& loader) const;
    static void MakeButtons(engine::Entity& canvas, MissionUIManager& menu, LoadingScreen& loader);
    static void MakeSettingsAndToast(engine::Entity& canvas, MissionUIManager& menu);

    std::filesystem::path contentDir;  // the maps and rewards the tiles show
};

}  // namespace game
