// The laser show after mission 8: the stage it sets, its two timers, and the win panel it ends with.

#include "game/driving/LaserShowManager.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/ProceduralClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/driving/MissionManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/unit/game/driving/MissionTriggerScene.h"

namespace {

using game::LaserShowManager;

// Builds the stage of the laser show piece by piece on top of MissionTriggerScene, which supplies
// the HUD and the car, and then follows the show through its timeline. StartLaserShow sets the
// night stage and removes the car, music and video start 10 s later, and after another 45 s the
// win panel opens with the amount held in StaticVar::doubleWinAmount. The remaining tests cover
// how a manager finds the car, what happens when it is hidden together with the HUD, and the whole
// path from the finish of mission 8. A test calls MakeShow itself, because the moment a manager is
// created matters.
class LaserShowManagerTest : public ::testing::Test {
protected:
    LaserShowManagerTest() {
        game::StaticVar::doubleWinAmount = 12000;  // as mission 8's finish leaves it
        auto shader = std::make_shared<engine::Shader>("Test/Unlit");
        daySky = std::make_shared<engine::Material>(shader, "DaySky");
        // Set anew for each test, so that a night sky found later is the show's doing.
        engine::RenderSettings::Current().SetSkybox(daySky);
        nightSky = std::make_shared<engine::Material>(shader, "NightSky");
        statue = std::make_shared<engine::Material>(shader, "Statue");
        statueTexture = std::make_shared<engine::Texture>("Statue", 4, 4);
        // The statue needs a texture of its own first: the show swaps it for the video, and the
        // end of the show must bring this one back.
        statue->SetMainTexture(statueTexture);
        video = std::make_shared<engine::RenderTexture>("LaserShow", 64, 64);

        camera1 = &ctx.Make("DrivingCamera");
        camera2 = &ctx.Make("ShowCamera");
        // The show camera and the video player start inactive, as they are before a show, so
        // finding them active proves that the show switched them on.
        camera2->SetActive(false);
        light = &ctx.Make("Sun").AddComponent<engine::Light>(engine::LightType::Directional);
        engine::AudioSourceSettings music;
        music.clip = engine::MakeSineClip("LaserShowMusic", 440.0f, 60.0f, 0.2f);
        audio = &ctx.Make("LaserShowAudio").AddComponent<engine::AudioSource>(music);
        lod = &ctx.Make("Terrain").AddComponent<engine::LodGroup>();
        videoPlayer = &ctx.Make("VideoPlayer");
        videoPlayer->SetActive(false);
        terrainPart = &ctx.Make("TerrainPart");
    }

    // The show manager as the scene wires it, on an object of its own outside the HUD.
    LaserShowManager& MakeShow() {
        // Adding the component already registers the instance and looks for the car, before the
        // fields below are set. Tests rely on this when they read Instance or show.car without
        // stepping a frame.
        auto& show = ctx.Make("LaserShow").AddComponent<LaserShowManager>();
        show.camera1 = camera1;
        show.camera2 = camera2;
        show.directionLight = light;
        show.laserShowAudio = audio;
        show.terrain = lod;
        show.videoPlayer = videoPlayer;
        show.canvas = ctx.hudCanvas;
        show.terrainPart = terrainPart;
        show.nightSkyBox = nightSky;
        show.statueMaterial = statue;
        show.laserShowRenderTexture = video;
        // The same object the constructor gave the statue, so the check at the end of the show can
        // compare pointers.
        show.orignalTexure = statueTexture;
        return show;
    }

    // The stage during the show; the checks that end it come after.
    void ExpectShowStage() {
        // The sky, the second camera and the statue's texture were set otherwise in the
        // constructor, so these checks can pass only once the show has changed them.
        EXPECT_EQ(engine::RenderSettings::Current().GetSkybox(), nightSky);
        EXPECT_FALSE(light->IsEnabled());
        EXPECT_FALSE(camera1->ActiveSelf());
        EXPECT_TRUE(camera2->ActiveSelf());
        EXPECT_FALSE(terrainPart->ActiveSelf());
        EXPECT_EQ(statue->GetMainTexture(), video);
    }

