// What the game's window run plays, recorded by SDL's disk audio driver (it writes the samples it
// would have sent to a sound card: 32-bit floats, two channels, 44.1 kHz) and judged by the samples'
// statistics: silence with the sound off, the engine's hum rising in pitch as the car speeds up,
// the horn's two tones while H is held, and a level crossing's bell from the moment it closes until
// it opens (the run started before the crossing with its train due: play --at-crossing).

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/blackbox/ProgramRun.h"
#include "tests/blackbox/ScratchFolder.h"
#include "tests/window/FreshProfile.h"

namespace {

namespace fs = std::filesystem;
using blackbox::ProgramResult;
using blackbox::ProgramRun;

constexpr int kRate = 44100;   // Hz, as the game asks of the device
constexpr int kWindow = 4410;  // samples: a tenth of a second
constexpr double kPi = 3.14159265358979323846;

// The left channel of a recording.
std::vector<float> LeftChannel(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> left(bytes.size() / (2 * sizeof(float)));
    for (std::size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], bytes.data() + i * 8, sizeof(float));
    return left;
}

// One tenth of a second of sound and what is heard in it.
struct Window {
    double rms = 0.0;
    double pitch = 0.0;    // Hz: the strongest period from 40 to 200 Hz (the engine's range)
    double horn420 = 0.0;  // amplitude of the horn's two tones
    double horn500 = 0.0;
    double bell1250 = 0.0;  // of the crossing bell's two lowest partials
    double bell3450 = 0.0;
};

// The amplitude of one frequency in the samples (Goertzel).
double Tone(const float* x, int count, double frequency) {
    const double k = 2.0 * std::cos(2.0 * kPi * frequency / kRate);
    double s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < count; ++i) {
        const double s0 = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / count;
}

double Pitch(const float* x, int count) {
    double best = 0.0;
    int bestLag = 0;
    for (int lag = kRate / 200; lag < kRate / 40; ++lag) {
        double c = 0.0;
        for (int i = 0; i + lag < count; i += 2) c += double(x[i]) * x[i + lag];
        if (c > best) {
            best = c;
            bestLag = lag;
        }
    }
    return bestLag ? double(kRate) / bestLag : 0.0;
}

std::vector<Window> Windows(const std::vector<float>& samples) {
    std::vector<Window> windows;
    for (std::size_t at = 0; at + kWindow <= samples.size(); at += kWindow) {
        const float* x = samples.data() + at;
        Window w;
        double sum = 0.0;
        for (int i = 0; i < kWindow; ++i) sum += double(x[i]) * x[i];
        w.rms = std::sqrt(sum / kWindow);
        if (w.rms > 0.01) {
            w.pitch = Pitch(x, kWindow);
            w.horn420 = Tone(x, kWindow, 420.0);
            w.horn500 = Tone(x, kWindow, 500.0);
            w.bell1250 = Tone(x, kWindow, 1250.0);
            w.bell3450 = Tone(x, kWindow, 1250.0 * 2.76);
        }
        windows.push_back(w);
    }
    return windows;
}

bool HornSounds(const Window& w) {
    // Both tones: the engine's harmonics may reach one of them, never both this loud.
    return w.horn420 > 0.08 && w.horn500 > 0.08;
}

// A strike of the bell rings in this tenth of a second: both partials, each ten times or more what
// the idling engine has there. (It is struck twice a second and dies away between, so a window late
// in a strike may miss it.) A crossing across the map rings much fainter.
bool BellSounds(const Window& w) {
    return w.bell1250 > 0.01 && w.bell3450 > 0.004;
}

class SoundWindow : public ::testing::Test {
protected:
    void SetUp() override {
        root = blackbox::MakeScratchFolder("safar-sound");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override { fs::remove_all(root); }

    // Plays frames from a build index with the keys held, and returns what the sound card got.
    std::vector<float> Record(int scene, int frames, const std::vector<std::string>& holds,
                              const std::vector<std::string>& more = {}) {
        const fs::path recording = root / "sound.raw";
        std::vector<std::string> arguments = {
            SAFAR_PROGRAM,          "--data-dir", (root / "data").string(), "play",   "--frames",
            std::to_string(frames), "--scene",    std::to_string(scene),    "--size", "640x360", "--paced"};
        for (const std::string& hold : holds) {
            arguments.push_back("--hold");
            arguments.push_back(hold);
        }
        arguments.insert(arguments.end(), more.begin(), more.end());
        const ProgramResult run = ProgramRun{arguments,
                                             {{"HOME", (root / "home").string()},
                                              {"SAFAR_DATA_DIR", std::nullopt},
                                              {"XDG_DATA_HOME", std::nullopt},
                                              {"DISPLAY", std::nullopt},
                                              {"WAYLAND_DISPLAY", std::nullopt},
                                              {"SDL_VIDEODRIVER", "offscreen"},
                                              {"SDL_AUDIODRIVER", "disk"},
                                              {"SDL_DISKAUDIOFILE", recording.string()}},
                                             root}
                                      .Run();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return LeftChannel(recording);
    }

    // Stores the sound setting off, as the settings panel would.
    void SoundOff() {
        const ProgramResult made = blackbox::StoreFreshProfile(SAFAR_PROGRAM, root / "data", root);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const ProgramResult set =
            ProgramRun{{"sqlite3", (root / "data" / "prefs.db").string(),
                        "INSERT OR REPLACE INTO prefs VALUES ('Sound', 'text', 'False');"},
                       {},
                       root}
                .Run();
        ASSERT_EQ(set.exitCode, 0) << set.err;
    }

    fs::path root;
};

TEST_F(SoundWindow, WithTheSoundOffNothingIsHeardInTheMenuOrOnTheRoad) {
    struct Case {
        const char* name;
        int scene;
        int frames;  // paced at 60 a second
        std::vector<std::string> holds;
    };
    const Case cases[] = {
        {"main menu", 0, 120, {}},
        {"a drive with the horn", 5, 240, {"W:30-200", "H:150-200"}},
    };
    SoundOff();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> samples = Record(c.scene, c.frames, c.holds);
        ASSERT_GE(samples.size(), std::size_t(kWindow)) << "the device ran for a tenth of a second or more";
        float loudest = 0.0f;
        for (const float s : samples) loudest = std::max(loudest, std::fabs(s));
        EXPECT_EQ(loudest, 0.0f);
    }
}

