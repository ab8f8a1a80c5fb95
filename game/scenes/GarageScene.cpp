#include "game/scenes/GarageScene.h"

#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "game/flow/LoadingScreen.h"
#include "game/garage/CarSelection.h"
#include "game/garage/CarUpgrade.h"
#include "game/garage/GarageUIManager.h"
#include "game/garage/MoneyMode.h"
#include "game/garage/Turntable.h"
#include "game/presentation/AmbientMotion.h"
#include "game/presentation/OrbitView.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/SceneUi.h"
#include "game/settings/SettingsPanel.h"
#include "packages/vehicle/CarCatalogue.h"
#include "packages/vehicle/VehicleController.h"

namespace game {
namespace {

using engine::Button;
using engine::Entity;
using engine::RectLayout;
using engine::Text;
using engine::UiBuilder;
using engine::Vector2;
using engine::Vector3;

// Scene layout: the turntable and the camera that looks at it (metres), and the screen (canvas units).
constexpr Vector3 kTurntableTop{0.0f, 0.15f, 0.0f};
constexpr float kTurntableRadius = 3.4f;
constexpr float kTurntableDegreesPerSecond = 12.0f;
constexpr Vector3 kCameraPosition{-4.6f, 2.1f, -6.2f};
constexpr Vector3 kCameraTarget{0.0f, 0.8f, 0.0f};
constexpr float kOrbitLowestPitch = 2.0f;    // degrees: just above the turntable's floor
constexpr float kOrbitHighestPitch = 60.0f;  // degrees
constexpr Vector2 kButtonSize{300.0f, 90.0f};
constexpr Vector2 kSmallButtonSize{220.0f, 80.0f};
constexpr Vector2 kBrowseButtonSize{120.0f, 120.0f};
constexpr float kBrowseButtonY = 40.0f;  // above the screen's middle
// Slider ranges: the highest stored values (every step bought on the fastest car) fill the bar.
constexpr float kSpeedSliderMaximum = 260.0f;  // km/h
constexpr float kFuelSliderMaximum = 145.0f;   // litres
constexpr float kNitroSliderMaximum = 200.0f;

// The position is the offset of the button's centre from the parent's centre, so negative x is
// left and negative y is down.
Button& MakeButton(Entity& parent, std::string name, Vector2 position, std::string label,
                   Vector2 size = kButtonSize) {
    return UiBuilder::MakeButton(parent, std::move(name), RectLayout::Centered(position, size),
                                 std::move(label));
}

// Anchored to a corner or an edge of the screen: the interface takes the screen's own resolution,
// so what sits at the edges must stay there on every screen.
Button& MakeEdgeButton(Entity& parent, std::string name, Vector2 anchor, Vector2 offset, std::string label,
                       Vector2 size = kSmallButtonSize) {
    return UiBuilder::MakeButton(parent, std::move(name), RectLayout::At(anchor, offset, size),
                                 std::move(label));
}

Text& MakeLabel(Entity& parent, std::string name, Vector2 position, Vector2 size, std::string text,
                int fontSize) {
    return UiBuilder::MakeText(parent, std::move(name), RectLayout::Centered(position, size), std::move(text),
                               fontSize);
}

// A purchase button with its price written on it and, under the price, its currency.
Button& MakePriceButton(Entity& parent, std::string name, Vector2 position, Vector2 size,
                        std::string priceName, Text*& price, std::string currency) {
    constexpr float kCurrencyHeight = 24.0f;
    Button& button = MakeButton(parent, name, position, "", size);
    price = &UiBuilder::MakeText(button.GetEntity(), std::move(priceName),
                                 RectLayout::Stretch(0.0f, kCurrencyHeight, 0.0f, 0.0f), "0", 34);
    price->color = {0.05f, 0.05f, 0.05f, 1.0f};
    Text& unit =
        UiBuilder::MakeText(button.GetEntity(), name + "Currency",
                            RectLayout::At({0.5f, 0.0f}, {0.0f, 4.0f}, {size.x - 8.0f, kCurrencyHeight}),
                            std::move(currency), 18);
    unit.color = {0.25f, 0.25f, 0.25f, 1.0f};
    return button;
}

constexpr const char* kRupeeUnit = "Rs";
constexpr const char* kGoldUnit = "gold";
constexpr const char* kLevelsOf = "/ 4";  // an upgrade level runs 0 to 4

struct UpgradeRow {
    const char* kind;   // names the row's elements: "Speed", "Fuel", "Nitro"
    const char* label;  // what the player reads
    const char* unit;   // of the value (the nitro bottle's amount has none)
    float maximum;
    void (CarUpgrade::*buyStep)(std::string_view);
    engine::Ref<engine::Slider> GarageUIManager::*slider;
    engine::Ref<Text> GarageUIManager::*value;
    std::vector<engine::Ref<Text>> GarageUIManager::*levels;
    std::vector<engine::Ref<Button>> GarageUIManager::*buttons;
    engine::Ref<Text> GarageUIManager::*priceRupees;
    engine::Ref<Text> GarageUIManager::*priceGold;
};

const UpgradeRow kUpgradeRows[] = {
    {"Speed", "TOP SPEED", "km/h", kSpeedSliderMaximum, &CarUpgrade::UpgradeSpeed, &GarageUIManager::speed,
     &GarageUIManager::speedText, &GarageUIManager::speedUpradeCounter, &GarageUIManager::speedButton,
     &GarageUIManager::speedPriceRupees, &GarageUIManager::speedPriceGold},
    {"Fuel", "FUEL TANK", "litres", kFuelSliderMaximum, &CarUpgrade::UpgradeFuel, &GarageUIManager::fuel,
     &GarageUIManager::fuelText, &GarageUIManager::fuelUpradeCounter, &GarageUIManager::fuelButton,
     &GarageUIManager::FuelPriceRupees, &GarageUIManager::FuelPriceGold},
    {"Nitro", "NITRO", "", kNitroSliderMaximum, &CarUpgrade::UpgradeNitro, &GarageUIManager::nitro,
     &GarageUIManager::nitroText, &GarageUIManager::nitroUpradeCounter, &GarageUIManager::nitroButton,
     &GarageUIManager::NitroPriceRupees, &GarageUIManager::NitroPriceGold},
};

}  // namespace

float GarageScene::Prepare() {
    if (prepared) return 1.0f;
    prepared = true;
    std::string error;
    prices = LoadGarageContent((contentDir / "garage.json").string(), error);
    if (!prices) engine::Log::Error("garage: " + error);
    error.clear();
    if (auto catalogue = vehicle::CarCatalogue::Load((contentDir / "cars.json").string(), error)) {
        cars = catalogue->Templates();
    } else {
        engine::Log::Error("garage: " + error);
    }
    return 1.0f;
}

void GarageScene::Build(engine::Scene& scene) {
    Prepare();  // a switch without preparation (Load) reads the content here
    Entity& garageEntity = scene.CreateEntity("Garage");
    // The catalogue's first frame resets the selection to car 0 before the upgrade shop's first frame
    // reads it, so every display of the opened garage shows car 0.
    GarageUIManager& ui = garageEntity.AddComponent<GarageUIManager>();
    CarSelection& selection = garageEntity.AddComponent<CarSelection>();
    CarUpgrade& upgrade = garageEntity.AddComponent<CarUpgrade>();
    ui.carUpgrade = &upgrade;
    // The selection and the shop get their own copies of the prices, so they do not depend on this
    // builder after the build.
    if (prices) {
        selection.carPriceInRupees = prices->carPriceInRupees;
        selection.carPriceInGold = prices->carPriceInGold;
        upgrade.CP = prices->CP;
    }
    MakeTurntable(scene, selection);

    Entity& canvas = SceneUi::MakeCanvas(scene, "GarageCanvas");
    LoadingScreen& loader = SceneUi::MakeLoadingScreen(scene);
    // Bundles references to the four components, so that each helper below can bind to whichever
    // it needs. The components belong to the scene; g itself lives only during the build.
    const Garage g{ui, selection, upgrade, loader};
    MakeTopBar(canvas, g);
    // The catalogue controls come before the two panels, so an open panel lies over them. This
    // order also fixes the order of the CarNames and price text lists, which the helpers fill by
    // appending.
    MakeCatalogueControls(canvas, g);
    MakeCarBuyPanel(canvas, g);
    MakeUpgradePanel(canvas, g);
    MakeSettingsAndToast(canvas, g);
    SceneUi::MakeLoadingPanel(canvas, loader);
}

void GarageScene::MakeTurntable(engine::Scene& scene, CarSelection& selection) const {
    const auto shader = engine::Shader::Find(engine::Shader::kStandard);
    Entity& table = scene.CreateEntity("Turntable");
    auto floor = std::make_shared<engine::Material>(shader, "Turntable");
    floor->SetColor({0.22f, 0.22f, 0.25f, 1.0f});
    table.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MakeCylinder(kTurntableRadius, 2.0f * kTurntableTop.y, 48)),
        floor);

    Entity& camera = scene.CreateEntity("GarageCamera");
    camera.GetTransform().SetPositionAndRotation(kCameraPosition,
                                                 engine::LookRotation(kCameraTarget - kCameraPosition));
    camera.AddComponent<engine::Camera>();
    // The player looks round the car on show by dragging (or with the controller's right stick):
    // never under the floor, never straight down on the roof.
    Entity& showPoint = scene.CreateEntity("ShowPoint");
    showPoint.GetTransform().SetPosition(kCameraTarget);
    OrbitView& orbit = camera.AddComponent<OrbitView>();
    orbit.target = &showPoint;
    orbit.distance = glm::distance(kCameraPosition, kCameraTarget);
    orbit.yMinLimit = kOrbitLowestPitch;
    orbit.yMaxLimit = kOrbitHighestPitch;
    Entity& light = scene.CreateEntity("GarageLight");
    light.GetTransform().SetRotation(engine::Euler(50.0f, 30.0f, 0.0f));
    light.AddComponent<engine::Light>(engine::LightType::Directional);

    // The turntable turns while the player is in the garage and rests when it is left alone, or while
    // the player turns the camera round the car (a car that turns under a look of one's own choosing
    // slips away from it).
    AmbientMotion& motion = table.AddComponent<AmbientMotion>();
    motion.heldBy = &orbit;

    // The cars are show models here: held still on the turntable, not driven.
    for (std::size_t id = 0; id < cars.size(); ++id) {
        Entity& car =
            engine::Spawn(scene, cars[id], kTurntableTop, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        if (auto* body = car.GetComponent<engine::RigidBody>()) body->SetKinematic(true);
        if (auto* controller = car.GetComponent<vehicle::VehicleController>()) controller->SetEnabled(false);
        Turntable& turntable = car.AddComponent<Turntable>();
        turntable.degreesPerSecond = kTurntableDegreesPerSecond;
        turntable.motion = &motion;
        car.SetActive(id == 0);
        selection.cars.emplace_back(&car);
    }
}

