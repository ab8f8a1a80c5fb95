#pragma once
// The game test context with a settings panel built as every screen builds it, on a canvas of the
// active scene, and the shared vehicle settings back at their defaults.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "game/settings/SettingManager.h"
#include "game/settings/SettingsPanel.h"
#include "packages/vehicle/VehicleSettings.h"
#include "tests/support/GameTestContext.h"

namespace safar::testing {

class SettingsTestContext : public GameTestContext {
public:
    SettingsTestContext() { vehicle::VehicleSettings::Current().Reset(); }
    ~SettingsTestContext() { vehicle::VehicleSettings::Current().Reset(); }

    // Makes the active scene the one of that build index (an empty scene).
    void EnterScene(int buildIndex) {
        std::vector<engine::SceneEntry> list;
        for (int i = 0; i <= buildIndex; ++i) {
            list.push_back({"scene " + std::to_string(i), [] { return std::make_unique<EmptyScene>(); }});
        }
        Engine().Scenes().SetBuildList(std::move(list));
        Engine().Scenes().Load(buildIndex);
        Frames(1);
    }

    game::SettingManager& BuildPanel(const game::SettingsPanelSettings& settings = {}) {
        engine::Entity& canvas = engine::UiBuilder::MakeCanvas(Scene(), "Canvas", {1920.0f, 1080.0f});
        panel.emplace(game::BuildSettingsPanel(canvas, settings));
        return panel->manager;
    }
    // Shows the panel and runs its first frame.
    game::SettingManager& OpenPanel(const game::SettingsPanelSettings& settings = {}) {
        game::SettingManager& manager = BuildPanel(settings);
        panel->panel.SetActive(true);
        Frames(1);
        return manager;
    }

    engine::Camera& MainCamera() {
        engine::Entity& entity = Make("MainCamera");
        entity.SetTag(std::string(engine::Camera::kMainCameraTag));
        return entity.AddComponent<engine::Camera>();
    }

    std::optional<game::SettingsPanel> panel;

private:
    struct EmptyScene final : engine::SceneBuilder {
        void Build(engine::Scene&) override {}
    };
};

}  // namespace safar::testing
