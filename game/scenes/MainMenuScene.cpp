/*
 * Puts the main menu together in code: first the manager entities, then a canvas whose buttons
 * call the menu manager, the handler or the loading screen. Build makes these controllers and
 * passes them to the helpers, which bind the buttons to them and fill in the texts and panels that
 * the controllers work on. Scene changes go through the loading screen, named by build index. The
 * order of creation matters on the canvas, where a later element lies over an earlier one.
 */
#include "game/scenes/MainMenuScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/flow/GeneralManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/LogoLoader.h"
#include "game/flow/MainmenuHandler.h"
#include "game/flow/MainmenuManager.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/SceneUi.h"
#include "game/settings/QualitySettingManager.h"
#include "game/settings/SettingsPanel.h"
#include "game/services/AdManager.h"
#include "game/services/Playgameservices.h"
#include "game/services/ServicesConfig.h"

namespace game {
namespace {

using engine::Button;
using engine::RectLayout;
using engine::UiBuilder;

constexpr engine::Vector2 kMenuButtonSize{400.0f, 100.0f};
constexpr engine::Vector2 kSmallButtonSize{220.0f, 80.0f};
// The menu's four buttons stand two by two, below the title and clear of the corners' controls.
constexpr float kMenuColumnX = 215.0f;  // from the screen's centre
// Rows 120 apart leave 20 between buttons 100 high, and columns at 215 either side of the centre
// leave 30 between buttons 400 wide. A change to the button size needs these offsets changed with
// it.
constexpr float kUpperRowY = 40.0f;
constexpr float kLowerRowY = -80.0f;
// The free-ride panel: the two maps, each with its way straight there below it, above the close button.
constexpr float kFreeRideMapY = 40.0f;
// Measured from the panel's centre: a map button reaches down to -10 (40 less half of 100), and
// this row runs from -30 to -100, which leaves a gap of 20.
constexpr float kDriveNowY = -65.0f;
constexpr engine::Vector2 kDriveNowSize{260.0f, 70.0f};
// The bottom row stands above the ad banner: a 50 dp strip, 75 px high on a 1080-pixel screen.
constexpr float kBottomRowY = 100.0f;

// The position is the button's centre, measured from the centre of its parent, so the same helper
// serves both the canvas and the free-ride dialog.
Button& MenuButton(engine::Entity& parent, std::string name, engine::Vector2 position, std::string label) {
    return UiBuilder::MakeButton(parent, std::move(name), RectLayout::Centered(position, kMenuButtonSize),
                                 std::move(label));
}

// The canvas takes the screen's own resolution, so the buttons at the edges are placed from a corner.
Button& CornerButton(engine::Entity& parent, std::string name, engine::Vector2 corner, engine::Vector2 offset,
                     std::string label) {
    // Offsets point inward, so their signs depend on the corner: positive x from the left,
    // negative x from the right, negative y from the top. The free-ride dialog also passes the
    // middle of its bottom edge as the corner.
    return UiBuilder::MakeButton(parent, std::move(name), RectLayout::At(corner, offset, kSmallButtonSize),
                                 std::move(label));
}

}  // namespace

// The menu manager and the handler share one entity. They and the loader must exist before the
// helpers run, because the click bindings refer to them.
void MainMenuScene::Build(engine::Scene& scene) {
    MakeManagers(scene);

    engine::Entity& canvas = SceneUi::MakeCanvas(scene, "MainMenuCanvas");
    engine::Entity& menuEntity = scene.CreateEntity("MainMenu");
    MainmenuManager& menu = menuEntity.AddComponent<MainmenuManager>();
    MainmenuHandler& handler = menuEntity.AddComponent<MainmenuHandler>();
    menu.socialLinks = ServicesConfig::Current().socialLinks;
    menu.customStandard = engine::Shader::Find(engine::Shader::kStandard);
    menu.shaderVariants.Add({menu.customStandard, {}});
    // The same shader is listed twice, plain and with the emission keyword, because each set of
    // keywords is a variant of its own.
    menu.shaderVariants.Add({menu.customStandard, {"_EMISSION"}});

    LoadingScreen& loader = SceneUi::MakeLoadingScreen(scene);
    MakeBalances(canvas, menu);
    MakeMenuButtons(canvas, menu, handler, loader);
    MakePanels(canvas, menu, loader);
    // Comes after the buttons and dialogs so that the loading panel covers them. The toast and the
    // logo are added later still.
    SceneUi::MakeLoadingPanel(canvas, loader);
    MakeToastAndLogo(scene, canvas, menu);
}

void MainMenuScene::MakeManagers(engine::Scene& scene) {
    scene.CreateEntity("GeneralManager").AddComponent<GeneralManager>();
    scene.CreateEntity("Playgameservices").AddComponent<Playgameservices>();
    scene.CreateEntity("QualitySettingManager").AddComponent<QualitySettingManager>();
    engine::Entity& ads = scene.CreateEntity("AdManager");
    // The tag goes on before the component, so the entity already carries it when AdManager is
    // attached.
    ads.SetTag(std::string(AdManager::kTag));
    ads.AddComponent<AdManager>();
}

// Inside the bar, positions count from the middle of its left edge: rupee label 20 to 130, its
// value 130 to 350, gold label 370 to 480, its value 480 to 680, within a width of 700. Only the
// two value texts are handed to the menu manager.
void MainMenuScene::MakeBalances(engine::Entity& canvas, MainmenuManager& menu) {
    engine::Entity& bar = UiBuilder::MakePanel(
        canvas, "BalanceBar", RectLayout::At({1.0f, 1.0f}, {-20.0f, -20.0f}, {700.0f, 90.0f}));
    UiBuilder::MakeText(bar, "RupeeLabel", RectLayout::At({0.0f, 0.5f}, {20.0f, 0.0f}, {110.0f, 70.0f}), "Rs",
                        32);
    menu.rupeeTex =
        UiBuilder::MakeText(bar, "RupeeText", RectLayout::At({0.0f, 0.5f}, {130.0f, 0.0f}, {220.0f, 70.0f}),
                            "0", 36, engine::TextAnchor::MiddleLeft);
    UiBuilder::MakeText(bar, "GoldLabel", RectLayout::At({0.0f, 0.5f}, {370.0f, 0.0f}, {110.0f, 70.0f}),
                        "Gold", 32);
    menu.goldText =
        UiBuilder::MakeText(bar, "GoldText", RectLayout::At({0.0f, 0.5f}, {480.0f, 0.0f}, {200.0f, 70.0f}),
                            "0", 36, engine::TextAnchor::MiddleLeft);
}

void MainMenuScene::MakeMenuButtons(engine::Entity& canvas, MainmenuManager& menu, MainmenuHandler& handler,
                                    LoadingScreen& loader) {
    UiBuilder::MakeText(canvas, "Title", RectLayout::At({0.5f, 1.0f}, {0.0f, -120.0f}, {1000.0f, 120.0f}),
                        "SAFAR", 96);

    // A career drive and a free ride both pass through the garage before the drive, where the car is
    // chosen (and the free-ride-only cars are kept out of career missions); its continue leads on.
    SceneUi::OnClick(MenuButton(canvas, "CareerButton", {-kMenuColumnX, kUpperRowY}, "CAREER"), loader,
                     [](LoadingScreen& l) { l.LoadScene(BuildIndex::kGarage); });
    SceneUi::OnClick(MenuButton(canvas, "FreeRideButton", {kMenuColumnX, kUpperRowY}, "FREE RIDE"), menu,
                     [](MainmenuManager& m) { m.OpenFreeModePanel(); });
    // Names the same build index as the career button but calls another loader method. The method,
    // not the index, tells a plain garage visit from one that leads on to a drive.
    SceneUi::OnClick(MenuButton(canvas, "GarageButton", {-kMenuColumnX, kLowerRowY}, "GARAGE"), loader,
                     [](LoadingScreen& l) { l.LoadGarage(BuildIndex::kGarage); });
    SceneUi::OnClick(MenuButton(canvas, "RewardVideoButton", {kMenuColumnX, kLowerRowY}, "FREE GIFT"), menu,
                     [](MainmenuManager& m) { m.ShowAd(); });

    SceneUi::OnClick(CornerButton(canvas, "SettingsButton", {0.0f, 1.0f}, {30.0f, -30.0f}, "SETTINGS"), menu,
                     [](MainmenuManager& m) { m.OpenSettingPanel(); });
    SceneUi::OnClick(CornerButton(canvas, "LeaderboardButton", {0.0f, 1.0f}, {30.0f, -130.0f}, "LEADERBOARD"),
                     handler, [](MainmenuHandler& h) { h.ShowLeaderboard(); });
    SceneUi::OnClick(CornerButton(canvas, "ExitButton", {1.0f, 0.0f}, {-30.0f, kBottomRowY}, "EXIT"), handler,
                     [](MainmenuHandler& h) { h.ExitFromGame(); });

    // Each name serves as the button's label, as the start of its entity name and as the key given
    // to OpenLink, so a new spelling changes all three. The click handlers keep the bare pointer,
    // which stays valid because string literals last as long as the program.
    const char* const socialNames[] = {"Instagram", "Facebook", "Youtube"};
    float x = 30.0f;
    for (const char* name : socialNames) {
        SceneUi::OnClick(
            CornerButton(canvas, std::string(name) + "Button", {0.0f, 0.0f}, {x, kBottomRowY}, name), menu,
            [name](MainmenuManager& m) { m.OpenLink(name); });
        // A button's width plus a gap of 20 puts the three at x = 30, 270 and 510.
        x += kSmallButtonSize.x + 20.0f;
    }
}

void MainMenuScene::MakePanels(engine::Entity& canvas, MainmenuManager& menu, LoadingScreen& loader) {
    // The garage uses the same settings panel, so each screen binds the close button to its own
    // manager.
    SettingsPanel settings = BuildSettingsPanel(canvas, {});
    SceneUi::OnClick(settings.closeButton, menu, [](MainmenuManager& m) { m.CloseSettingPanel(); });
    menu.settingPanel = &settings.panel;

    engine::Entity& freeRide =
        UiBuilder::MakeDialog(canvas, "FreeModePanel", RectLayout::Centered({0.0f, 0.0f}, {900.0f, 480.0f}));
    UiBuilder::MakeText(freeRide, "Title", RectLayout::At({0.5f, 1.0f}, {0.0f, -40.0f}, {800.0f, 90.0f}),
                        "CHOOSE A MAP", 56);
    // Each map by way of the garage, to choose the car, or straight there in the car chosen last.
    SceneUi::OnClick(MenuButton(freeRide, "PlainsButton", {-kMenuColumnX, kFreeRideMapY}, "PLAINS"), loader,
                     [](LoadingScreen& l) {
                         // The map is given to the loader before the garage is opened, since the
                         // garage's continue button names no map and relies on the loader to know
                         // the chosen one.
                         l.GetFreeRideNo(BuildIndex::kFreeRidePlains);
                         l.FreeRideGarage(BuildIndex::kGarage);
                     });
    SceneUi::OnClick(MenuButton(freeRide, "CoastButton", {kMenuColumnX, kFreeRideMapY}, "COAST"), loader,
                     [](LoadingScreen& l) {
                         l.GetFreeRideNo(BuildIndex::kFreeRideCoast);
                         l.FreeRideGarage(BuildIndex::kGarage);
                     });
    // These two pass the map's own index to LoadFreeMode, so no garage index is involved.
    SceneUi::OnClick(
        UiBuilder::MakeButton(freeRide, "PlainsNowButton",
                              RectLayout::Centered({-kMenuColumnX, kDriveNowY}, kDriveNowSize), "DRIVE NOW"),
        loader, [](LoadingScreen& l) { l.LoadFreeMode(BuildIndex::kFreeRidePlains); });
    SceneUi::OnClick(
        UiBuilder::MakeButton(freeRide, "CoastNowButton",
                              RectLayout::Centered({kMenuColumnX, kDriveNowY}, kDriveNowSize), "DRIVE NOW"),
        loader, [](LoadingScreen& l) { l.LoadFreeMode(BuildIndex::kFreeRideCoast); });
    SceneUi::OnClick(CornerButton(freeRide, "CloseFreeModeButton", {0.5f, 0.0f}, {0.0f, 30.0f}, "CLOSE"),
                     menu, [](MainmenuManager& m) { m.CloseFreeModePanel(); });
    menu.freeModePanel = freeRide;
    // Hidden only once it is filled and handed over; the menu manager opens it later through the
    // field set above.
    freeRide.SetActive(false);
}

void MainMenuScene::MakeToastAndLogo(engine::Scene& scene, engine::Entity& canvas, MainmenuManager& menu) {
    engine::Text& message =
        UiBuilder::MakeToast(canvas, RectLayout::At({0.5f, 0.0f}, {0.0f, 200.0f}, {900.0f, 120.0f}));
    menu.toastMessageText = &message;
    // MakeToast returns the inner text, while the box to show or hide is its parent. The manager
    // needs both, and this line depends on that nesting.
    menu.toast = message.GetEntity().Parent();

    engine::Image& logo =
        UiBuilder::MakeImage(canvas, "Logo", RectLayout::Stretch(), engine::Sprite("logo/safar"));
    logo.GetEntity().SetActive(false);
    // The loader sits on an entity of its own, so it does not share the logo's inactive state. The
    // logo stretches over the whole canvas and, made last, lies on top when shown.
    scene.CreateEntity("LogoLoader").AddComponent<LogoLoader>().logo = &logo.GetEntity();
}

}  // namespace game