void GarageScene::MakeTopBar(Entity& canvas, const Garage& g) {
    SceneUi::OnClick(MakeEdgeButton(canvas, "HomeButton", {0.0f, 1.0f}, {20.0f, -20.0f}, "HOME"), g.ui,
                     [loader = engine::Ref<LoadingScreen>(&g.loader)](GarageUIManager& ui) {
                         // The controller's own step for leaving comes before the scene switch.
                         // The loader is held by a Ref and checked at the click, so if it is gone
                         // the button does not switch scenes.
                         ui.GoingToHomeScene();
                         if (loader) loader->LoadScene(BuildIndex::kMainMenu);
                     });
    // Starts 20 pixels after the home button, which covers 20 to 240, and ends at 480. On a
    // 1024-pixel-wide screen the balance bar begins at 1024 - 20 - 480 = 524, which leaves 44
    // pixels free.
    SceneUi::OnClick(MakeEdgeButton(canvas, "SettingsButton", {0.0f, 1.0f}, {260.0f, -20.0f}, "SETTINGS"),
                     g.ui, [](GarageUIManager& ui) { ui.OpenSettingPanel(); });
    SceneUi::OnClick(MakeEdgeButton(canvas, "ExitButton", {0.0f, 0.0f}, {20.0f, 20.0f}, "EXIT"), g.ui,
                     [](GarageUIManager& ui) { ui.ExitGame(); });
    // Sits just under the balance bar, which covers 20 to 100 pixels from the top; this button
    // begins at 120.
    SceneUi::OnClick(
        MakeEdgeButton(canvas, "RewardVideoButton", {1.0f, 1.0f}, {-20.0f, -120.0f}, "FREE GIFT"), g.ui,
        [](GarageUIManager& ui) { ui.ShowAd(); });

    // Narrow enough to leave the home and settings buttons free on a 1024-pixel-wide screen.
    Entity& bar = UiBuilder::MakePanel(canvas, "BalanceBar",
                                       RectLayout::At({1.0f, 1.0f}, {-20.0f, -20.0f}, {480.0f, 80.0f}));
    UiBuilder::MakeText(bar, "RupeeLabel", RectLayout::At({0.0f, 0.5f}, {10.0f, 0.0f}, {70.0f, 60.0f}), "Rs",
                        30);
    // The labels beside the amounts are fixed text; only the two amounts are handed to the
    // controller.
    g.ui.Rupees =
        &UiBuilder::MakeText(bar, "RupeeText", RectLayout::At({0.0f, 0.5f}, {80.0f, 0.0f}, {160.0f, 60.0f}),
                             "0", 34, engine::TextAnchor::MiddleLeft);
    UiBuilder::MakeText(bar, "GoldLabel", RectLayout::At({0.0f, 0.5f}, {240.0f, 0.0f}, {90.0f, 60.0f}),
                        "Gold", 30);
    g.ui.GoldText =
        &UiBuilder::MakeText(bar, "GoldText", RectLayout::At({0.0f, 0.5f}, {330.0f, 0.0f}, {140.0f, 60.0f}),
                             "0", 34, engine::TextAnchor::MiddleLeft);
}

