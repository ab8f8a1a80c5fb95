#pragma once
// The `safar` program's command line: global options, then a command.
//   safar [--data-dir DIR] profile show | profile export | profile import FILE
//   safar [--data-dir DIR] [--cloud-dir DIR] cloud show
//   safar [--data-dir DIR] [--cloud-dir DIR] [--content-dir DIR] --headless --frames N
//         [--ads POLICY] [--services POLICY]
//   safar [--content-dir DIR] --headless --replay FILE
//   safar [--data-dir DIR] [--cloud-dir DIR] [--content-dir DIR] [--ads POLICY] [--services POLICY]
//         [play [--frames N] [--screenshot FILE] [--scene INDEX] [--size WxH] [--fullscreen]
//               [--hold KEY:FIRST-LAST ...] [--record FILE] [--paced] [--multisampling auto|on|off]
//               [--at-crossing N]]
//   safar --version | --help
// With no command the game opens its window (`play`).

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "app/cli/HeadlessRun.h"
#include "app/cli/HeldKey.h"
#include "engine/core/SceneManager.h"

namespace game {

// What a run in the game's window is asked to do.
struct WindowRunOptions {
    // frames 0: until the player quits, on the real clock. Above 0: that many frames on the fixed
    // 60 fps clock, as fast as the machine draws them (tests and screenshots), then the window closes.
    HeadlessRun::Options run;
    std::filesystem::path screenshot;  // a PNG of the last frame drawn; empty: none
    int startScene = 0;                // build index the run starts from
    int width = 0;                     // of the window, pixels; 0: chosen from the display
    int height = 0;
    bool fullscreen = false;       // starts in fullscreen (--fullscreen)
    std::vector<HeldKey> holds;    // keys held through frames of a --frames run
    std::filesystem::path record;  // the run is written there as a replay when it ends; empty: not
    // A --frames run at the fixed clock's pace in wall time (60 frames a second), as a player's run
    // goes: what the sound device plays then keeps step with the game. Unpaced, the frames run as
    // fast as the machine draws them and the sound falls out of step with them.
    bool paced = false;
    // The quality level's multisampling: nullopt (auto) as the GL suits, none where it draws on the
    // processor; true takes the level's samples there too, false never does.
    std::optional<bool> multisampling;
    // A driving scene's run that starts with the car before this level crossing and the train of its
    // line due there (CrossingStart); nullopt: as the scene starts it.
    std::optional<int> atCrossing;
};

class CommandLine {
public:
    // The program's window run. The command line itself knows no window: the program installs it, so
    // that the commands (and their tests) need no display library.
    using WindowRunner =
        std::function<int(const WindowRunOptions&, std::vector<engine::SceneEntry>, std::ostream& err)>;
    static void SetWindowRunner(WindowRunner runner);

    // Runs the command named by the arguments; returns the program's exit code. Normal output goes
    // to `out`, errors and usage messages to `err`.
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace game
