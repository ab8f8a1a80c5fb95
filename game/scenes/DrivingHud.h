#pragma once
// The HUD of every driving scene, made in code: the canvas with the HUD controller (GameSceneUI) and
// its panels, the top bar (pause, settings, home), the win panel, the laser-show panel, the refuel
// menu, the pause menu, the settings panel, the toast, the minimap corner and the on-screen driving
// controls. The buttons that belong to the HUD controller are bound here; the drive control's
// buttons (pause menu, win panel, home) are returned for the scene to bind to its drive control.
//
// Build makes everything but the loading panel; the scene adds its own panels (one toll panel per
// booth) and then calls Finish, which puts the loading panel over all of them.
//
// Names are stable: tests and the desktop's shortcuts find the controls by them.

#include <string>

#include "engine/math/MathTypes.h"

namespace engine {
class Button;
class Entity;
class Scene;
class Text;
}  // namespace engine

namespace vehicle {
class OnScreenControls;
}

namespace game {

class GameSceneUI;
class LoadingScreen;

struct DrivingHud {
    engine::Entity& canvas;
    GameSceneUI& ui;
    LoadingScreen& loader;
    vehicle::OnScreenControls& controls;

    engine::Button& pauseButton;  // top bar: shows the pause menu
    engine::Button& homeButton;   // top bar: back to the main menu ("HomeButton")

    engine::Entity& pauseMenu;
    engine::Button& resumeButton;
    engine::Button& pauseRestartButton;
    engine::Button& pauseHomeButton;
    engine::Button& exitButton;

    engine::Entity& winPanel;
    engine::Button& nextButton;
    engine::Button& winRestartButton;
    engine::Button& winHomeButton;

    engine::Entity& laserShowPanel;
    engine::Button& startLaserShowButton;  // the scene binds it to the show

    engine::Entity& minimapCorner;                // a frame; the minimap picture goes inside it
    static constexpr float kMinimapFrame = 6.0f;  // px of frame round the picture

    // Under the top bar's buttons: what to do next in a mission and how far it is ("Objective",
    // "ObjectiveText"); hidden until a mission's guide fills it.
    engine::Entity& objectivePanel;
    engine::Text& objectiveText;

    // Above the steering in every control scheme: the horn (held) and the hood view's switch.
    engine::Button& hornButton;
    engine::Button& viewButton;

    static DrivingHud Build(engine::Scene& scene);

    // A toll panel (hidden) for one booth: pay, watch a video, close. The scene binds the buttons to
    // its booth; the names carry the booth's number ("TollPanel0", "TollPayButton0", ...).
    struct TollPanel {
        engine::Entity& panel;
        engine::Button& payButton;
        engine::Button& watchAdButton;
        engine::Button& closeButton;
    };
    TollPanel MakeTollPanel(int booth);

    // The loading panel, over everything else on the canvas.
    void Finish();
};

}  // namespace game