void GarageScene::MakeCatalogueControls(Entity& canvas, const Garage& g) {
    g.ui.CarNames.emplace_back(&UiBuilder::MakeText(
        canvas, "CarName", RectLayout::At({0.5f, 1.0f}, {0.0f, -110.0f}, {600.0f, 80.0f}), "CAR 1", 60));
    g.selection.carType = &UiBuilder::MakeText(
        canvas, "CarType", RectLayout::At({0.5f, 1.0f}, {0.0f, -190.0f}, {1100.0f, 50.0f}), "", 32);
    // A little above the middle, clear of the level summary in the bottom-left corner.
    SceneUi::OnClick(MakeEdgeButton(canvas, "PreviousCarButton", {0.0f, 0.5f}, {20.0f, kBrowseButtonY}, "<",
                                    kBrowseButtonSize),
                     g.selection, [](CarSelection& s) { s.SelectPreviousCar(); });
    SceneUi::OnClick(MakeEdgeButton(canvas, "NextCarButton", {1.0f, 0.5f}, {-20.0f, kBrowseButtonY}, ">",
                                    kBrowseButtonSize),
                     g.selection, [](CarSelection& s) { s.SelectNextCar(); });

    // The levels bought for the shown car, the second place they are shown.
    Entity& stats = UiBuilder::MakePanel(canvas, "LevelSummary",
                                         RectLayout::At({0.0f, 0.0f}, {20.0f, 120.0f}, {280.0f, 214.0f}));
    MakeLabel(stats, "LevelSummaryHeading", {0.0f, 84.0f}, {260.0f, 34.0f}, "UPGRADE LEVELS", 20);
    float y = 42.0f;
    for (const UpgradeRow& row : kUpgradeRows) {
        MakeLabel(stats, std::string(row.kind) + "SummaryLabel", {-50.0f, y}, {170.0f, 50.0f}, row.label, 24);
        (g.ui.*row.levels).resize(2);
        (g.ui.*row.levels)[1] =
            &MakeLabel(stats, std::string(row.kind) + "LevelText1", {62.0f, y}, {44.0f, 50.0f}, "0", 30);
        MakeLabel(stats, std::string(row.kind) + "LevelOf1", {106.0f, y}, {44.0f, 50.0f}, kLevelsOf, 22);
        y -= 56.0f;
    }

    // Shown for a car not owned: its price, and the way to the car-buy panel.
    Entity& buy = UiBuilder::MakeGroup(canvas, "BuyControl",
                                       RectLayout::At({0.5f, 0.0f}, {0.0f, 20.0f}, {640.0f, 170.0f}));
    // Each price after its currency, the row kept clear of the level summary on a 1024 px screen.
    MakeLabel(buy, "CarPriceRupeesCurrency", {-185.0f, 55.0f}, {50.0f, 55.0f}, kRupeeUnit, 26);
    g.ui.carPriceTextRupees.emplace_back(
        &MakeLabel(buy, "CarPriceRupees", {-85.0f, 55.0f}, {150.0f, 55.0f}, "0", 38));
    MakeLabel(buy, "CarPriceGoldCurrency", {40.0f, 55.0f}, {80.0f, 55.0f}, "Gold", 26);
    g.ui.carPriceTextGold.emplace_back(
        &MakeLabel(buy, "CarPriceGold", {160.0f, 55.0f}, {160.0f, 55.0f}, "0", 38));
    Button& buyButton = MakeButton(buy, "BuyButton", {0.0f, -35.0f}, "BUY");
    SceneUi::OnClick(buyButton, g.ui, [](GarageUIManager& ui) { ui.OpenCarBuyPanel(); });
    g.selection.buy = &buy;
    g.selection.buyButton = &buyButton;

    Button& upgrade =
        MakeEdgeButton(canvas, "UpgradeButton", {0.5f, 0.0f}, {0.0f, 20.0f}, "UPGRADE", kButtonSize);
    SceneUi::OnClick(upgrade, g.ui, [](GarageUIManager& ui) { ui.OpenUpgradePanel(); });
    g.selection.upgarde = &upgrade.GetEntity();

    // Before a drive: on to the mission menu, or in free ride to the chosen map (the loader's rule).
    Button& next =
        MakeEdgeButton(canvas, "ContinueButton", {1.0f, 0.0f}, {-20.0f, 20.0f}, "CONTINUE", kButtonSize);
    SceneUi::OnClick(next, g.loader, [](LoadingScreen& l) { l.LoadScene(BuildIndex::kMissionMenu); });
    g.selection.next = &next.GetEntity();
    next.GetEntity().SetActive(false);  // only the garage before a drive shows it, for an owned car
}

