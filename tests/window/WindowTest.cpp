// `safar play --frames N --screenshot FILE`: the game drawn in its window, looked at in the picture.
// Every run draws offscreen (no display is needed) with no sound device, in a fresh data folder.

#include <signal.h>
#include <spawn.h>
#include <stb_image.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "packages/gameservices/CloudDatabase.h"
#include "tests/blackbox/ProgramRun.h"
#include "tests/blackbox/ScratchFolder.h"
#include "tests/window/Picture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using blackbox::ProgramResult;
using blackbox::ProgramRun;

using window_testing::Load;
using window_testing::Near;
using window_testing::Picture;
using window_testing::Rgb;

// What a scene with no camera shows (the main menu): the background of a camera as made.
const Rgb kBackground{48, 77, 120};
// The menu's buttons, before their black labels.
const Rgb kButton{230, 230, 230};

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        root = blackbox::MakeScratchFolder("safar-window");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override { fs::remove_all(root); }

    // HOME in the temporary folder, no data-folder variables, no display, no sound device.
    std::map<std::string, std::optional<std::string>> Environment(const std::string& videoDriver) const {
        return {
            {"HOME", (root / "home").string()}, {"SAFAR_DATA_DIR", std::nullopt},
            {"XDG_DATA_HOME", std::nullopt},    {"SDL_VIDEODRIVER", videoDriver},
            {"SDL_AUDIODRIVER", "dummy"},       {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
        };
    }

    ProgramResult Safar(std::vector<std::string> arguments, std::string videoDriver = "offscreen") const {
        arguments.insert(arguments.begin(), SAFAR_PROGRAM);
        return ProgramRun{arguments, Environment(videoDriver), root}.Run();
    }

    // Starts safar and leaves it running; -1 when it cannot start.
    pid_t Start(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), SAFAR_PROGRAM);
        const auto changes = Environment("offscreen");
        std::vector<std::string> texts;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text(*entry);
            if (!changes.contains(text.substr(0, text.find('=')))) texts.push_back(text);
        }
        for (const auto& [name, value] : changes) {
            if (value) texts.push_back(name + "=" + *value);
        }
        std::vector<char*> argv, envp;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : texts) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
    }

    // The exit code once it has ended within the time, else nullopt (and it is killed).
    static std::optional<int> WaitForExit(pid_t pid, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return std::nullopt;
    }

    // Plays that many frames from a build index and returns the last one's picture.
    std::optional<Picture> Play(int frames, int scene = 0) {
        const fs::path shot = root / "shot.png";
        const ProgramResult run =
            Safar({"--data-dir", (root / "data").string(), "play", "--frames", std::to_string(frames),
                   "--scene", std::to_string(scene), "--size", "1920x1080", "--screenshot", shot.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Load(shot);
    }

    // Plays the main menu's first frames on a virtual X server of that screen size (as a desktop
    // session would have, instead of drawing into memory) and returns the last one's picture.
    std::optional<Picture> OnXDisplay(const std::string& screen,
                                      const std::vector<std::string>& playOptions) {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
            ADD_FAILURE() << "xvfb-run is not installed (scripts/install-deps installs it)";
            return std::nullopt;
        }
        const fs::path shot = root / "x.png";
        auto environment = Environment("x11");
        environment["SDL_VIDEODRIVER"] = std::nullopt;
        std::vector<std::string> arguments = {"xvfb-run",
                                              "-a",
                                              "-s",
                                              "-screen 0 " + screen + "x24",
                                              SAFAR_PROGRAM,
                                              "--data-dir",
                                              (root / "data").string(),
                                              "play",
                                              "--frames",
                                              "150",
                                              "--screenshot",
                                              shot.string()};
        arguments.insert(arguments.end(), playOptions.begin(), playOptions.end());
        const ProgramResult run = ProgramRun{arguments, environment, root}.Run();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Load(shot);
    }

    fs::path root;
};