TEST_F(SoundWindow, TheEngineHumsHigherAsTheCarSpeedsUpAndTheHornSoundsWhileHHeld) {
    // Idle for a second and a half of game time, then full throttle; the horn held towards the end.
    const std::vector<Window> windows = Windows(Record(5, 360, {"W:90-330", "H:280-330"}));
    ASSERT_GT(windows.size(), 20u);
    const auto firstHeard =
        std::find_if(windows.begin(), windows.end(), [](const Window& w) { return w.rms > 0.05; });
    ASSERT_NE(firstHeard, windows.end()) << "the engine is heard";
    const auto firstHorn = std::find_if(windows.begin(), windows.end(), HornSounds);
    ASSERT_NE(firstHorn, windows.end()) << "the horn is heard";
    ASSERT_LT(firstHeard, firstHorn);
    // The idling engine: its 55 Hz drone, the lowest pitch heard before the horn (the window in
    // which the sound starts holds a part of it only, and its period reads wrong).
    const double idle = std::min_element(firstHeard, firstHorn, [](const Window& a, const Window& b) {
                            return a.pitch < b.pitch;
                        })->pitch;
    EXPECT_NEAR(idle, 55.0, 5.0);

    // Between idling and the horn: the revs climb through each gear, so the pitch rises over
    // several windows in a row, to far above the idle. A busy machine draws fewer than 60 frames a
    // second, so a climb spreads over more windows with smaller steps: it is judged by what it
    // gains over five windows or more, not by the size of each step.
    double highest = 0.0, biggestClimb = 0.0, climbFrom = firstHeard->pitch;
    int climbWindows = 0;
    for (auto w = firstHeard + 1; w != firstHorn; ++w) {
        EXPECT_FALSE(HornSounds(*w)) << "window " << (w - windows.begin());
        highest = std::max(highest, w->pitch);
        // A fall, or a jump of more than 10 Hz in a tenth of a second (the throttle opening, a gear
        // change), ends a climb; an unchanged pitch does not (the period is read to a whole sample).
        if (w->pitch >= (w - 1)->pitch && w->pitch <= (w - 1)->pitch + 10.0) {
            ++climbWindows;
        } else {
            climbWindows = 0;
            climbFrom = w->pitch;
        }
        if (climbWindows >= 5) biggestClimb = std::max(biggestClimb, w->pitch - climbFrom);
    }
    EXPECT_GT(highest, 1.8 * idle);
    EXPECT_GT(biggestClimb, 10.0) << "Hz gained in one climb of five windows or more";

    // The horn sounds on while held: most windows from its start to its release have both tones.
    const auto hornWindows = std::count_if(firstHorn, windows.end(), HornSounds);
    EXPECT_GE(hornWindows, 6);
    EXPECT_FALSE(HornSounds(windows.back())) << "silent again once H is let go";
}

TEST_F(SoundWindow, TheCrossingBellRingsFromTheCrossingClosingUntilItOpens) {
    // The coast's free ride, the car standing before its first crossing, the one train of the line
    // due at the road five seconds in: the crossing closes about two seconds in and stays closed some
    // eleven seconds while the train passes; the run goes on for a few seconds after.
    const std::vector<Window> windows = Windows(Record(6, 1020, {}, {"--at-crossing", "0"}));
    ASSERT_GT(windows.size(), 150u);
    const auto firstHeard =
        std::find_if(windows.begin(), windows.end(), [](const Window& w) { return w.rms > 0.05; });
    const auto firstBell = std::find_if(windows.begin(), windows.end(), BellSounds);
    ASSERT_NE(firstBell, windows.end()) << "the bell is heard";
    const auto lastBell = std::find_if(windows.rbegin(), windows.rend(), BellSounds).base() - 1;

    // Not while the crossing is open before the train: the engine idles a second or more without it.
    EXPECT_GE(firstBell - firstHeard, 10);
    // While it is closed, a strike every half second, for as long as the train takes to pass.
    for (auto w = firstBell; w + 5 <= lastBell; ++w)
        EXPECT_TRUE(std::any_of(w, w + 5, BellSounds)) << "a half second from window " << (w - windows.begin());
    EXPECT_GE(lastBell - firstBell, 80) << "windows from the first strike to the last";
    // Not once it has opened: a second or more of the engine alone to the end of the recording.
    EXPECT_GE(windows.end() - lastBell, 10);
    EXPECT_GT(windows.back().rms, 0.05) << "the engine still heard at the end";
}

}  // namespace
