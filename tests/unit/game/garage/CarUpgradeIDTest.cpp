// A car spawned for a drive takes the values bought for it in the garage and the mirror setting.

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/CarUpgradeID.h"
#include "game/profile/DataManager.h"
#include "packages/vehicle/CarCatalogue.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/support/GameTestContext.h"

namespace {

using game::CarUpgradeID;
using game::DataManager;

// Spawns cars from the real catalogue and checks that they take the stored upgrade values and the
// mirror setting. The constructor loads the catalogue and turns it into upgradable templates, and
// Spawn places one and runs the frame in which the values are applied. Profile values therefore
// have to be stored before Spawn is called. The last test changes a car that is already spawned by
// calling ManageCarMirrors directly.
class CarUpgradeIDTest : public ::testing::Test {
protected:
    CarUpgradeIDTest() {
        DataManager::ResetForNewRun();
        // Without the variable the path starts at the working directory, so the tests must then be
        // run from the source root.
        const char* root = std::getenv("SAFAR_SOURCE_DIR");
        std::string error;
        auto catalogue =
            vehicle::CarCatalogue::Load(std::string(root ? root : ".") + "/content/cars.json", error);
        EXPECT_TRUE(catalogue) << error;
        // A fatal assertion cannot be used in a constructor, so a failed load is recorded and the
        // templates stay empty. That is why the tests check for 18 templates before spawning.
        if (catalogue) templates = CarUpgradeID::Upgradable(catalogue->Templates());
    }
    // The car as the drive control spawns it, after its first frame.
    engine::Entity& Spawn(int car) {
        // The first number of the quaternion is w, so this is the identity: the car stands at the
        // origin without any turn.
        engine::Entity& spawned = engine::Spawn(templates.at(std::size_t(car)), {0.0f, 0.0f, 0.0f},
                                                engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        ctx.Frames(1);
        return spawned;
    }
    // The profile stores one array over all cars for each value, so a single entry is changed by
    // reading the array, editing it and writing it back. The other cars keep theirs.
    static void SetEntry(DataManager::PerCarArray (*get)(), bool (*set)(const DataManager::PerCarArray&),
                         int car, std::int32_t value) {
        auto values = get();
        values[std::size_t(car)] = value;
        set(values);
    }

    safar::testing::GameTestContext ctx;
    std::vector<engine::Template> templates;
};

TEST_F(CarUpgradeIDTest, TheSpawnedCarTakesTheValuesStoredForItsId) {
    ASSERT_EQ(templates.size(), 18u);
    SetEntry(&DataManager::GetSpeed, &DataManager::SetSpeed, 3, 170);  // 140 and two steps
    SetEntry(&DataManager::GetFuel, &DataManager::SetFuel, 3, 105);
    SetEntry(&DataManager::GetNitro, &DataManager::SetNitro, 3, 175);
    SetEntry(&DataManager::GetSpeed, &DataManager::SetSpeed, 4, 195);  // another car's, not taken

    engine::Entity& car = Spawn(3);
    auto* controller = car.GetComponent<vehicle::VehicleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(car.GetComponent<CarUpgradeID>()->carUpgradeValues.carID, 3);
    EXPECT_FLOAT_EQ(controller->TopSpeed(), 170.0f);
    EXPECT_FLOAT_EQ(controller->FuelCapacity(), 105.0f);
    EXPECT_FLOAT_EQ(controller->NitroCapacity(), 175.0f);

    // Bought later, it reaches the next car spawned, not this one.
    SetEntry(&DataManager::GetSpeed, &DataManager::SetSpeed, 3, 185);
    // Two more frames would show a car that kept reading the profile. The speed stays at 170
    // although 185 is now stored, because the values are taken once.
    ctx.Frames(2);
    EXPECT_FLOAT_EQ(controller->TopSpeed(), 170.0f);
}

// On a window's clock the spawn frame may run physics steps before the car's first frame: the car
// drops onto its springs and burns a trace of its built-in tank. The bought tank is still full.
TEST_F(CarUpgradeIDTest, TheCarStartsWithItsFullUpgradedTankWhateverBurnedBeforeItsFirstFrame) {
    SetEntry(&DataManager::GetFuel, &DataManager::SetFuel, 2, 145);  // all four steps
    engine::Entity& car = engine::Spawn(templates.at(2), {0.0f, 0.0f, 0.0f},
                                        engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    auto* controller = car.GetComponent<vehicle::VehicleController>();
    ASSERT_NE(controller, nullptr);
    controller->SetFuel(controller->FuelCapacity() - 0.01f);
    ctx.Frames(1);
    EXPECT_FLOAT_EQ(controller->FuelCapacity(), 145.0f);
    EXPECT_FLOAT_EQ(controller->Fuel(), 145.0f);
}

TEST_F(CarUpgradeIDTest, TheMirrorSettingShowsOrHidesTheMirrorsAndTheirGlass) {
    ASSERT_EQ(templates.size(), 18u);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "mirrors on" : "mirrors off");
        // Stored before the spawn, since the car reads the setting as it starts. The two passes
        // use different cars, 6 for off and 7 for on.
        DataManager::SetMirror(on ? 1 : 0);
        engine::Entity& car = Spawn(on ? 7 : 6);
        const CarUpgradeID& upgrades = *car.GetComponent<CarUpgradeID>();
        // Fatal, because the loop below indexes both lists up to 1 and would read past the end of
        // a shorter one.
        ASSERT_EQ(upgrades.carMirrors.size(), 2u);
        ASSERT_EQ(upgrades.mirrorMaterial.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(upgrades.carMirrors[i]->ActiveSelf(), on);
            EXPECT_EQ(upgrades.mirrorMaterial[i]->GetColor(),
                      on ? CarUpgradeID::kMirrorOn : CarUpgradeID::kMirrorOff);
            // The glass is the mirror's own: what the car draws is what the setting coloured.
            EXPECT_EQ(upgrades.carMirrors[i]->GetComponent<engine::MeshRenderer>()->GetSharedMaterial(),
                      upgrades.mirrorMaterial[i]);
        }
    }
}

TEST_F(CarUpgradeIDTest, TheToggleSwitchesTheMirrorsOfACarOnTheRoadAndSkipsEmptyEntries) {
    ASSERT_EQ(templates.size(), 18u);
    DataManager::SetMirror(1);
    CarUpgradeID& upgrades = *Spawn(0).GetComponent<CarUpgradeID>();
    // Adds an empty third entry to both lists, as a car with an unassigned slot would have. The
    // toggle must step over it and still switch the real mirrors.
    upgrades.carMirrors.emplace_back();
    upgrades.mirrorMaterial.emplace_back();
    upgrades.ManageCarMirrors(false);
    // Checked without running a frame: the toggle takes effect within the call, on the mirror
    // objects as well as on the colour of their glass.
    EXPECT_FALSE(upgrades.carMirrors[0]->ActiveSelf());
    EXPECT_EQ(upgrades.mirrorMaterial[1]->GetColor(), CarUpgradeID::kMirrorOff);
    upgrades.ManageCarMirrors(true);
    EXPECT_TRUE(upgrades.carMirrors[1]->ActiveSelf());
}

}  // namespace