TEST_F(Window, TheMainMenuDrawsItsButtonsOverTheBackground) {
    // Past the 2.1 s logo of the run's first start.
    const std::optional<Picture> menu = Play(180);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->width, 1920);
    EXPECT_EQ(menu->height, 1080);
    EXPECT_GT(menu->DistinctColours(), 20u) << "text is drawn smooth, in many shades";
    // The left of the screen, between the corner buttons, is the bare background.
    EXPECT_GT(menu->Share(0.02, 0.35, 0.25, 0.65, [](const Rgb& p) { return Near(p, kBackground, 3); }),
              0.99);
    // The four menu buttons two by two in the middle: light grey boxes with dark labels.
    const double button =
        menu->Share(0.29, 0.42, 0.71, 0.62, [](const Rgb& p) { return Near(p, kButton, 3); });
    EXPECT_GT(button, 0.5);
    const double label =
        menu->Share(0.29, 0.42, 0.71, 0.62, [](const Rgb& p) { return p[0] < 60 && p[1] < 60; });
    EXPECT_GT(label, 0.005);
    // The title above them in white.
    EXPECT_GT(menu->Share(0.4, 0.1, 0.6, 0.25,
                          [](const Rgb& p) {
                              return Near(p, {255, 255, 255}, 10);
                          }),
              0.02);
    // The balances top right, on a panel that darkens the background to two fifths.
    const Rgb panel{19, 31, 48};
    EXPECT_GT(menu->Share(0.65, 0.025, 0.95, 0.09, [&](const Rgb& p) { return Near(p, panel, 3); }), 0.6);
}

TEST_F(Window, TheFirstStartShowsTheLogoFirst) {
    const std::optional<Picture> logo = Play(30);
    ASSERT_TRUE(logo);
    // The logo covers the menu: no button grey in the middle.
    EXPECT_LT(logo->Share(0.40, 0.27, 0.60, 0.75, [](const Rgb& p) { return Near(p, kButton, 3); }), 0.01);
    EXPECT_LT(logo->Share(0.02, 0.35, 0.25, 0.65, [](const Rgb& p) { return Near(p, kBackground, 3); }),
              0.01);
}

TEST_F(Window, TheGarageDrawsItsCarOnTheTurntable) {
    const std::optional<Picture> garage = Play(90, 1);
    ASSERT_TRUE(garage);
    EXPECT_EQ(garage->width, 1920);
    // Car 0 is painted almost white; lit by the garage's sun its faces come out in many bright
    // shades in the middle of the view, where the turntable and the background are dark.
    const double paint = garage->Share(0.35, 0.3, 0.65, 0.75, [](const Rgb& p) {
        return p[0] > 150 && p[1] > 150 && p[2] > 140 && std::abs(p[0] - p[2]) < 40;
    });
    EXPECT_GT(paint, 0.05);
}

// The driving HUD of mission 1's start, as drawn: the gauges' fuel and nitro bars full in their
// colours with the speed beside them, and the minimap's arrow in the map's middle, turned to the
// car's heading (east at this start: the arrow's light right half lies below its middle).
TEST_F(Window, TheDrivingHudDrawsItsGaugesAndTheMinimapArrow) {
    const std::optional<Picture> drive = Play(30, 3);
    ASSERT_TRUE(drive);
    ASSERT_EQ(drive->width, 1920);
    const Rgb fuel{255, 179, 26}, nitro{64, 166, 255}, arrowLight{255, 210, 58};
    EXPECT_GT(drive->Share(0.152, 0.1705, 0.189, 0.1765, [&](const Rgb& p) { return Near(p, fuel, 10); }),
              0.8);
    EXPECT_GT(drive->Share(0.273, 0.1705, 0.306, 0.1765, [&](const Rgb& p) { return Near(p, nitro, 10); }),
              0.8);
    EXPECT_GT(drive->Share(0.01, 0.157, 0.07, 0.19,
                           [](const Rgb& p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }),
              0.02)
        << "the speed's white text";
    const auto light = [&](const Rgb& p) { return Near(p, arrowLight, 12); };
    const double above = drive->Share(0.898, 0.134, 0.924, 0.157, light);
    const double below = drive->Share(0.898, 0.157, 0.924, 0.181, light);
    EXPECT_GT(above + below, 0.03) << "the arrow is drawn in the map's middle";
    EXPECT_GT(below, 2.0 * above) << "turned to point east";
}

