// Every screen of the game, as built and with each of its dialogs open, on the three screen sizes the
// layouts are made for: the canvas takes the screen's own resolution, so each size lays the anchored
// controls out afresh. The rules are those of ScreenLayoutCheck.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/DialogBackdrop.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/TollBoothManager.h"
#include "game/profile/DataManager.h"
#include "packages/ads/BannerPlacement.h"
#include "packages/ads/Sdk.h"
#include "packages/vehicle/OnScreenControls.h"
#include "packages/vehicle/VehicleSpawner.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"
#include "tests/scenario/layout/ScreenLayoutCheck.h"
#include "tests/unit/app/desktop/ImGuiTestFrame.h"

namespace {

using game::BuildIndex;
using safar::testing::DrivingScenarioContext;
using Steps = std::function<void(DrivingScenarioContext&)>;

struct Screen {
    int width;
    int height;
};

struct LayoutState {
    const char* name;
    Steps show;                                          // brings the game to the screen
    Steps open = {};                                     // then opens a dialog over it, if any
    int scheme = vehicle::VehicleSpawner::kSchemeWheel;  // of the on-screen driving controls
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}
void PrintTo(const LayoutState& s, std::ostream* os) {
    *os << s.name;
}

void MainMenu(DrivingScenarioContext& ctx) {
    ctx.Start();
    ctx.Seconds(2.2);  // the splash logo covers the menu until then
    // The menu shows the banner; the layout has to leave its strip free.
    ASSERT_TRUE(ctx.RunUntil([] { return !ads::Sdk::VisibleBanners().empty(); }));
}
// From a button to the scene it loads, as the player clicks it.
void Through(DrivingScenarioContext& ctx, const char* button, int scene) {
    ctx.Press(button);
    ASSERT_TRUE(ctx.WaitForScene(scene));
    ctx.Frames(2);
}
void Garage(DrivingScenarioContext& ctx) {
    MainMenu(ctx);
    Through(ctx, "GarageButton", BuildIndex::kGarage);
}
// The garage a career drive passes through: it offers the way on to the mission menu.
void GarageBeforeDrive(DrivingScenarioContext& ctx) {
    MainMenu(ctx);
    Through(ctx, "CareerButton", BuildIndex::kGarage);
    ASSERT_TRUE(ctx.IsShown("ContinueButton"));
}
void MissionMenu(DrivingScenarioContext& ctx) {
    GarageBeforeDrive(ctx);
    if (!::testing::Test::HasFatalFailure()) Through(ctx, "ContinueButton", BuildIndex::kMissionMenu);
}
void Plains(DrivingScenarioContext& ctx) {
    ctx.StartCareer(0);
}
void Coast(DrivingScenarioContext& ctx) {
    ctx.StartCareer(8);
    ctx.EnterSecondMapAsTheGateDoes();
}
Steps FreeRide(int scene) {
    return [scene](DrivingScenarioContext& ctx) { ctx.StartFreeRide(scene); };
}
Steps Press(const char* name) {
    return [name](DrivingScenarioContext& ctx) { ctx.Press(name); };
}
Steps Then(Steps first, Steps second) {
    return [first, second](DrivingScenarioContext& ctx) {
        first(ctx);
        if (!::testing::Test::HasFatalFailure()) second(ctx);
    };
}
void OpenWinPanel(DrivingScenarioContext&) {
    game::GameSceneUI::Instance->EnableWinpanel(1500, true);
}
void OpenRefuelMenu(DrivingScenarioContext&) {
    game::GameSceneUI::Instance->OpenRefuelMenu();
}
void OpenLaserShow(DrivingScenarioContext&) {
    game::GameSceneUI::Instance->EnableLaserShowPanel(true);
}
void OpenToll(DrivingScenarioContext& ctx) {
    game::TollBoothManager* booth = ctx.Find<game::TollBoothManager>();
    ASSERT_NE(booth, nullptr);
    booth->OpenTollPanel();
}

using vehicle::VehicleSpawner;

const LayoutState kStates[] = {
    {"MainMenu", MainMenu},
    {"MainMenuSettings", MainMenu, Press("SettingsButton")},
    {"MainMenuFreeRide", MainMenu, Press("FreeRideButton")},
    {"Garage", Garage},
    {"GarageSettings", Garage, Press("SettingsButton")},
    {"GarageUpgrade", Garage, Press("UpgradeButton")},
    // Car 1 is not owned: its price and buy button show, and the buy panel opens from them.
    {"GarageCarBuy", Then(Garage, Press("NextCarButton")), Press("BuyButton")},
    {"GarageBeforeDrive", GarageBeforeDrive},
    {"MissionMenu", MissionMenu},
    {"MissionMenuSettings", MissionMenu, Press("SettingsButton")},
    {"PlainsButtons", Plains, {}, VehicleSpawner::kSchemeButtons},
    {"PlainsTilt", Plains, {}, VehicleSpawner::kSchemeTilt},
    {"PlainsWheel", Plains, {}, VehicleSpawner::kSchemeWheel},
    {"PlainsKeyboard", Plains, {}, VehicleSpawner::kSchemeNone},
    {"PlainsPause", Plains, Press("PauseButton")},
    {"PlainsSettings", Plains, Press("SettingsButton")},
    {"PlainsWin", Plains, OpenWinPanel},
    {"PlainsRefuel", Plains, OpenRefuelMenu},
    {"PlainsToll", Plains, OpenToll},
    {"Coast", Coast},
    {"CoastLaserShow", Coast, OpenLaserShow},
    {"FreeRidePlains", FreeRide(BuildIndex::kFreeRidePlains), {}, VehicleSpawner::kSchemeButtons},
    {"FreeRideCoast", FreeRide(BuildIndex::kFreeRideCoast)},
};

// 1152 x 648: the default window on a 720-pixel-high display, where the canvas shrinks.
const Screen kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {1152, 648}};

