/*
 * Checks how HornManager drives one audio source and one camera: the horn replaces whatever the
 * source plays, and the clip toggle swaps the camera's near plane only in the hood view. The
 * fixture wires the references by hand and runs a frame; the tests then call the button handlers
 * directly.
 */
#include "game/presentation/HornManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "packages/vehicle/VehicleCamera.h"
#include "tests/support/SceneTestContext.h"

namespace {

using game::HornManager;

class HornManagerTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    void SetUp() override {
        engine::Entity& cameraEntity = Make("VehicleCamera");
        vehicleCamera = &cameraEntity.AddComponent<vehicle::VehicleCamera>();
        // No Camera is added here: it is expected on the entity once VehicleCamera has been added,
        // so this order matters.
        camera = cameraEntity.GetComponent<engine::Camera>();
        source = &Make("Horn").AddComponent<engine::AudioSource>();
        horn = &Make("HornManager").AddComponent<HornManager>();
        horn->mainCamera = camera;
        horn->hornManager = source;
        horn->horns = engine::MakeHornClip();
        horn->rc = vehicleCamera;
        Frames(1);
    }

    vehicle::VehicleCamera* vehicleCamera = nullptr;
    engine::Camera* camera = nullptr;
    engine::AudioSource* source = nullptr;
    HornManager* horn = nullptr;
};

TEST_F(HornManagerTest, TheHornCutsWhatPlaysAndSoundsOnce) {
    // A looping clip does not end by itself, so the empty main voice below can only come from the
    // horn call.
    source->SetClip(engine::MakeSineClip("Radio", 440.0f, 5.0f, 0.5f));
    source->SetLoop(true);
    source->Play();
    horn->Horn1();
    EXPECT_FALSE(source->MainVoice().has_value());
    ASSERT_EQ(source->OneShotCount(), 1u);
    EXPECT_EQ(source->OneShots()[0].clip, horn->horns);
    Seconds(1.0);  // the horn is half a second long
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(HornManagerTest, APressWhileItSoundsStartsItAgainThroughEitherButton) {
    horn->Horn1();
    // Six frames move the horn past its beginning, so a position of 0 after the second button
    // means a restart. The count staying at 1 means the old shot was replaced and not overlaid.
    Frames(6);
    ASSERT_EQ(source->OneShotCount(), 1u);
    EXPECT_GT(source->OneShots()[0].position, 0.0);
    horn->ToggleHornPanel();
    ASSERT_EQ(source->OneShotCount(), 1u);
    EXPECT_EQ(source->OneShots()[0].position, 0.0);
}

TEST_F(HornManagerTest, CameraClipAlternatesOnlyInTheHoodView) {
    const float builtNear = camera->NearClipPlane();
    horn->ChangeCameraClip();
    EXPECT_FALSE(horn->toggleCliping);
    EXPECT_EQ(camera->NearClipPlane(), builtNear);

    vehicleCamera->SetHoodView(true);
    // Flag and plane change together: true goes with 0.15, false with 0.3. From false, three
    // presses give 0.15, 0.3 and 0.15.
    horn->ChangeCameraClip();  // the first effective press
    EXPECT_TRUE(horn->toggleCliping);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.15f);
    horn->ChangeCameraClip();
    EXPECT_FALSE(horn->toggleCliping);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.3f);
    horn->ChangeCameraClip();
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.15f);

    // Leaving the hood view does not bring the old plane back, and the press that follows is
    // ignored, so 0.15 stays.
    vehicleCamera->SetHoodView(false);
    horn->ChangeCameraClip();
    EXPECT_TRUE(horn->toggleCliping);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.15f);
}

TEST_F(HornManagerTest, WithoutItsPartsNothingHappens) {
    // With the hood view on, the missing reference alone can stop the press.
    vehicleCamera->SetHoodView(true);
    horn->rc = nullptr;
    horn->ChangeCameraClip();
    EXPECT_FALSE(horn->toggleCliping);
    horn->rc = vehicleCamera;
    horn->mainCamera = nullptr;
    horn->ChangeCameraClip();
    EXPECT_FALSE(horn->toggleCliping);

    horn->hornManager = nullptr;
    horn->Horn1();
    horn->hornManager = source;
    horn->horns = nullptr;
    horn->Horn1();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
