#include "game/scenes/DrivingHud.h"

#include <string>
#include <utility>

#include "engine/core/ClockStop.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/HudGauges.h"
#include "game/driving/TollBoothManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/profile/DataManager.h"
#include "game/scenes/DoubleRewardButton.h"
#include "game/scenes/SceneUi.h"
#include "game/settings/SettingsPanel.h"
#include "packages/vehicle/OnScreenControls.h"

namespace game {
namespace {

using engine::Button;
using engine::Entity;
using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;

// On a 1024-pixel-wide screen the top bar's three buttons and the minimap corner share the top edge,
// and the corner ends above the pedals and the nitro button.
constexpr Vector2 kBarButtonSize{180.0f, 80.0f};
constexpr float kBarButtonStep = 200.0f;
constexpr Vector2 kPanelButtonSize{260.0f, 100.0f};
constexpr Vector2 kDialogSize{900.0f, 560.0f};
// From the screen's centre: the dialogs' buttons lie below y = 10.
constexpr float kToastY = 170.0f;
constexpr Vector2 kToastSize{900.0f, 100.0f};
constexpr Vector2 kMinimapSize{300.0f, 300.0f};
// Above the steering, which ends 360 px up in every scheme, and left of the gear buttons.
constexpr Vector2 kHornPosition{40.0f, 400.0f};
constexpr Vector2 kViewPosition{220.0f, 400.0f};
constexpr Vector2 kHornButtonSize{160.0f, 100.0f};
constexpr engine::Color kMinimapFrameColor{0.05f, 0.05f, 0.05f, 0.85f};
constexpr Vector2 kObjectiveSize{2.0f * kBarButtonStep + kBarButtonSize.x, 44.0f};
constexpr engine::Color kObjectiveColor{0.0f, 0.0f, 0.0f, 0.65f};
constexpr Vector2 kGaugesSize{kObjectiveSize.x, 52.0f};

Button& BarButton(Entity& canvas, std::string name, float x, std::string label) {
    return UiBuilder::MakeButton(canvas, std::move(name),
                                 RectLayout::At({0.0f, 1.0f}, {x, -20.0f}, kBarButtonSize), std::move(label));
}

Button& PanelButton(Entity& panel, std::string name, Vector2 position, std::string label) {
    return UiBuilder::MakeButton(panel, std::move(name), RectLayout::Centered(position, kPanelButtonSize),
                                 std::move(label));
}

// A centred dialog with a title, hidden until its screen opens it.
Entity& Dialog(Entity& canvas, std::string name, std::string title) {
    Entity& panel = UiBuilder::MakeDialog(canvas, name, RectLayout::Centered({0.0f, 0.0f}, kDialogSize));
    UiBuilder::MakeText(panel, name + "Title", RectLayout::At({0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 80.0f}),
                        std::move(title), 52);
    panel.SetActive(false);
    return panel;
}

void MakeRefuelMenu(Entity& canvas, GameSceneUI& ui) {
    Entity& menu = Dialog(canvas, "RefuelMenu", "REFUEL");
    UiBuilder::MakeText(menu, "RefuelPrice", RectLayout::Centered({0.0f, 90.0f}, {800.0f, 60.0f}),
                        "A full tank for " + std::to_string(GameSceneUI::kRefuelPriceRupees) + " rupees", 34);
    // The menu's buttons call the controller directly, so unlike the toll panels nothing is left
    // for the scene to bind.
    SceneUi::OnClick(PanelButton(menu, "RefuelPayButton", {-190.0f, -40.0f}, "PAY"), ui,
                     [](GameSceneUI& hud) { hud.FuelReward(); });
    // ShowAd serves this menu and the win panel alike; the string tells the two requests apart.
    SceneUi::OnClick(PanelButton(menu, "RefuelWatchAdButton", {190.0f, -40.0f}, "WATCH VIDEO"), ui,
                     [](GameSceneUI& hud) { hud.ShowAd("RefuelReward"); });
    SceneUi::OnClick(PanelButton(menu, "RefuelCloseButton", {0.0f, -190.0f}, "CLOSE"), ui,
                     [](GameSceneUI& hud) { hud.CloseRefuelMenu(); });
    ui.RefuelMenu = &menu;
}

engine::Image& Backdrop(Entity& parent, std::string name, const RectLayout& layout, engine::Color color) {
    engine::Image& image = UiBuilder::MakeImage(parent, std::move(name), layout, {}, color);
    image.raycastTarget = false;  // the view behind it still takes a click that brings the controls back
    return image;
}

// A labelled bar in the gauges' row: its label at x, the bar's dark groove and the filled bar over it.
engine::Image& GaugeBar(Entity& gauges, const std::string& name, const std::string& label, float x,
                        float grooveWidth, engine::Color color) {
    UiBuilder::MakeText(gauges, name + "Label", RectLayout::At({0.0f, 1.0f}, {x, -6.0f}, {44.0f, 40.0f}), label,
                        16, engine::TextAnchor::MiddleLeft);
    engine::Image& groove =
        Backdrop(gauges, name + "Groove", RectLayout::At({0.0f, 1.0f}, {x + 46.0f, -19.0f}, {grooveWidth, 14.0f}),
                 {0.25f, 0.25f, 0.25f, 0.9f});
    engine::Image& bar = Backdrop(groove.GetEntity(), name + "Bar", RectLayout::Stretch(2, 2, 2, 2), color);
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    return bar;
}

// Under the objective, one row above the horn and view buttons: speed, gear, fuel and nitro.
void MakeGauges(Entity& canvas) {
    Entity& gauges = Backdrop(canvas, "Gauges", RectLayout::At({0.0f, 1.0f}, {20.0f, -162.0f}, kGaugesSize),
                              kObjectiveColor)
                         .GetEntity();
    auto& reading = gauges.AddComponent<HudGauges>();
    reading.speedText = &UiBuilder::MakeText(gauges, "SpeedText",
                                             RectLayout::At({0.0f, 1.0f}, {12.0f, -6.0f}, {116.0f, 40.0f}),
                                             "0 km/h", 22, engine::TextAnchor::MiddleLeft);
    Entity& gear = UiBuilder::MakeGroup(gauges, "Gear", RectLayout::At({0.0f, 1.0f}, {130.0f, -6.0f}, {84.0f, 40.0f}));
    reading.gearText = &UiBuilder::MakeText(gear, "GearText", RectLayout::Stretch(), "GEAR 1", 18);
    reading.gear = &gear;
    gear.SetActive(false);
    reading.fuelBar = &GaugeBar(gauges, "Fuel", "FUEL", 220.0f, 84.0f, {1.0f, 0.7f, 0.1f, 1.0f});
    reading.fuelText = &UiBuilder::MakeText(gauges, "FuelText",
                                            RectLayout::At({0.0f, 1.0f}, {354.0f, -6.0f}, {94.0f, 40.0f}),
                                            "0 / 0 L", 16, engine::TextAnchor::MiddleLeft);
    reading.nitroBar = &GaugeBar(gauges, "Nitro", "NOS", 452.0f, 76.0f, {0.25f, 0.65f, 1.0f, 1.0f});
}

void MakeToast(Entity& canvas, GameSceneUI& ui) {
    // Over the dialogs' title band, clear of their buttons (a toast answers a press on them).
    engine::Text& message = UiBuilder::MakeToast(canvas, RectLayout::Centered({0.0f, kToastY}, kToastSize));
    ui.toastMessage = &message;
    ui.toastPanel = message.GetEntity().Parent();
}

}  // namespace

DrivingHud DrivingHud::Build(engine::Scene& scene) {
    Entity& canvas = SceneUi::MakeCanvas(scene, "DrivingCanvas");
    // The controller lives beside the canvas, not on it: the laser show hides the canvas and still
    // calls the HUD when it ends.
    GameSceneUI& ui = scene.CreateEntity("GameSceneUI").AddComponent<GameSceneUI>();
    LoadingScreen& loader = SceneUi::MakeLoadingScreen(scene);

    // First the controls, so every panel lies over them and takes the pointer while it shows.
    vehicle::OnScreenControls& controls =
        vehicle::OnScreenControls::Build(canvas, DataManager::GetControlType());
    Button& horn = UiBuilder::MakeButton(
        canvas, "HornButton", RectLayout::At({0.0f, 0.0f}, kHornPosition, kHornButtonSize), "HORN");
    Button& view = UiBuilder::MakeButton(
        canvas, "ViewButton", RectLayout::At({0.0f, 0.0f}, kViewPosition, kHornButtonSize), "VIEW");
    Entity& minimap = UiBuilder::MakePanel(canvas, "MinimapCorner",
                                           RectLayout::At({1.0f, 1.0f}, {-20.0f, -20.0f}, kMinimapSize),
                                           kMinimapFrameColor);

    Button& pause = BarButton(canvas, "PauseButton", 20.0f, "PAUSE");
    SceneUi::OnClick(BarButton(canvas, "SettingsButton", 20.0f + kBarButtonStep, "SETTINGS"), ui,
                     [](GameSceneUI& hud) { hud.OpenSettingPanel(); });
    Button& home = BarButton(canvas, "HomeButton", 20.0f + 2.0f * kBarButtonStep, "HOME");
    // The width of the bar's three buttons, under them: clear of the minimap corner at 1024 px.
    engine::Image& objective =
        Backdrop(canvas, "Objective", RectLayout::At({0.0f, 1.0f}, {20.0f, -112.0f}, kObjectiveSize), kObjectiveColor);
    engine::Text& objectiveText =
        UiBuilder::MakeText(objective.GetEntity(), "ObjectiveText", RectLayout::Stretch(14, 2, 14, 2), "", 24,
                            engine::TextAnchor::MiddleLeft);
    objective.GetEntity().SetActive(false);
    MakeGauges(canvas);

    Entity& win = Dialog(canvas, "WinPanel", "MISSION COMPLETE");
    ui.winAmountText = &UiBuilder::MakeText(win, "WinAmountText",
                                            RectLayout::Centered({0.0f, 110.0f}, {600.0f, 90.0f}), "0", 64);
    Button& doubleReward = PanelButton(win, "DoubleRewardButton", {0.0f, -10.0f}, "DOUBLE REWARD");
    SceneUi::OnClick(doubleReward, ui, [](GameSceneUI& hud) { hud.ShowAd("DoubleReward"); });
    doubleReward.GetEntity().AddComponent<DoubleRewardButton>().winAmountText = ui.winAmountText;
    Button& next = PanelButton(win, "NextButton", {290.0f, -170.0f}, "NEXT");
    Button& winRestart = PanelButton(win, "WinRestartButton", {0.0f, -170.0f}, "RESTART");
    Button& winHome = PanelButton(win, "WinHomeButton", {-290.0f, -170.0f}, "HOME");
    ui.winPanel = &win;
    ui.nextButton = &next;

    Entity& laser = Dialog(canvas, "LaserShowPanel", "THE MONUMENT");
    UiBuilder::MakeText(laser, "LaserShowText", RectLayout::Centered({0.0f, 60.0f}, {800.0f, 80.0f}),
                        "Watch the laser show", 40);
    Button& startShow = PanelButton(laser, "StartLaserShowButton", {0.0f, -120.0f}, "START SHOW");
    ui.laserShowPanel = &laser;

    MakeRefuelMenu(canvas, ui);

    Entity& pauseMenu = Dialog(canvas, "PauseMenu", "PAUSED");
    // PAUSE stops the game: the clock stands while the menu is open, and every way out of it (resume,
    // restart, home, exit) lets it run again.
    pauseMenu.AddComponent<engine::ClockStop>();
    Button& resume = PanelButton(pauseMenu, "ResumeButton", {-190.0f, 60.0f}, "RESUME");
    Button& pauseRestart = PanelButton(pauseMenu, "PauseRestartButton", {190.0f, 60.0f}, "RESTART");
    Button& pauseHome = PanelButton(pauseMenu, "PauseHomeButton", {-190.0f, -100.0f}, "HOME");
    Button& exit = PanelButton(pauseMenu, "ExitButton", {190.0f, -100.0f}, "EXIT");

    SettingsPanel settings = BuildSettingsPanel(canvas, {});
    SceneUi::OnClick(settings.closeButton, ui, [](GameSceneUI& hud) { hud.CloseSettingPanel(); });
    ui.settingPanel = &settings.panel;
    settings.panel.AddComponent<engine::ClockStop>();  // the game stands while the panel is open

    MakeToast(canvas, ui);

    return DrivingHud{canvas,    ui,         loader,       controls,  pause,     home,
                      pauseMenu, resume,     pauseRestart, pauseHome, exit,      win,
                      next,      winRestart, winHome,      laser,     startShow, minimap,
                      objective.GetEntity(), objectiveText,
                      horn,      view};
}

DrivingHud::TollPanel DrivingHud::MakeTollPanel(int booth) {
    const std::string n = std::to_string(booth);
    // The number keeps the names of several booths apart, down to the title: booth 2 gets
    // "TollPanel2" and "TollPanel2Title".
    Entity& panel = Dialog(canvas, "TollPanel" + n, "TOLL PLAZA");
    UiBuilder::MakeText(panel, "TollPrice" + n, RectLayout::Centered({0.0f, 90.0f}, {800.0f, 60.0f}),
                        "Toll tax " + std::to_string(TollBoothManager::kTollRupees) + " rupees", 34);
    Button& pay = PanelButton(panel, "TollPayButton" + n, {-190.0f, -40.0f}, "PAY");
    Button& watch = PanelButton(panel, "TollWatchAdButton" + n, {190.0f, -40.0f}, "WATCH VIDEO");
    Button& close = PanelButton(panel, "TollCloseButton" + n, {0.0f, -190.0f}, "CLOSE");
    return TollPanel{panel, pay, watch, close};
}

void DrivingHud::Finish() {
    // Call it once, after the last toll panel: anything added to the canvas later would lie over
    // the loading panel.
    SceneUi::MakeLoadingPanel(canvas, loader);
}

}  // namespace game
