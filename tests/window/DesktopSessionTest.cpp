// The window on a virtual X server, as on a desktop: it remembers its size, place and fullscreen
// state in the data folder's stored settings, F11 toggles fullscreen, a remembered place is brought
// inside the display it opens on, and what stops the game is shown in a message box.

#include <stb_image.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/blackbox/ProgramRun.h"
#include "tests/blackbox/ScratchFolder.h"
#include "tests/window/FreshProfile.h"

namespace {

namespace fs = std::filesystem;
using blackbox::ProgramResult;
using blackbox::ProgramRun;

class DesktopSession : public ::testing::Test {
protected:
    void SetUp() override {
        root = blackbox::MakeScratchFolder("safar-desktop");
        ASSERT_FALSE(root.empty());
        data = root / "data";
        ASSERT_EQ(std::system("command -v xvfb-run xdotool xwininfo sqlite3 > /dev/null 2>&1"), 0)
            << "xvfb-run, xdotool, xwininfo and sqlite3 come with scripts/install-deps";
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs a shell script on a virtual X server of that size; $SAFAR is the program, $DATA the data
    // folder.
    ProgramResult OnX(const std::string& screen, const std::string& script) const {
        const std::map<std::string, std::optional<std::string>> environment = {
            {"HOME", (root / "home").string()},
            {"SAFAR_DATA_DIR", std::nullopt},
            {"XDG_DATA_HOME", std::nullopt},
            {"SDL_VIDEODRIVER", std::nullopt},
            {"SDL_AUDIODRIVER", "dummy"},
            {"SAFAR", SAFAR_PROGRAM},
            {"DATA", data.string()},
        };
        return ProgramRun{
            {"xvfb-run", "-a", "-s", "-screen 0 " + screen + "x24", "sh", "-c", script}, environment, root}
            .Run();
    }

    // The size of the last frame a short run draws: `play --frames 90 --screenshot` and its options.
    std::optional<std::pair<int, int>> Drawn(const std::string& screen,
                                             const std::string& playOptions) const {
        const fs::path shot = root / "shot.png";
        fs::remove(shot);
        const ProgramResult run =
            OnX(screen, "\"$SAFAR\" --data-dir \"$DATA\" play --frames 90 --screenshot " + shot.string() +
                            " " + playOptions);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        int width = 0, height = 0, channels = 0;
        if (!stbi_info(shot.c_str(), &width, &height, &channels)) return std::nullopt;
        return std::pair{width, height};
    }

    // "key=value" of the window's stored settings, in key order.
    std::string Stored() const {
        const ProgramResult run =
            ProgramRun{{"sqlite3", (data / "prefs.db").string(),
                        "SELECT key || '=' || value FROM prefs WHERE key LIKE 'Window%' "
                        "OR key = 'Fullscreen' ORDER BY key;"},
                       {},
                       root}
                .Run();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }

    void Store(const std::string& values) const {
        const ProgramResult run =
            ProgramRun{{"sqlite3", (data / "prefs.db").string(),
                        "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES " + values + ";"},
                       {},
                       root}
                .Run();
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    fs::path root;
    fs::path data;
};

TEST_F(DesktopSession, F11GoesFullscreenAndTheNextRunStartsThere) {
    // The game on the real clock; F11 once its window is up, then the window is closed.
    const ProgramResult run = OnX("1600x900",
                                  "\"$SAFAR\" --data-dir \"$DATA\" play --size 1000x600 & game=$!\n"
                                  "timeout 60 xdotool search --sync --onlyvisible --name Safar > /dev/null\n"
                                  "sleep 1; xdotool key F11; sleep 2\n"
                                  "kill -TERM $game; wait $game");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The size and place kept are the window's own, from before it went fullscreen (centred).
    EXPECT_EQ(Stored(), "Fullscreen=1\nWindowHeight=600\nWindowWidth=1000\nWindowX=300\nWindowY=150\n");

    EXPECT_EQ(Drawn("1600x900", ""), std::pair(1600, 900));
    // The settings panel's choice (stored off) is followed the same way.
    Store("('Fullscreen', 'int', 0)");
    EXPECT_EQ(Drawn("1600x900", ""), std::pair(1000, 600));
}

TEST_F(DesktopSession, ARememberedPlaceOpensInsideTheDisplay) {
    const ProgramResult stored = blackbox::StoreFreshProfile(SAFAR_PROGRAM, data, root);
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    // Last closed on a larger display, partly off its left edge.
    Store(
        "('WindowX', 'int', -300), ('WindowY', 'int', 100), ('WindowWidth', 'int', 2400), "
        "('WindowHeight', 'int', 700)");
    EXPECT_EQ(Drawn("1600x900", ""), std::pair(1600, 700));
    EXPECT_EQ(Stored(), "WindowHeight=700\nWindowWidth=1600\nWindowX=0\nWindowY=100\n");

    // A size on the command line wins, centred, and is what is kept.
    EXPECT_EQ(Drawn("1600x900", "--size 800x600"), std::pair(800, 600));
    EXPECT_EQ(Stored(), "WindowHeight=600\nWindowWidth=800\nWindowX=400\nWindowY=150\n");
}

// The dock matches the window to the desktop entry by its class, and shows the window's own icon.
TEST_F(DesktopSession, TheWindowHasTheDesktopEntrysClassAndTheIcon) {
    const char* source = std::getenv("SAFAR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream entry(fs::path(source) / "app/install/safar.desktop");
    std::string wmClass;
    for (std::string line; std::getline(entry, line);)
        if (line.starts_with("StartupWMClass=")) wmClass = line.substr(line.find('=') + 1);
    ASSERT_FALSE(wmClass.empty()) << "the desktop entry names the window's class";

    const ProgramResult run = OnX(
        "1600x900",
        "\"$SAFAR\" --data-dir \"$DATA\" play --size 800x600 & game=$!\n"
        "window=$(timeout 60 xdotool search --sync --onlyvisible --name Safar | head -1)\n"
        // The icon is set once the window is open: a moment later on a busy machine.
        "for i in $(seq 100); do xprop -id $window _NET_WM_ICON | grep -q Icon && break; sleep 0.1; done\n"
        "xprop -id $window WM_CLASS _NET_WM_ICON | head -2\n"
        "kill -TERM $game; wait $game");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("WM_CLASS(STRING) = \"" + wmClass + "\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Icon (64 x 64)"), std::string::npos) << run.out;
}

// The player started the game from the desktop's menu: no terminal shows stderr. Each cause is a
// line of shell put before the game's own options.
TEST_F(DesktopSession, WhatStopsTheGameIsShownInABoxAsWellAsOnStderr) {
    const fs::path content = root / "content";
    const char* source = std::getenv("SAFAR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    fs::copy(fs::path(source) / "content", content, fs::copy_options::recursive);
    std::ofstream(content / "cars.json") << "{ not json";
    struct Case {
        const char* name;
        std::string environment;  // variables for the game's run
        std::string options;      // before the command
        const char* onStderr;
    };
    const Case cases[] = {
        {"a content file that does not load", "", "--content-dir " + content.string(), "cars.json"},
        // Mesa offering no more than OpenGL 3.0, as an old graphics driver would.
        {"no OpenGL 3.3", "MESA_GL_VERSION_OVERRIDE=3.0", "", "no OpenGL 3.3 core context"},
    };
    for (const Case& c : cases) {
        // Waits for the box (a dialog named Safar; the game's window, where it opens for a moment, is
        // no dialog), notes it, and closes it with Return as a player would.
        const ProgramResult run =
            OnX("1600x900",
                c.environment + " \"$SAFAR\" --data-dir \"$DATA\" " + c.options +
                    " play & game=$!\n"
                    // Up to two minutes: the suite may keep the machine busy.
                    "for i in $(seq 1200); do\n"
                    "  for w in $(xwininfo -root -tree | grep '\"Safar\"' | awk '{print $1}'); do\n"
                    "    xprop -id $w _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG &&\n"
                    "      xwininfo -id $w | grep -q IsViewable && box=$w\n"
                    "  done\n"
                    "  [ -n \"$box\" ] && break\n"
                    // A game that has ended shows no box any more: no need to wait on.
                    "  kill -0 $game 2>/dev/null || break; sleep 0.1\n"
                    "done\n"
                    "[ -n \"$box\" ] && echo box shown && xdotool windowfocus --sync $box key Return\n"
                    "[ -n \"$box\" ] || { echo no box after $i tries; xwininfo -root -tree; kill $game; }\n"
                    "wait $game; echo exit $?");
        EXPECT_NE(run.out.find("box shown"), std::string::npos) << c.name << ": " << run.out << run.err;
        EXPECT_NE(run.out.find("exit 1"), std::string::npos) << c.name << ": " << run.out;
        EXPECT_NE(run.err.find(c.onStderr), std::string::npos) << c.name << ": " << run.err;

        // A run of a fixed number of frames is a script's: stderr only, no box waiting for a click.
        const ProgramResult scripted = OnX("1600x900", c.environment + " \"$SAFAR\" --data-dir \"$DATA\" " +
                                                           c.options + " play --frames 10");
        EXPECT_EQ(scripted.exitCode, 1) << c.name;
        EXPECT_NE(scripted.err.find(c.onStderr), std::string::npos) << c.name << ": " << scripted.err;
    }
}

}  // namespace
