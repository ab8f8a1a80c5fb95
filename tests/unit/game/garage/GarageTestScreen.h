/*
 * Builds a garage inside a test's context: the constructor resets the profile, puts the three
 * garage components on one entity, fills their per-car lists and then points their references at
 * freshly made interface elements. No first-frame step runs until Open advances the context by one
 * frame, so a test can change the profile or the static state before that, or skip Open and call a
 * component directly. Tests act through the public component pointers and read the outcome with
 * Shown and IsShown. The price functions serve both sides, filling the lists here and giving the
 * tests their expected values.
 */
#pragma once
// A small garage built in code for the garage's unit tests: the screen with every element it names,
// the catalogue over 18 plain car objects and the upgrade shop, all on made-up prices that tell the
// cars apart (so a price read for the wrong car shows). Car 0's speed steps cost 150, 99, 2550 and 4000
// rupees, to show the gold rule and the abbreviation.

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/garage/CarSelection.h"
#include "game/garage/CarUpgrade.h"
#include "game/garage/GarageUIManager.h"
#include "game/profile/DataManager.h"
#include "tests/support/GameTestContext.h"

namespace safar::testing {

// Frees nothing itself: the components sit on the Garage entity, and the three public pointers
// merely refer to them.
class GarageTestScreen {
public:
    static std::int32_t CarRupees(int car) { return 10000 + 1000 * car; }
    // Set apart from the rupee price on purpose of telling them apart: car 0 costs 10000 rupees
    // but 10 gold, not the 100 that the upgrade rule would give.
    static std::int32_t CarGold(int car) { return 10 + car; }
    // Step s (0 to 3) of a kind (0 speed, 1 fuel, 2 nitro) of a car other than car 0's speed.
    static std::int32_t StepRupees(int car, int kind, int step) {
        return 1000 * (step + 1) + 100 * kind + car;
    }

