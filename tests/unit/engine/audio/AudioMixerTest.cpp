/*
 * Checks the sound that the mixer writes, by playing a sine of known amplitude through real audio
 * sources and reading back the mixed samples. The game side publishes what should sound when a
 * frame runs, and Mix then pulls from that at its own pace, so a change to a source needs a frame
 * before the next Mix hears it. Mute and master volume are set on the audio system and act without
 * one. The fixture's helpers follow this order, and the last test does the pulling from a second
 * thread.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/SceneTestContext.h"

namespace engine {
namespace {

using safar::testing::SceneTestContext;

// Their product, 0.4, stays well under the clipping limit of 1, so measured peaks are those of the
// sine itself.
constexpr float kAmplitude = 0.5f;
constexpr float kVolume = 0.8f;

// Frames of mixed sound.
struct Buffer {
    int channels = 2;
    std::vector<float> samples;

    float Peak(int channel) const {
        float peak = 0.0f;
        // Samples are interleaved, one per channel for each frame, so stepping by the channel
        // count stays on one channel.
        for (std::size_t i = channel; i < samples.size(); i += channels)
            peak = std::max(peak, std::fabs(samples[i]));
        return peak;
    }
    float At(int frame, int channel) const { return samples[std::size_t(frame) * channels + channel]; }
};

class MixerTest : public ::testing::Test {
protected:
    AudioSystem& System() { return ctx.Scene().System<AudioSystem>(); }
    AudioMixer& Mixer() { return *System().Mixer(); }

    // A source of the known sine, playing, and the frame that publishes it.
    AudioSource& PlaySine(AudioSourceSettings settings = {.volume = kVolume, .loop = true}) {
        // The clip is set here, so callers choose the other settings but the sound is the known
        // sine.
        settings.clip = sine;
        AudioSource& source = ctx.Make("Speaker").AddComponent<AudioSource>(settings);
        source.Play();
        // Without this frame the mixer would not yet know of the source, and Mix would give
        // silence.
        ctx.Frames(1);
        return source;
    }

    Buffer Mix(int frames, int channels = 2) {
        // The buffer starts at -7, a value no clipped mix can produce, so a sample the mixer
        // failed to write shows up as a peak of 7.
        Buffer b{channels, std::vector<float>(std::size_t(frames) * channels, -7.0f)};
        Mixer().Mix(b.samples.data(), frames, channels);
        return b;
    }

    SceneTestContext ctx;
    std::shared_ptr<const AudioClip> sine = MakeSineClip("A440", 440.0f, 1.0f, kAmplitude);
};

struct PeakCase {
    int outputRate;
    int channels;
};
void PrintTo(const PeakCase& c, std::ostream* out) {
    *out << c.outputRate << " Hz, " << c.channels << " channel(s)";
}

class MixerPeak : public MixerTest, public ::testing::WithParamInterface<PeakCase> {};

TEST_P(MixerPeak, AKnownSineComesOutAtItsAmplitudeTimesTheVolume) {
    Mixer().SetSampleRate(GetParam().outputRate);
    PlaySine();
    // 4096 frames hold about 37 periods of 440 Hz even at 48000 Hz, enough for some sample to fall
    // close to a crest and meet the 0.005 tolerance.
    const Buffer out = Mix(4096, GetParam().channels);
    for (int c = 0; c < GetParam().channels; ++c) EXPECT_NEAR(out.Peak(c), kAmplitude * kVolume, 0.005f) << c;
}

INSTANTIATE_TEST_SUITE_P(Audio, MixerPeak,
                         ::testing::Values(PeakCase{44100, 2}, PeakCase{48000, 2}, PeakCase{22050, 2},
                                           PeakCase{44100, 1}));

// Where the mixer starts a voice just published: the game's position, in the clip's samples.
int PublishedSample(AudioSource& source, const AudioClip& clip) {
    return int(std::lround(source.GetTime() * clip.SampleRate()));
}

TEST_F(MixerTest, AtTheClipsOwnRateTheOutputIsTheClipSampleForSample) {
    // The start is read after the frame that published the voice, since playing time moves on with
    // frames. The comparison with the clip's samples begins there.
    const int start = PublishedSample(PlaySine(), *sine);
    const Buffer out = Mix(256);
    for (int f = 0; f < 256; ++f) {
        ASSERT_NEAR(out.At(f, 0), sine->Samples()[start + f] * kVolume, 1e-5f) << f;
        // An unplaced mono clip must reach both channels as the very same value, hence the exact
        // comparison.
        ASSERT_EQ(out.At(f, 1), out.At(f, 0));
    }
}

TEST_F(MixerTest, TheWaveRunsOnAcrossFramesWithoutJumpingToTheGamePosition) {
    // The device pulls at its own pace; a new frame's publish must neither restart nor skip the sound.
    AudioSource& source = PlaySine();
    // Taken now, because the three frames below move the game's own position while the mixer's
    // depends on the samples it has handed out.
    const int start = PublishedSample(source, *sine);
    Mix(512);
    ctx.Frames(3);
    // If the game's position happened to equal start + 512, the check below could not tell a
    // continued wave from one that jumped to the game's position.
    ASSERT_NE(PublishedSample(source, *sine), start + 512) << "the game has moved elsewhere";
    const Buffer second = Mix(4);
    for (int f = 0; f < 4; ++f)
        EXPECT_NEAR(second.At(f, 0), sine->Samples()[start + 512 + f] * kVolume, 1e-5f);
}

TEST_F(MixerTest, AJumpRestartsTheMixAtTheNewPosition) {
    AudioSource& source = PlaySine();
    Mix(512);
    // Unlike ordinary progress between frames, a position set by the game must be followed: the
    // mix restarts near half a second instead of carrying on at its 512th frame.
    source.SetTime(0.5);
    ctx.Frames(1);
    const int start = PublishedSample(source, *sine);
    const Buffer out = Mix(4);
    for (int f = 0; f < 4; ++f) EXPECT_NEAR(out.At(f, 0), sine->Samples()[start + f] * kVolume, 1e-5f);
}

TEST_F(MixerTest, MuteGivesSilenceAndUnmuteBringsTheSoundBack) {
    PlaySine();
    System().SetMute(true);
    const Buffer muted = Mix(1024);
    EXPECT_EQ(muted.Peak(0), 0.0f);
    EXPECT_EQ(muted.Peak(1), 0.0f);
    // Muting silences the output but does not stop the sources, which is why the sound can return
    // below without Play being called again.
    EXPECT_TRUE(System().PlayingSources().size() == 1) << "muted sounds go on playing";
    System().SetMute(false);
    EXPECT_NEAR(Mix(1024).Peak(0), kAmplitude * kVolume, 0.005f);
}

TEST_F(MixerTest, MasterVolumeScalesEverything) {
    PlaySine();
    System().SetMasterVolume(0.5f);
    EXPECT_NEAR(Mix(1024).Peak(0), kAmplitude * kVolume * 0.5f, 0.005f);
}

TEST_F(MixerTest, NothingPlayingIsSilenceAndLoudSumsAreClipped) {
    EXPECT_EQ(Mix(64).Peak(0), 0.0f) << "the buffer is cleared, not left as it was";
    for (int i = 0; i < 4; ++i) PlaySine({.volume = 1.0f, .loop = true});
    // Four sines of amplitude 0.5 can add up to as much as 2, so a peak of exactly 1 shows the
    // limit at work.
    EXPECT_EQ(Mix(2048).Peak(0), 1.0f);
}

TEST_F(MixerTest, APausedGameOrSourceHoldsItsVoiceSilent) {
    AudioSource& source = PlaySine();
    Time::SetTimeScale(0.0f);
    ctx.Frames(1);
    EXPECT_EQ(Mix(512).Peak(0), 0.0f);
    // Time runs again before the source is paused, so the second silence comes from the source's
    // own pause and not from the stopped clock.
    Time::SetTimeScale(1.0f);
    source.Pause();
    ctx.Frames(1);
    EXPECT_EQ(Mix(512).Peak(0), 0.0f);
    source.UnPause();
    ctx.Frames(1);
    EXPECT_GT(Mix(512).Peak(0), 0.3f);
}

TEST_F(MixerTest, AOneShotThatDoesNotLoopEndsInTheMixToo) {
    AudioSource& source = ctx.Make("Speaker").AddComponent<AudioSource>();
    source.PlayOneShot(MakeSineClip("Blip", 1000.0f, 0.01f, kAmplitude), 0.5f);
    ctx.Frames(1);  // the game is already past the blip's end: nothing is published
    EXPECT_EQ(Mix(1024).Peak(0), 0.0f);

    source.PlayOneShot(sine, 0.5f);
    ctx.Frames(1);
    const Buffer out = Mix(2048);
    EXPECT_NEAR(out.Peak(0), kAmplitude * 0.5f, 0.005f) << "a one-shot plays at its volume scale";
}

TEST_F(MixerTest, APlacedSourceLeansToItsSideAndFadesWithDistance) {
    Entity& ears = ctx.Make("Camera");
    ears.AddComponent<AudioListener>();
    // This is the identity rotation, w first: the listener looks along +z with +x to its right, so
    // the source at x = 10 is fully on the right.
    ears.GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
    AudioSource& right = PlaySine({.volume = 1.0f, .loop = true, .spatialBlend = 1.0f, .minDistance = 1.0f});
    right.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    // PlaySine ran its frame with the source still at its first place, so another frame is needed
    // to publish the new position.
    ctx.Frames(1);
    Buffer out = Mix(2048);
    EXPECT_NEAR(out.Peak(1), kAmplitude * 0.1f, 0.002f) << "at ten times its near distance";
    EXPECT_EQ(out.Peak(0), 0.0f) << "straight to the right";

    right.SetSpatialBlend(0.0f);
    ctx.Frames(1);
    out = Mix(2048);
    EXPECT_NEAR(out.Peak(0), kAmplitude, 0.005f) << "an unplaced sound is heard the same everywhere";
    EXPECT_NEAR(out.Peak(1), kAmplitude, 0.005f);
}

TEST_F(MixerTest, ASourceFadingToSilenceIsGoneBeyondItsFarDistanceWhereAnInverseOneIsStillHeard) {
    Entity& ears = ctx.Make("Camera");
    ears.AddComponent<AudioListener>();
    AudioSource& bell = PlaySine({.volume = 1.0f, .loop = true, .spatialBlend = 1.0f, .minDistance = 15.0f,
                                  .maxDistance = 250.0f, .rolloff = AudioRolloff::InverseToSilence});
    // Up to the near distance of 15 m the gain is 1. At 30 m the inverse law gives 15 / 30 = 0.5,
    // and the silencing one multiplies that by (250 - 30) / (250 - 15). At 1100 m the inverse gain
    // is held at its value for 250 m, 15 / 250 = 0.06, while the silencing one is 0.
    const struct {
        float distance;  // m straight ahead
        float silencing, inverse;
    } cases[] = {{10.0f, 1.0f, 1.0f}, {30.0f, 0.5f * 220.0f / 235.0f, 0.5f}, {1100.0f, 0.0f, 0.06f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " m");
        bell.GetTransform().SetPosition({0.0f, 0.0f, c.distance});
        // The second half of each round leaves the source on the plain inverse law, so the fading
        // one is set again here.
        bell.SetRolloff(AudioRolloff::InverseToSilence);
        ctx.Frames(1);
        Buffer out = Mix(2048);
        EXPECT_NEAR(out.Peak(0), kAmplitude * c.silencing, 0.002f);
        EXPECT_EQ(out.Peak(0), out.Peak(1)) << "straight ahead";
        bell.SetRolloff(AudioRolloff::Inverse);
        ctx.Frames(1);
        out = Mix(2048);
        EXPECT_NEAR(out.Peak(0), kAmplitude * c.inverse, 0.002f);
    }
}

TEST_F(MixerTest, TheDeviceThreadMixesWhileTheGameStartsAndDropsSounds) {
    // The sound device pulls from its own thread; every clip it reads must stay alive while the frame
    // thread replaces what sounds (run under the sanitizers, this shows a freed clip or a race).
    // The device takes its handle on the frame thread, before it starts; the scene is not its to touch.
    const std::shared_ptr<AudioMixer> mixer = System().Mixer();
    // Both are atomic because the two threads share them: one tells the device to stop, the other
    // counts the buffers it has mixed.
    std::atomic<bool> done{false};
    std::atomic<int> buffers{0};
    std::thread device([&] {
        std::vector<float> out(256 * 2);
        while (!done) {
            mixer->Mix(out.data(), 256, 2);
            ++buffers;
        }
    });
    for (int frame = 0; frame < 120; ++frame) {
        Entity& speaker = ctx.Make("Speaker");
        AudioSource& source = speaker.AddComponent<AudioSource>(AudioSourceSettings{.clip = sine});
        source.Play();
        // The short clip is a temporary that the test keeps no handle to, so its lifetime rests on
        // what plays it, while the device may still be reading it.
        source.PlayOneShot(MakeSineClip("Short", 880.0f, 0.05f, kAmplitude));
        ctx.Frames(1);
        ctx.Scene().Destroy(speaker);
    }
    while (buffers < 10) std::this_thread::yield();
    done = true;
    // The thread must be joined before its captured locals go out of scope, and before the count
    // below is read.
    device.join();
    // The last speaker was destroyed after the loop's last frame, so one more frame has to publish
    // the empty set of voices.
    ctx.Frames(1);
    EXPECT_EQ(Mixer().VoiceCount(), 0u);
}

}  // namespace
}  // namespace engine
