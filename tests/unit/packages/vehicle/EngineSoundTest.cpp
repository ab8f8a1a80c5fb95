/*
 * Checks the engine sound that a car carries: a looping source whose pitch climbs with the revs
 * and whose volume drops to zero once the engine stops. One test drives a real car through the
 * physics steps, the other feeds revs straight to the static pitch function.
 */
#include "packages/vehicle/EngineSound.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/unit/packages/vehicle/VehicleScene.h"

namespace {

using safar::testing::VehicleScene;
using vehicle::EngineSound;

class EngineSoundTest : public ::testing::Test, public VehicleScene {
protected:
    EngineSoundTest() {
        Ground(600.0f);
        car = &Car();
        sound = &car->GetEntity().AddComponent<EngineSound>();
    }
    vehicle::VehicleController* car = nullptr;
    EngineSound* sound = nullptr;
};

TEST_F(EngineSoundTest, TheHumRisesInPitchAsTheCarSpeedsUpAndFallsSilentWithTheEngine) {
    Steps(25);
    engine::AudioSource* hum = sound->Source();
    ASSERT_NE(hum, nullptr);
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_TRUE(hum->Loop());
    EXPECT_NEAR(hum->Pitch(), 1.0f, 0.15f) << "idling";
    EXPECT_GT(hum->Volume(), 0.0f);

    float pitch = hum->Pitch();
    DriveSeconds(*car, 1.5f, 1.0f);
    EXPECT_GT(hum->Pitch(), pitch + 0.3f) << "revving up in first gear";

    car->StopEngine();
    Steps(5);
    EXPECT_EQ(hum->Volume(), 0.0f);
}

TEST(EngineSoundPitch, RunsFromOneAtIdleToTheTopAtTheRevLimit) {
    struct Case {
        float rpm;
        float pitch;
    };
    // 500 and 9000 lie outside the idle-to-limit range and must clamp to its ends. 3650 is
    // halfway, (800 + 6500) / 2, so its pitch is halfway too.
    for (const Case& c :
         {Case{800.0f, 1.0f}, Case{500.0f, 1.0f}, Case{6500.0f, EngineSound::kTopPitch},
          Case{9000.0f, EngineSound::kTopPitch}, Case{3650.0f, (1.0f + EngineSound::kTopPitch) / 2}}) {
        EXPECT_FLOAT_EQ(EngineSound::PitchAt(c.rpm, 800.0f, 6500.0f), c.pitch) << c.rpm;
    }
}

}  // namespace