// The elements straight under the scene's canvases that are shown now.
std::vector<const engine::Entity*> ShownOnCanvases(const engine::UiSystem& ui) {
    std::vector<const engine::Entity*> shown;
    for (const engine::Canvas* canvas : ui.CanvasesInDrawOrder()) {
        for (const engine::Transform* child : canvas->GetEntity().GetTransform().Children()) {
            if (child->GetEntity().ActiveSelf()) shown.push_back(&child->GetEntity());
        }
    }
    return shown;
}

class ScreenLayout
    : public ::testing::TestWithParam<std::tuple<LayoutState, Screen, safar::testing::ScenarioClock>> {
protected:
    ~ScreenLayout() override { engine::Device::Reset(); }

    DrivingScenarioContext ctx{std::get<2>(GetParam())};
    desktop_testing::ImGuiTestFrame frame;  // the fonts texts are measured in
};

TEST_P(ScreenLayout, ControlsAndTextsFitTheScreenWithoutCoveringEachOther) {
    const auto& [state, screen, clock] = GetParam();
    engine::Device::SetScreenSize(screen.width, screen.height);
    // The gear-shift buttons show on the drives: the fullest set of driving controls.
    game::DataManager::SetGear(1);
    state.show(ctx);
    ASSERT_FALSE(HasFatalFailure());
    if (auto controls = vehicle::OnScreenControls::Active()) {
        controls->SetScheme(state.scheme);
        ctx.Frames(1);
        if (state.scheme != VehicleSpawner::kSchemeNone) {
            ASSERT_TRUE(ctx.IsShown("GearShift"));
        }
        // The horn and the view switch in every scheme, laid out with the rest.
        ASSERT_TRUE(ctx.IsShown("HornButton"));
        ASSERT_TRUE(ctx.IsShown("ViewButton"));
    }
    const engine::UiSystem& ui = ctx.Scene().System<engine::UiSystem>();
    std::vector<const engine::Entity*> dialogs;
    if (state.open) {
        const std::vector<const engine::Entity*> before = ShownOnCanvases(ui);
        state.open(ctx);
        ctx.Frames(1);
        for (const engine::Entity* shown : ShownOnCanvases(ui)) {
            if (std::find(before.begin(), before.end(), shown) == before.end()) dialogs.push_back(shown);
        }
        ASSERT_FALSE(dialogs.empty()) << "no dialog opened";
    }

    const engine::Vector2 size{float(screen.width), float(screen.height)};
    safar::testing::ScreenLayoutCheck check{ui, frame.fonts, {0.0f, 0.0f, size.x, size.y}, {}, dialogs};
    for (const ads::BannerInfo& banner : ads::Sdk::VisibleBanners())
        check.banners.push_back(ads::BannerScreenRect(banner, size));
    std::string report;
    for (const std::string& fault : check.Faults()) report += "\n  " + fault;
    EXPECT_TRUE(report.empty()) << report;
}