TEST_F(Window, ClosingTheWindowLeavesTheGameItsOwnWayAndSaves) {
    const fs::path data = root / "data";
    // A run that ends by its frame count does not quit the game: nothing is saved to the cloud.
    ASSERT_EQ(
        Safar({"--data-dir", data.string(), "--services", "latency=5", "play", "--frames", "60"}).exitCode,
        0);
    auto cloud = gameservices::CloudDatabase::ReadContents((data / "cloud").string());
    ASSERT_TRUE(cloud);
    // (Whether the sign-in landed within so short a run depends on the machine's speed.)
    for (const auto& game : cloud->savedGames) EXPECT_EQ(game.modifiedMs, 0) << "opened, never written";

    // On the real clock until the window is closed (SDL turns the terminate signal into the close
    // request the window's close button makes).
    fs::remove_all(data / "cloud");  // a fresh cloud, so that its score shows this run's sign-in
    const pid_t game = Start({"--data-dir", data.string(), "--services", "latency=5"});
    ASSERT_GT(game, 0);
    // Signed in, the game posts the kilometres: then it stands in the main menu.
    auto signedIn = [&] {
        const auto contents = gameservices::CloudDatabase::ReadContents((data / "cloud").string());
        return contents && !contents->scores.empty();
    };
    const auto started = std::chrono::steady_clock::now();
    while (!signedIn() && std::chrono::steady_clock::now() - started < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(signedIn()) << "the game did not sign in";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(game, SIGTERM);
    EXPECT_EQ(WaitForExit(game, std::chrono::seconds(30)), 0);

    // The way out posted the kilometres and wrote the profile's record as the saved game.
    cloud = gameservices::CloudDatabase::ReadContents((data / "cloud").string());
    ASSERT_TRUE(cloud);
    ASSERT_EQ(cloud->savedGames.size(), 1u);
    EXPECT_GT(cloud->savedGames[0].modifiedMs, 0);
    const std::string record(cloud->savedGames[0].data.begin(), cloud->savedGames[0].data.end());
    EXPECT_NE(record.find("|5000|"), std::string::npos) << record;
}

TEST_F(Window, OnAnXDisplayTheWindowOpensAtTheSizeAsked) {
    const std::optional<Picture> menu = OnXDisplay("1920x1080", {"--size", "1280x720"});
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->width, 1280);
    EXPECT_EQ(menu->height, 720);
    // Left of the menu's buttons and between the corner buttons: the bare background.
    EXPECT_GT(menu->Share(0.02, 0.35, 0.15, 0.65, [](const Rgb& p) { return Near(p, kBackground, 3); }),
              0.99);
}

TEST_F(Window, PlayFullscreenFillsTheDisplay) {
    const std::optional<Picture> menu = OnXDisplay("1600x900", {"--size", "1280x720", "--fullscreen"});
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->width, 1600);
    EXPECT_EQ(menu->height, 900);
}

