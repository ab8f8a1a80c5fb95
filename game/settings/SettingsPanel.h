#pragma once
// The settings panel that every screen shows the same way: one builder for the main menu, the
// garage, the mission menu and every driving HUD. The screen only opens and closes it.
//
//   SettingsPanel panel = BuildSettingsPanel(canvas, {});
//   SceneUi::OnClick(panel.closeButton, menu, [](MainmenuManager& m) { m.CloseSettingPanel(); });
//   menu.settingPanel = &panel.panel;

#include <array>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Entity;
}  // namespace engine

namespace game {

class SettingManager;

// The panel's configuration: where it sits, its pictures and its slider ranges.
struct SettingsPanelSettings {
    engine::RectLayout layout = engine::RectLayout::Centered({0.0f, 0.0f}, {960.0f, 640.0f});
    // Entry 0 while sound is on, 1 while off.
    std::array<engine::Sprite, 2> soundImages{engine::Sprite("settings/sound_on"),
                                              engine::Sprite("settings/sound_off")};
    float sensitivityMinimum = 0.5f;        // both steering sensitivities
    float gyroSensitivityMaximum = 5.0f;    // tilt: full lock at a fifth of a g
    float buttonSensitivityMaximum = 6.0f;  // buttons and wheel: six full locks a second
    float cameraDistanceMaximum = 1500.0f;  // m; the minimum is the game's own (300, 500 on the second map)
};

struct SettingsPanel {
    engine::Entity& panel;  // hidden until the screen opens it
    SettingManager& manager;
    engine::Button& closeButton;  // the screen binds its own close operation
};

// Makes the panel, hidden, as the last child of parent (a canvas or a screen's group), with every
// control bound to its SettingManager.
SettingsPanel BuildSettingsPanel(engine::Entity& parent, const SettingsPanelSettings& settings);

}  // namespace game