void GarageScene::MakeCarBuyPanel(Entity& canvas, const Garage& g) {
    Entity& panel =
        UiBuilder::MakeDialog(canvas, "CarBuyPanel", RectLayout::Centered({0.0f, 0.0f}, {1000.0f, 560.0f}));
    g.ui.CarNames.emplace_back(&MakeLabel(panel, "CarNameBuy", {0.0f, 210.0f}, {600.0f, 80.0f}, "CAR 1", 52));
    Text* rupees = nullptr;
    Text* gold = nullptr;
    Button& rupeeBuy = MakePriceButton(panel, "RupeeCarBuy", {-280.0f, 20.0f}, {360.0f, 110.0f},
                                       "CarPriceRupeesBuy", rupees, kRupeeUnit);
    Button& goldBuy = MakePriceButton(panel, "GoldCarBuy", {280.0f, 20.0f}, {360.0f, 110.0f},
                                      "CarPriceGoldBuy", gold, kGoldUnit);
    g.ui.carPriceTextRupees.emplace_back(rupees);
    g.ui.carPriceTextGold.emplace_back(gold);
    g.ui.rupeeCarBuy = &rupeeBuy.GetEntity();
    g.ui.goldCarBuy = &goldBuy.GetEntity();
    g.ui.carPurchaseInfoText =
        &MakeLabel(panel, "PurchaseInfoText", {0.0f, 20.0f}, {420.0f, 80.0f}, "OR", 21);
    MakeLabel(panel, "RupeeCurrency", {-280.0f, -70.0f}, {360.0f, 50.0f}, "RUPEES", 26);
    MakeLabel(panel, "GoldCurrency", {280.0f, -70.0f}, {360.0f, 50.0f}, "GOLD", 26);
    SceneUi::OnClick(rupeeBuy, g.selection, [](CarSelection& s) { s.BuyCar(MoneyMode::kRupees); });
    SceneUi::OnClick(goldBuy, g.selection, [](CarSelection& s) { s.BuyCar(MoneyMode::kGold); });
    SceneUi::OnClick(MakeButton(panel, "CloseCarBuyButton", {0.0f, -200.0f}, "CLOSE", kSmallButtonSize), g.ui,
                     [](GarageUIManager& ui) { ui.CloseCarBuyPanel(); });
    g.ui.carBuyPanel = &panel;
    panel.SetActive(false);
}