std::string CaseName(
    const ::testing::TestParamInfo<std::tuple<LayoutState, Screen, safar::testing::ScenarioClock>>& info) {
    const auto& [state, screen, clock] = info.param;
    return std::string(state.name) + "_" + std::to_string(screen.width) + "x" +
           std::to_string(screen.height) + "_" + clock.Name();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Combine(::testing::ValuesIn(kStates), ::testing::ValuesIn(kScreens),
                                            safar::testing::BothClocks()),
                         CaseName);

// A dialog opened over a screen is opaque and the screen behind it is dimmed: no text of the screen
// reads through it. Its backdrop is drawn after the whole screen and just before the dialog.
class OpenDialogLook : public ::testing::TestWithParam<std::tuple<LayoutState, safar::testing::ScenarioClock>> {
protected:
    ~OpenDialogLook() override { engine::Device::Reset(); }

    DrivingScenarioContext ctx{std::get<1>(GetParam())};
};

bool IsWithin(const engine::Entity* element, const engine::Entity* ancestor) {
    for (; element; element = element->Parent())
        if (element == ancestor) return true;
    return false;
}

TEST_P(OpenDialogLook, IsOpaqueOverTheDimmedScreen) {
    const LayoutState& state = std::get<0>(GetParam());
    engine::Device::SetScreenSize(1280, 720);
    state.show(ctx);
    ASSERT_FALSE(HasFatalFailure());
    const engine::UiSystem& ui = ctx.Scene().System<engine::UiSystem>();
    const std::vector<const engine::Entity*> before = ShownOnCanvases(ui);
    state.open(ctx);
    ctx.Frames(1);
    std::vector<const engine::Entity*> dialogs;
    for (const engine::Entity* shown : ShownOnCanvases(ui)) {
        if (std::find(before.begin(), before.end(), shown) == before.end() && shown->GetComponent<engine::Dialog>())
            dialogs.push_back(shown);
    }
    if (dialogs.empty()) GTEST_SKIP() << "the panel opened is no dialog";

    std::vector<engine::UiDrawItem> items;
    ui.CollectDrawList(items);
    for (const engine::Entity* dialog : dialogs) {
        SCOPED_TRACE(dialog->Name());
        EXPECT_EQ(dialog->GetComponent<engine::Image>()->color.a, 1.0f) << "see-through";
        std::size_t backdrop = items.size(), first = items.size();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!IsWithin(items[i].entity, dialog)) continue;
            if (items[i].entity->GetComponent<engine::DialogBackdrop>()) {
                backdrop = i;
            } else if (first == items.size()) {
                first = i;
            }
        }
        ASSERT_LT(backdrop, items.size()) << "no dimmed screen behind it";
        EXPECT_EQ(items[backdrop].clip, (engine::UiRect{0.0f, 0.0f, 1280.0f, 720.0f}));
        EXPECT_TRUE(items[backdrop].rect.Contains({0.0f, 0.0f}) && items[backdrop].rect.Contains({1280.0f, 720.0f}));
        EXPECT_GT(items[backdrop].graphic->color.a, 0.3f);
        EXPECT_EQ(backdrop + 1, first) << "the backdrop is not just under its dialog";
        for (std::size_t i = 0; i < backdrop; ++i) {
            EXPECT_EQ(items[i].layer, 0u) << items[i].entity->Name() << " is drawn between the screen and it";
        }
    }
}

std::vector<LayoutState> StatesWithADialog() {
    std::vector<LayoutState> states;
    for (const LayoutState& state : kStates)
        if (state.open) states.push_back(state);
    return states;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OpenDialogLook,
                         ::testing::Combine(::testing::ValuesIn(StatesWithADialog()), safar::testing::BothClocks()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).Name();
                         });

}  // namespace