// A laptop's 4K screen at twice the density: the window is asked for in points and drawn in
// pixels, and the menus keep their size on the screen, drawn at twice the pixels. Weston, nested in a
// virtual X server, scales its output by 2; the game runs on it as a Wayland client.
TEST_F(Window, OnADisplayScaledTwiceTheMenusAreDrawnAtTwiceThePixels) {
    ASSERT_EQ(std::system("command -v xvfb-run weston > /dev/null 2>&1"), 0)
        << "xvfb-run and weston come with scripts/install-deps";
    // Past the 2.1 s logo of the first start: the main menu's buttons and texts.
    const fs::path single = root / "single.png", twice = root / "twice.png";
    // No banner: it comes in real time, which the two runs spend differently.
    const ProgramResult once =
        Safar({"--data-dir", (root / "data1").string(), "--ads", "nofill", "play", "--frames", "180",
               "--size", "960x540", "--screenshot", single.string()});
    ASSERT_EQ(once.exitCode, 0) << once.err;

    const fs::path runtime = root / "xdg";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    auto environment = Environment("wayland");
    environment["XDG_RUNTIME_DIR"] = runtime.string();
    environment["SAFAR"] = SAFAR_PROGRAM;
    const std::string script =
        "weston --backend=x11-backend.so --use-pixman --width=2000 --height=1200 --scale=2 "
        "--socket=safar-test --no-config --idle-time=0 > weston.log 2>&1 & compositor=$!\n"
        "for i in $(seq 100); do [ -S \"$XDG_RUNTIME_DIR/safar-test\" ] && break; sleep 0.1; done\n"
        "WAYLAND_DISPLAY=safar-test \"$SAFAR\" --data-dir " +
        (root / "data2").string() + " --ads nofill play --frames 180 --size 960x540 --screenshot " +
        twice.string() +
        "; code=$?\n"
        "kill $compositor; exit $code";
    const ProgramResult scaled =
        ProgramRun{{"xvfb-run", "-a", "-s", "-screen 0 2000x1200x24", "sh", "-c", script}, environment, root}
            .Run();
    ASSERT_EQ(scaled.exitCode, 0) << scaled.err;

    const std::optional<Picture> small = Load(single), large = Load(twice);
    ASSERT_TRUE(small && large);
    ASSERT_EQ(small->width, 960);
    ASSERT_EQ(large->width, 1920);
    ASSERT_EQ(large->height, 1080);
    // Each 2 x 2 block of the scaled picture, averaged, is the pixel of the unscaled one: the same
    // layout at twice the pixels, not the layout of a screen twice as large.
    double difference = 0.0;
    for (int y = 0; y < small->height; ++y) {
        for (int x = 0; x < small->width; ++x) {
            const Rgb a = large->At(2 * x, 2 * y), b = large->At(2 * x + 1, 2 * y),
                      c = large->At(2 * x, 2 * y + 1), d = large->At(2 * x + 1, 2 * y + 1),
                      p = small->At(x, y);
            for (int k = 0; k < 3; ++k) difference += std::abs((a[k] + b[k] + c[k] + d[k]) / 4.0 - p[k]);
        }
    }
    EXPECT_LT(difference / (small->width * small->height * 3), 4.0);
}