    explicit GarageTestScreen(GameTestContext& ctx) : ctx(ctx) {
        // Comes before the components are made, so they start on a fresh profile and not on what
        // an earlier test left.
        game::DataManager::ResetForNewRun();
        engine::Entity& canvas = engine::UiBuilder::MakeCanvas(ctx.Scene(), "Canvas", {1920.0f, 1080.0f});
        engine::Entity& screen = ctx.Make("Garage");
        // The catalogue's first frame runs before the upgrade shop's, as the garage scene has it.
        ui = &screen.AddComponent<game::GarageUIManager>();
        selection = &screen.AddComponent<game::CarSelection>();
        upgrade = &screen.AddComponent<game::CarUpgrade>();

        // One pass appends to each per-car list, so the same index means the same car in cars, in
        // both price lists and in CP. Filling one of them elsewhere could break that match.
        for (int car = 0; car < game::DataManager::kCarCount; ++car) {
            engine::Entity& model = ctx.Make("Car" + std::to_string(car));
            model.SetActive(car == 0);
            selection->cars.emplace_back(&model);
            selection->carPriceInRupees.push_back(CarRupees(car));
            selection->carPriceInGold.push_back(CarGold(car));
            game::CarUpgradePrice prices;
            for (int step = 0; step < 4; ++step) {
                prices.speedUpgradePrice[std::size_t(step)] = StepRupees(car, 0, step);
                prices.fuelUpgradePrice[std::size_t(step)] = StepRupees(car, 1, step);
                prices.nitroUpgradePrice[std::size_t(step)] = StepRupees(car, 2, step);
            }
            upgrade->CP.push_back(prices);
        }
        // Has to follow the loop, which creates CP[0] with the regular prices. In gold these four
        // come to 1, 0, 25 and 40.
        upgrade->CP[0].speedUpgradePrice = {150, 99, 2550, 4000};

        selection->buy = &Panel(canvas, "Buy");
        // Made as a child of the buy panel, so the panel has to exist first; the same goes for the
        // elements inside carBuyPanel and toast.
        selection->buyButton = &Button(*selection->buy, "BuyButton");
        selection->upgarde = &Panel(canvas, "Upgrade");
        selection->next = &Panel(canvas, "Next");
        selection->next->SetActive(false);
        selection->carType = &Text(canvas, "CarType");

        ui->speed = &Slider(canvas, "SpeedSlider");
        ui->fuel = &Slider(canvas, "FuelSlider");
        ui->nitro = &Slider(canvas, "NitroSlider");
        // Lists like this one get two entries, so a test can tell whether both places on the
        // screen were updated or just the first.
        ui->CarNames = {&Text(canvas, "CarName0"), &Text(canvas, "CarName1")};
        ui->upgradePanel = &Panel(canvas, "UpgradePanel");
        ui->GoldText = &Text(canvas, "GoldText");
        ui->Rupees = &Text(canvas, "Rupees");
        ui->carPriceTextRupees = {&Text(canvas, "PriceRupees0"), &Text(canvas, "PriceRupees1")};
        ui->carPriceTextGold = {&Text(canvas, "PriceGold0"), &Text(canvas, "PriceGold1")};
        ui->lockPanel = &Panel(canvas, "LockPanel");
        ui->carBuyPanel = &Panel(canvas, "CarBuyPanel");
        ui->carPurchaseInfoText = &Text(*ui->carBuyPanel, "PurchaseInfo");
        ui->rupeeCarBuy = &Panel(*ui->carBuyPanel, "RupeeCarBuy");
        ui->goldCarBuy = &Panel(*ui->carBuyPanel, "GoldCarBuy");
        ui->toast = &Panel(canvas, "Toast");
        ui->toastMessage = &Text(*ui->toast, "ToastMessage");
        ui->settingPanel = &Panel(canvas, "SettingPanel");
        ui->speedText = &Text(canvas, "SpeedText");
        ui->nitroText = &Text(canvas, "NitroText");
        ui->fuelText = &Text(canvas, "FuelText");
        ui->speedButton = {&Button(canvas, "SpeedRupees"), &Button(canvas, "SpeedGold")};
        ui->nitroButton = {&Button(canvas, "NitroRupees"), &Button(canvas, "NitroGold")};
        ui->fuelButton = {&Button(canvas, "FuelRupees"), &Button(canvas, "FuelGold")};
        ui->speedPriceRupees = &Text(canvas, "SpeedPriceRupees");
        ui->speedPriceGold = &Text(canvas, "SpeedPriceGold");
        ui->NitroPriceRupees = &Text(canvas, "NitroPriceRupees");
        ui->NitroPriceGold = &Text(canvas, "NitroPriceGold");
        ui->FuelPriceRupees = &Text(canvas, "FuelPriceRupees");
        ui->FuelPriceGold = &Text(canvas, "FuelPriceGold");
        ui->speedUpradeCounter = {&Text(canvas, "SpeedLevel0"), &Text(canvas, "SpeedLevel1")};
        ui->fuelUpradeCounter = {&Text(canvas, "FuelLevel0"), &Text(canvas, "FuelLevel1")};
        ui->nitroUpradeCounter = {&Text(canvas, "NitroLevel0"), &Text(canvas, "NitroLevel1")};
        // These four start hidden, so when a test later finds one of them shown, something in the
        // test or the garage has opened it.
        ui->toast->SetActive(false);
        ui->carBuyPanel->SetActive(false);
        ui->upgradePanel->SetActive(false);
        ui->settingPanel->SetActive(false);
    }

    // Opens the garage: every first-frame step runs.
    void Open() { ctx.Frames(1); }

    // An unset reference gives a text that no test expects, so the check fails with a readable
    // message instead of a null access.
    static std::string Shown(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
    // An unset reference counts as not shown.
    static bool IsShown(const engine::Ref<engine::Entity>& object) { return object && object->ActiveSelf(); }

    game::GarageUIManager* ui = nullptr;
    game::CarSelection* selection = nullptr;
    game::CarUpgrade* upgrade = nullptr;

private:
    static engine::Entity& Panel(engine::Entity& parent, std::string name) {
        return engine::UiBuilder::MakePanel(parent, std::move(name), engine::RectLayout::Stretch());
    }
    // Texts start as "-", so reading that back means that nothing has written to the text yet.
    static engine::Text& Text(engine::Entity& parent, std::string name) {
        return engine::UiBuilder::MakeText(parent, std::move(name), engine::RectLayout::Stretch(), "-");
    }
    static engine::Button& Button(engine::Entity& parent, std::string name) {
        // Copied before name is moved from; taking it inside the call could read a string already
        // emptied.
        std::string label = name;
        return engine::UiBuilder::MakeButton(parent, std::move(name), engine::RectLayout::Stretch(),
                                             std::move(label));
    }
    static engine::Slider& Slider(engine::Entity& parent, std::string name) {
        // The range of 0 to 300 has to hold the values the tests read back, such as a speed of
        // 195.
        return engine::UiBuilder::MakeSlider(parent, std::move(name), engine::RectLayout::Stretch(), 0.0f,
                                             300.0f, 0.0f);
    }

    // Borrowed, so the context has to outlive this object.
    GameTestContext& ctx;
};

}  // namespace safar::testing
