#pragma once
// `safar` / `safar play`: the game in its window, from build index 0 (or the one asked for), with the
// emulated games service on the cloud folder and the emulated ad network. The engine runs on the real
// clock; with --frames N it runs N frames on the fixed 60 fps clock instead, as fast as they draw,
// writes the screenshot asked for and closes.
//
// Closing the window goes the game's own way out (GeneralManager::ExitFromGame: a last report and
// cloud save when signed in); completions still on their way are given a moment to land.
//
// Needs the data folder open (DataSession): its prefs.db is the profile the run plays with.

#include <ostream>
#include <vector>

#include "app/cli/CommandLine.h"
#include "engine/core/SceneManager.h"

namespace game {

class DesktopRun {
public:
    // Completions of requests made before the quit may drain for this long at most (real time),
    // the window already gone. A save is two requests (open, then commit), each after the service's
    // latency; a quiet second past the latency means none is on its way any more, even on a busy
    // machine.
    static constexpr int kQuitSettleLimitMs = 4000;
    static constexpr int kQuitSettleQuietMs = 1000;
    // The loop's own pace when the display does not pace the swaps and the game asks for none.
    static constexpr int kDefaultFrameRate = 60;

    // Returns the exit code: 0 after the run; 1 when the services configuration cannot be read, the
    // window cannot open, or the screenshot cannot be written.
    static int Run(const WindowRunOptions& options, std::vector<engine::SceneEntry> buildList,
                   std::ostream& err);
};

}  // namespace game