// `play --record` on a virtual X server while keys drive the car of a free ride, then the recording
// played headless: it reaches the recorded state hash. The same recording with one key press taken out
// does not, so the hash does follow the drive.
TEST_F(Window, ARecordedDriveReplaysHeadlessToTheSameStateHash) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null 2>&1") != 0) {
        ADD_FAILURE() << "xvfb-run or xdotool is not installed (scripts/install-deps installs them)";
        return;
    }
    const fs::path recording = root / "drive.json";
    // On the real clock, as a player plays; the keys come at whichever frames they reach, and the
    // recording keeps them there. The terminate signal is the window's close request (SDL turns one
    // into the other), so the game leaves its own way, as the player's close button makes it.
    const std::string script =
        std::string(SAFAR_PROGRAM) + " --data-dir '" + (root / "data").string() +
        "' play --size 800x600 --scene 5 --record '" + recording.string() +
        "' & pid=$!; xdotool search --sync --name Safar > /dev/null; sleep 1;"
        " xdotool keydown w; sleep 1.5; xdotool keydown d; sleep 0.5; xdotool keyup d; xdotool keyup w;"
        " sleep 0.3; kill -TERM $pid; wait $pid";
    auto environment = Environment("x11");
    environment["SDL_VIDEODRIVER"] = std::nullopt;
    const ProgramResult recorded =
        ProgramRun{{"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "sh", "-c", script}, environment, root}
            .Run();
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;

    std::ifstream in(recording);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t keyW = text.find("[0,23,");  // a key-down event of W
    ASSERT_NE(keyW, std::string::npos) << "the keys did not reach the game while it recorded";

    const ProgramResult replayed = Safar({"--headless", "--replay", recording.string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("the replay reached the recorded state"), std::string::npos) << replayed.out;

    // Without the throttle the car stays where it was: the replay parts from the recording.
    std::string withoutThrottle = text;
    withoutThrottle.replace(keyW, 6, "[1,23,");  // the press becomes a release
    const fs::path tampered = root / "tampered.json";
    std::ofstream(tampered) << withoutThrottle;
    const ProgramResult parted = Safar({"--headless", "--replay", tampered.string()});
    EXPECT_EQ(parted.exitCode, 1) << parted.out << parted.err;
    EXPECT_NE(parted.out.find("the replay differs from the recording"), std::string::npos) << parted.out;
}

TEST_F(Window, WithoutAnyDisplayItSaysWhyAndFails) {
    // SDL's dummy video driver has no OpenGL.
    const ProgramResult run =
        Safar({"--data-dir", (root / "data").string(), "play", "--frames", "1"}, "dummy");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot open the game window"), std::string::npos) << run.err;
}

// With no display and no driver named, SDL would pick its offscreen driver on its own and the game
// would run where nobody sees it: the window refuses it and says how to draw into memory on purpose.
TEST_F(Window, WithoutADisplayOrANamedDriverItRefusesToRunUnseen) {
    auto environment = Environment("");
    environment["SDL_VIDEODRIVER"] = std::nullopt;
    const ProgramResult run = ProgramRun{{SAFAR_PROGRAM, "--data-dir", (root / "data").string(), "play",
                                          "--frames", "1", "--screenshot", (root / "shot.png").string()},
                                         environment,
                                         root}
                                  .Run();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot open the game window (no display: SDL found only its offscreen driver)"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("SDL_VIDEODRIVER=offscreen draws into memory"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(root / "shot.png"));
}

TEST_F(Window, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const ProgramResult run = Safar({"--data-dir", (root / "data").string(), "play", "--frames", "2",
                                     "--screenshot", (root / "no-such-folder" / "shot.png").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err;
}

TEST_F(Window, AStartAtACrossingTheSceneHasNotSaysSoAndFails) {
    // The coast has two crossings.
    const ProgramResult run = Safar(
        {"--data-dir", (root / "data").string(), "play", "--frames", "5", "--scene", "6", "--at-crossing", "2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--at-crossing: this scene has 2 level crossings"), std::string::npos) << run.err;
}

TEST_F(Window, PlayOptionsAreCheckedBeforeAnythingOpens) {
    const std::vector<std::vector<std::string>> wrong = {
        {"play", "--frames", "0"},
        {"play", "--scene", "7"},
        {"play", "--frames", "ten"},
        {"play", "--frames", "9", "--hold", "W:9-3"},
        {"play", "--frames", "9", "--hold", "W"},
        {"play", "--hold", "W:1-2"},
        {"play", "--multisampling", "4"},
        {"play", "--at-crossing", "0"},
        {"play", "--scene", "2", "--at-crossing", "0"},
        {"play", "--scene", "5", "--at-crossing", "0", "--record", "run.json"},
        {"--ads", "nofill", "cloud", "show"},
    };
    for (const auto& arguments : wrong) {
        const ProgramResult run = Safar(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments[0] << " " << arguments[1];
        EXPECT_NE(run.err, "") << arguments[0] << " " << arguments[1];
        EXPECT_FALSE(fs::exists(root / "home" / ".local"));
    }
}

}  // namespace
