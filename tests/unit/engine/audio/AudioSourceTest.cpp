/*
 * Checks how a source keeps its position and its playing state as game time passes, without
 * pulling any sound. Tests move the clock in seconds or frames and then read the source, the
 * system's list of playing sources or the mixer's voice count. Play, Stop, Pause and disabling
 * show on the source at once, while the voice count is read after a frame has published the
 * change. Positions are compared within a millisecond because they are summed up frame by frame.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/SceneTestContext.h"

namespace engine {
namespace {

using safar::testing::SceneTestContext;

constexpr double kFrame = SceneTestContext::kFrameSeconds;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource& MakeSource(AudioSourceSettings settings = {}) {
        return ctx.Make("Speaker").AddComponent<AudioSource>(std::move(settings));
    }
    AudioSystem& System() { return ctx.Scene().System<AudioSystem>(); }

    SceneTestContext ctx;
    std::shared_ptr<const AudioClip> halfSecond = MakeSineClip("Beep", 440.0f, 0.5f, 0.5f);
};

TEST_F(AudioSourceTest, AOneShotEndsAfterItsLengthOfGameTime) {
    AudioSource& horn = MakeSource();
    horn.PlayOneShot(halfSecond);
    EXPECT_TRUE(horn.IsPlaying());
    // Stops one frame short of the end. The two frames that follow pass it with one to spare, so
    // rounding in the summed time cannot decide the result.
    ctx.Seconds(0.5 - kFrame);
    EXPECT_TRUE(horn.IsPlaying());
    EXPECT_EQ(System().PlayingSources(), std::vector<AudioSource*>{&horn});
    ctx.Frames(2);
    EXPECT_FALSE(horn.IsPlaying());
    EXPECT_EQ(horn.OneShotCount(), 0u);
    EXPECT_TRUE(System().PlayingSources().empty());
    EXPECT_EQ(System().Mixer()->VoiceCount(), 0u) << "an ended sound is no longer mixed";
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingAndWraps) {
    AudioSource& hum = MakeSource({.clip = halfSecond, .loop = true});
    hum.Play();
    // 3.2 s is six full rounds of the 0.5 s clip and 0.2 s of the seventh.
    ctx.Seconds(3.2);
    EXPECT_TRUE(hum.IsPlaying());
    EXPECT_NEAR(hum.GetTime(), 0.2, 1e-3);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAndPlayStartsItOver) {
    AudioSource& source = MakeSource({.clip = halfSecond});
    source.Play();
    ctx.Seconds(0.3);
    EXPECT_NEAR(source.GetTime(), 0.3, 1e-3);
    // Play on a source that is already playing goes back to zero at once, with no frame in
    // between.
    source.Play();
    EXPECT_EQ(source.GetTime(), 0.0);
    ctx.Seconds(0.6);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopCutsTheClipAndEveryOneShot) {
    // The horn button: stop whatever sounds, then sound the horn again from its start.
    AudioSource& source = MakeSource({.clip = halfSecond, .loop = true});
    source.Play();
    source.PlayOneShot(halfSecond);
    // One-shots pile up beside the main clip instead of replacing each other, so Stop has three
    // sounds to cut here.
    source.PlayOneShot(halfSecond);
    ctx.Seconds(0.2);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotCount(), 0u);
    source.PlayOneShot(halfSecond);
    // The cut one-shots would be 0.6 s old by now and over; the new one is at 0.4 s of 0.5 s, so
    // only it can account for the source still playing.
    ctx.Seconds(0.4);
    EXPECT_TRUE(source.IsPlaying()) << "a fresh horn, not the cut one";
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    AudioSource& source = MakeSource({.clip = halfSecond});
    source.Play();
    ctx.Seconds(0.2);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // Twice the clip's length, so a pause that let time through would end the clip.
    ctx.Seconds(1.0);
    EXPECT_NEAR(source.GetTime(), 0.2, 1e-3);
    source.UnPause();
    ctx.Seconds(0.1);
    EXPECT_NEAR(source.GetTime(), 0.3, 1e-3);
}

TEST_F(AudioSourceTest, AStoppedClockHoldsGameTimeSoundsButNotUnscaledOnes) {
    AudioSource& engine = MakeSource({.clip = halfSecond, .loop = true});
    AudioSource& click = MakeSource({.clip = halfSecond, .useUnscaledTime = true});
    engine.Play();
    ctx.Seconds(0.1);
    // The scale is shared by the whole program, not held by the scene, so the test sets it back to
    // 1 itself.
    Time::SetTimeScale(0.0f);  // the settings panel is open
    click.Play();
    ctx.Seconds(0.25);
    EXPECT_NEAR(engine.GetTime(), 0.1, 1e-3);
    EXPECT_NEAR(click.GetTime(), 0.25, 1e-3);
    // Unlike Pause, a stopped clock leaves IsPlaying true.
    EXPECT_TRUE(engine.IsPlaying()) << "held, not stopped";
    Time::SetTimeScale(1.0f);
    ctx.Seconds(0.1);
    EXPECT_NEAR(engine.GetTime(), 0.2, 1e-3);
}

TEST_F(AudioSourceTest, PitchScalesHowFastThePositionMoves) {
    // Four seconds long, so that position 2.0 falls well inside the clip and neither wraps nor
    // ends it.
    AudioSource& source = MakeSource({.clip = MakeSineClip("Long", 100.0f, 4.0f, 0.5f), .pitch = 2.0f});
    source.Play();
    ctx.Seconds(1.0);
    EXPECT_NEAR(source.GetTime(), 2.0, 1e-3);
    source.SetPitch(9.0f);
    EXPECT_EQ(source.Pitch(), 3.0f) << "the rate is limited";
}

TEST_F(AudioSourceTest, SetTimeWhileStoppedIsWhereTheNextPlayBegins) {
    AudioSource& source = MakeSource({.clip = halfSecond});
    // The position survives the Play that follows: 0.4 + 0.05 gives 0.45, and another 0.1 s passes
    // the end at 0.5.
    source.SetTime(0.4);
    source.Play();
    ctx.Seconds(0.05);
    EXPECT_NEAR(source.GetTime(), 0.45, 1e-3);
    ctx.Seconds(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsAgainOnEnable) {
    Entity& speaker = ctx.Make("Jukebox");
    AudioSource& source = speaker.AddComponent<AudioSource>(
        AudioSourceSettings{.clip = halfSecond, .loop = true, .playOnAwake = true});
    // Adding the component is enough to start it; no frame has run yet.
    EXPECT_TRUE(source.IsPlaying());
    ctx.Seconds(0.2);
    speaker.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // The source stops at once, but the mixer drops the voice when the next frame publishes.
    ctx.Frames(1);
    EXPECT_EQ(System().Mixer()->VoiceCount(), 0u);
    speaker.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // Enabling starts the clip over; it does not resume from the 0.2 s reached before.
    EXPECT_EQ(source.GetTime(), 0.0);
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrWhileDisabledPlaysNothing) {
    AudioSource& empty = MakeSource();
    empty.Play();
    EXPECT_FALSE(empty.IsPlaying());
    // The warning names the entity, so the missing clip can be found in the scene.
    EXPECT_TRUE(Log::Contains("AudioSource on \"Speaker\" cannot play: it has no clip"));

    AudioSource& off = MakeSource({.clip = halfSecond});
    off.SetEnabled(false);
    // This source has a clip, so being disabled is the only thing that keeps it quiet, for Play
    // and PlayOneShot alike.
    off.Play();
    off.PlayOneShot(halfSecond);
    EXPECT_FALSE(off.IsPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesTheMix) {
    Entity& speaker = ctx.Make("Speaker");
    speaker.AddComponent<AudioSource>(AudioSourceSettings{.clip = halfSecond, .loop = true}).Play();
    ctx.Frames(1);
    EXPECT_EQ(System().Mixer()->VoiceCount(), 1u);
    ctx.Scene().Destroy(speaker);
    ctx.Frames(1);
    EXPECT_EQ(System().Mixer()->VoiceCount(), 0u);
    EXPECT_TRUE(System().PlayingSources().empty());
}

TEST_F(AudioSourceTest, SettingsAreKeptInRange) {
    // Out-of-range settings are clamped when the component is made, not refused: 2 becomes 1, -1
    // becomes 0 and 5 becomes 1.
    AudioSource& source = MakeSource({.volume = 2.0f, .pitch = -1.0f, .spatialBlend = 5.0f});
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Pitch(), 0.0f);
    EXPECT_EQ(source.SpatialBlend(), 1.0f);
    source.SetVolume(-0.5f);
    EXPECT_EQ(source.Volume(), 0.0f);
    // The far distance of 2 is raised to the near distance of 10; the near one is not lowered.
    source.SetDistances(10.0f, 2.0f);
    EXPECT_EQ(source.MaxDistance(), 10.0f) << "the far distance is never nearer than the near one";
}

}  // namespace
}  // namespace engine