    safar::testing::MissionTriggerScene ctx;
    // The tests compare these by pointer: they tell which material or texture is in use, not how
    // it looks.
    std::shared_ptr<engine::Material> daySky, nightSky, statue;
    std::shared_ptr<engine::Texture> statueTexture;
    std::shared_ptr<engine::RenderTexture> video;
    // Borrowed pointers to objects in the scene of ctx, which must stay alive while they are used.
    engine::Entity* camera1 = nullptr;
    engine::Entity* camera2 = nullptr;
    engine::Light* light = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::LodGroup* lod = nullptr;
    engine::Entity* videoPlayer = nullptr;
    engine::Entity* terrainPart = nullptr;
};

TEST_F(LaserShowManagerTest, TheShowRunsTenSecondsOfCameraThenFortyFiveOfMusicAndEndsOnTheWinPanel) {
    // Opened first, as after a finish, so that finding it closed later is the work of the show.
    ctx.hud->laserShowPanel->SetActive(true);
    LaserShowManager& show = MakeShow();
    ASSERT_TRUE(show.car);
    // show.car is the child tagged "Car" that holds the collider; its parent is the whole car.
    EXPECT_EQ(show.car->Parent(), ctx.car);
    // The show destroys the car, so the raw ctx.car must not be used after the start. This
    // reference turns empty instead and can be tested.
    engine::Ref<engine::Entity> car(ctx.car);

    show.StartLaserShow();
    ctx.Frames(1);
    ExpectShowStage();
    EXPECT_FALSE(ctx.hudCanvas->ActiveSelf());
    EXPECT_FALSE(ctx.hud->laserShowPanel->ActiveSelf());
    EXPECT_FALSE(car);  // the whole car, not only its collider
    EXPECT_FALSE(audio->IsPlaying());

    // With the frame above this is just short of the 10 s camera part; the next 0.3 s carry it to
    // about 10.1 s.
    ctx.Seconds(9.8);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(videoPlayer->ActiveSelf());
    ctx.Seconds(0.3);
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_TRUE(videoPlayer->ActiveSelf());
    EXPECT_FALSE(lod->IsEnabled());

    // Brings the total to about 54.8 s, just before the end at 10 + 45 = 55 s; the 0.3 s that
    // follow go past it.
    ctx.Seconds(44.7);
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_FALSE(ctx.hudCanvas->ActiveSelf());
    ctx.Seconds(0.3);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(videoPlayer->ActiveSelf());
    EXPECT_EQ(statue->GetMainTexture(), statueTexture);
    EXPECT_TRUE(ctx.hudCanvas->ActiveSelf());
    EXPECT_FALSE(ctx.hud->laserShowPanel->ActiveSelf());
    EXPECT_TRUE(ctx.hud->winPanel->ActiveSelf());
    EXPECT_EQ(ctx.hud->winAmountText->text, "12000");  // the reward the finish paid
    EXPECT_TRUE(ctx.hud->nextButton->IsInteractable());
    // Night stays: the player leaves through the win panel.
    EXPECT_EQ(engine::RenderSettings::Current().GetSkybox(), nightSky);
    EXPECT_TRUE(camera2->ActiveSelf());
}

TEST_F(LaserShowManagerTest, AManagerMadeBeforeTheCarFindsItWhenTheShowStarts) {
    engine::Ref<engine::Entity> car(ctx.car);
    // Taking the tag away hides the car from the lookup a manager makes on creation, which leaves
    // show.car empty.
    ctx.car->GetTransform().Find("Collider")->GetEntity().SetTag("Untagged");
    LaserShowManager& show = MakeShow();
    EXPECT_FALSE(show.car);
    // The tag is back, but show.car is still empty, so the car can vanish only if StartLaserShow
    // looks for it again.
    ctx.car->GetTransform().Find("Collider")->GetEntity().SetTag("Car");
    show.StartLaserShow();
    ctx.Frames(1);
    EXPECT_FALSE(car);
}

TEST_F(LaserShowManagerTest, AManagerHiddenWithTheHudSkipsToTheWinPanel) {
    ctx.hud->laserShowPanel->SetActive(true);
    LaserShowManager& show = MakeShow();
    // Under the panel the manager is hidden along with the HUD when the show starts. The move
    // comes after MakeShow, so creation itself is the same as in the other tests.
    show.GetEntity().SetParent(ctx.hud->laserShowPanel.Get());
    show.StartLaserShow();
    // No frame is stepped after the start: the log entry, the return of the HUD and the win panel
    // all have to happen within the call.
    EXPECT_TRUE(
        engine::Log::Contains("LaserShowManager: its object was hidden with the HUD; the show is skipped"));
    EXPECT_TRUE(ctx.hudCanvas->ActiveSelf());
    EXPECT_TRUE(ctx.hud->winPanel->ActiveSelf());
    EXPECT_EQ(ctx.hud->winAmountText->text, "12000");  // the reward the finish paid
}

TEST_F(LaserShowManagerTest, TheLatestManagerIsTheInstance) {
    LaserShowManager& first = MakeShow();
    EXPECT_EQ(LaserShowManager::Instance.Get(), &first);
    // The first manager still exists, so creating a second one replaces the instance without the
    // first being destroyed.
    LaserShowManager& second = MakeShow();
    EXPECT_EQ(LaserShowManager::Instance.Get(), &second);
}

TEST_F(LaserShowManagerTest, MissionEightsFinishLeadsThroughTheShowToTheWinPanel) {
    game::StaticVar::missionNo = 0;
    game::StaticVar::constantMissionNo = 8;
    game::DataManager::SetRupees(0);
    // Placed on the car, so the finish is touched within the three frames below without any
    // driving.
    auto& finish = ctx.MakeTrigger<game::MissionManager>("Finish", ctx.CarPosition());
    finish.missionNo = 8;
    // Entry 8, counted from 0, is 12000 for mission 8; its neighbours 0 and 15000 would give away
    // an index that is off by one.
    finish.winPrice = {0, 0, 0, 0, 0, 0, 0, 0, 12000, 15000};
    ctx.Frames(3);
    EXPECT_EQ(game::DataManager::GetRupees(), 12000);  // paid at the finish, not by the show

    // A little over two seconds after the finish the laser show panel opens, in place of the win
    // panel.
    ctx.Seconds(2.1);
    ASSERT_TRUE(ctx.hud->laserShowPanel->ActiveSelf());
    EXPECT_FALSE(ctx.hud->winPanel->ActiveSelf());
    // The show manager comes with the panel, after the car's spawn; the panel's control starts it.
    LaserShowManager& show = MakeShow();
    show.StartLaserShow();
    // Timed from StartLaserShow, not from the finish: 54.8 s is still inside the 55 s of the show
    // and 55.1 s is past it.
    ctx.Seconds(54.8);
    EXPECT_FALSE(ctx.hud->winPanel->ActiveSelf());
    ctx.Seconds(0.3);
    EXPECT_TRUE(ctx.hud->winPanel->ActiveSelf());
    EXPECT_EQ(ctx.hud->winAmountText->text, "12000");  // the reward the finish paid
    // The balance is the same as right after the finish, so the amount on the win panel was shown
    // and not paid a second time.
    EXPECT_EQ(game::DataManager::GetRupees(), 12000);
}

}  // namespace
