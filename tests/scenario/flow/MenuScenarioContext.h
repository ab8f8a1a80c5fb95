#pragma once
// The game from its first scene, headless: the build list loaded at the main menu, the ad SDK
// stepped each frame, and the buttons pressed by name as a player would click them.

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/BuildList.h"
#include "game/services/AdManager.h"
#include "tests/unit/game/services/AdTestContext.h"

namespace safar::testing {

class MenuScenarioContext : public AdTestContext {
public:
    // No default clock: a scenario test runs on both (tests/support/ScenarioClock.h), so it names its
    // parameter's.
    explicit MenuScenarioContext(ScenarioClock clock) : AdTestContext(clock) {
        engine::Application::Reset();
    }

    // The content folder of the source tree, which the scenes read unless a test names another.
    static std::filesystem::path ShippedContent() {
        const char* root = std::getenv("SAFAR_SOURCE_DIR");
        return std::filesystem::path(root ? root : ".") / "content";
    }

    // Loads the main menu and runs until its first frames have been.
    void Start() {
        Engine().Scenes().SetBuildList(game::BuildList(content));
        Engine().Scenes().Load(game::BuildIndex::kMainMenu);
        Frames(2);
    }

    // An entity of the active scene by name, inactive ones included; null when there is none.
    engine::Entity* Named(std::string_view name) {
        for (const auto& entity : Scene().Entities()) {
            if (entity->Name() == name && !entity->IsDestroying()) return entity.get();
        }
        return nullptr;
    }
    engine::Text& TextOf(std::string_view name) {
        engine::Entity* entity = Named(name);
        EXPECT_NE(entity, nullptr) << name;
        return *entity->GetComponent<engine::Text>();
    }
    bool IsShown(std::string_view name) {
        engine::Entity* entity = Named(name);
        return entity && entity->ActiveInHierarchy();
    }
    // As a click on the named button would (nothing when it is hidden or not interactable).
    void Press(std::string_view name) {
        engine::Entity* entity = Named(name);
        ASSERT_NE(entity, nullptr) << name;
        auto* button = entity->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Press();
    }

    // Presses and releases the pointer on the middle of the named element, as the player's click:
    // whatever lies over the element (a dialog, a lock) takes the click instead.
    void Click(std::string_view name) {
        engine::Entity* entity = Named(name);
        ASSERT_NE(entity, nullptr) << name;
        ASSERT_TRUE(entity->ActiveInHierarchy()) << name << " is hidden";
        const engine::Vector2 at = entity->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        auto& ui = Scene().System<engine::UiSystem>();
        ui.PointerDown(at);
        ui.PointerUp(at);
    }

    int ActiveScene() { return Engine().Scenes().ActiveBuildIndex(); }
    // Runs frames until the scene of that index is running with no load pending.
    bool WaitForScene(int index) {
        return RunUntil([&] { return ActiveScene() == index && !Engine().Scenes().IsLoading(); });
    }

    // True once both of the ad manager's full-screen ads have loaded, as the menus' buttons wait for.
    static bool AdsLoaded() {
        return game::AdManager::Instance && game::AdManager::Instance->interstitialAd->IsLoaded() &&
               game::AdManager::Instance->rewardedAd->IsLoaded();
    }

    // Career from the main menu of a fresh start: the garage, then its continue with the car the player
    // owns. False when a screen did not come.
    bool OpenMissionMenu() {
        Start();
        Seconds(2.2);  // the splash logo covers the menu on the first start of a run
        if (!RunUntil(AdsLoaded)) return false;
        Click("CareerButton");
        if (!WaitForScene(game::BuildIndex::kGarage)) return false;
        Frames(1);
        Click("ContinueButton");
        if (!WaitForScene(game::BuildIndex::kMissionMenu)) return false;
        Frames(2);
        return true;
    }

    std::filesystem::path content = ShippedContent();  // read by the scenes from Start() on
};

}  // namespace safar::testing
