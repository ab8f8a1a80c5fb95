#pragma once
// The garage as the player meets it: the game started at the main menu, the garage opened through
// the scene loader in one of its three kinds, and the controls clicked through the pointer, so that
// whatever lies over a control (a panel, the lock) takes the click as it would for the player.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/flow/LoadingScreen.h"
#include "game/garage/CarSelection.h"
#include "game/garage/GarageContent.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "tests/scenario/flow/MenuScenarioContext.h"

namespace safar::testing {

class GarageScenarioContext : public MenuScenarioContext {
public:
    enum class Kind { Shop, CareerDrive, FreeRideDrive };

    explicit GarageScenarioContext(ScenarioClock clock) : MenuScenarioContext(clock) {
        // A new run: the profile's re-seed arrays are the run's own, so a test in the same process
        // must not inherit the last one's.
        game::DataManager::ResetForNewRun();
    }

    static const game::GarageContent& Prices() {
        static const game::GarageContent prices = [] {
            std::string error;
            auto loaded = game::LoadGarageContent((ShippedContent() / "garage.json").string(), error);
            EXPECT_TRUE(loaded) << error;
            return loaded.value_or(game::GarageContent{});
        }();
        return prices;
    }

    // From the main menu: the shop through its garage button, the garages before a drive as the
    // mission menu and the free-ride choice open them.
    void OpenGarage(Kind kind = Kind::Shop) {
        Start();
        Seconds(2.2);  // the splash logo covers the menu on the first start of a run
        if (kind == Kind::Shop) {
            Click("GarageButton");
        } else if (kind == Kind::CareerDrive) {
            Loader().LoadScene(game::BuildIndex::kGarage);
        } else {
            game::StaticVar::freeRideSceneNo = game::BuildIndex::kFreeRideCoast;
            Loader().FreeRideGarage(game::BuildIndex::kGarage);
        }
        ASSERT_TRUE(WaitForScene(game::BuildIndex::kGarage));
        Frames(1);
    }
    game::LoadingScreen& Loader() { return *Scene().FindObjectOfType<game::LoadingScreen>(); }
    game::CarSelection& Catalogue() { return *Scene().FindObjectOfType<game::CarSelection>(); }

    void ClickTimes(std::string_view name, int times) {
        for (int i = 0; i < times; ++i) Click(name);
    }
    // Browses to the car with that id from car 0.
    void BrowseTo(int car) { ClickTimes("NextCarButton", car); }
    std::string Shown(std::string_view name) { return TextOf(name).text; }
};

}  // namespace safar::testing