void GarageScene::MakeUpgradePanel(Entity& canvas, const Garage& g) {
    Entity& panel =
        UiBuilder::MakePanel(canvas, "UpgradePanel", RectLayout::Centered({0.0f, 0.0f}, {1000.0f, 560.0f}));
    g.ui.CarNames.emplace_back(
        &MakeLabel(panel, "CarNameUpgrade", {0.0f, 235.0f}, {600.0f, 70.0f}, "CAR 1", 48));
    float y = 115.0f;
    for (const UpgradeRow& row : kUpgradeRows) {
        const std::string kind = row.kind;
        MakeLabel(panel, kind + "Label", {-400.0f, y}, {170.0f, 60.0f}, row.label, 26);
        engine::Slider& slider =
            UiBuilder::MakeSlider(panel, kind + "Slider", RectLayout::Centered({-220.0f, y}, {200.0f, 30.0f}),
                                  0.0f, row.maximum, 0.0f);
        slider.SetInteractable(false);  // shows the value; the buttons change it
        g.ui.*row.slider = &slider;
        g.ui.*row.value = &MakeLabel(panel, kind + "Text", {-70.0f, y + 10.0f}, {90.0f, 44.0f}, "0", 32);
        MakeLabel(panel, kind + "Unit", {-70.0f, y - 24.0f}, {90.0f, 26.0f}, row.unit, 18);
        MakeLabel(panel, kind + "LevelLabel", {20.0f, y}, {86.0f, 60.0f}, "LEVEL", 22);
        (g.ui.*row.levels).resize(2);
        (g.ui.*row.levels)[0] = &MakeLabel(panel, kind + "LevelText0", {86.0f, y}, {40.0f, 60.0f}, "0", 32);
        MakeLabel(panel, kind + "LevelOf0", {128.0f, y}, {40.0f, 60.0f}, kLevelsOf, 22);
        Text* rupees = nullptr;
        Text* gold = nullptr;
        Button& rupeeButton = MakePriceButton(panel, kind + "RupeesButton", {260.0f, y}, {200.0f, 90.0f},
                                              kind + "PriceRupees", rupees, kRupeeUnit);
        Button& goldButton = MakePriceButton(panel, kind + "GoldButton", {430.0f, y}, {120.0f, 90.0f},
                                             kind + "PriceGold", gold, kGoldUnit);
        g.ui.*row.priceRupees = rupees;
        g.ui.*row.priceGold = gold;
        g.ui.*row.buttons = {&rupeeButton, &goldButton};
        SceneUi::OnClick(rupeeButton, g.upgrade,
                         [buy = row.buyStep](CarUpgrade& u) { (u.*buy)(MoneyMode::kRupees); });
        SceneUi::OnClick(goldButton, g.upgrade,
                         [buy = row.buyStep](CarUpgrade& u) { (u.*buy)(MoneyMode::kGold); });
        y -= 120.0f;
    }
    MakeLabel(panel, "RupeesHeading", {260.0f, 180.0f}, {200.0f, 40.0f}, "RUPEES", 24);
    MakeLabel(panel, "GoldHeading", {430.0f, 180.0f}, {120.0f, 40.0f}, "GOLD", 24);

    // Made after the rows, so it lies over them and takes their clicks while the car is not owned.
    Entity& lock = UiBuilder::MakePanel(
        panel, "LockPanel", RectLayout::Centered({0.0f, -5.0f}, {980.0f, 360.0f}), {0.0f, 0.0f, 0.0f, 0.8f});
    MakeLabel(lock, "LockText", {0.0f, 0.0f}, {800.0f, 90.0f}, "LOCKED", 56);
    g.ui.lockPanel = &lock;
    SceneUi::OnClick(MakeButton(panel, "CloseUpgradeButton", {0.0f, -225.0f}, "CLOSE", kSmallButtonSize),
                     g.ui, [](GarageUIManager& ui) { ui.CloseUpgradePanel(); });
    g.ui.upgradePanel = &panel;
    panel.SetActive(false);
}

void GarageScene::MakeSettingsAndToast(Entity& canvas, const Garage& g) {
    SettingsPanel settings = BuildSettingsPanel(canvas, {});
    SceneUi::OnClick(settings.closeButton, g.ui, [](GarageUIManager& ui) { ui.CloseSettingPanel(); });
    g.ui.settingPanel = &settings.panel;

    Text& message =
        UiBuilder::MakeToast(canvas, RectLayout::At({0.5f, 0.0f}, {0.0f, 220.0f}, {900.0f, 120.0f}));
    g.ui.toastMessage = &message;
    g.ui.toast = message.GetEntity().Parent();
}

}  // namespace game
