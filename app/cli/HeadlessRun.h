#pragma once
// `safar --headless --frames N`: the game run without a window on the fixed 60 fps clock, with the
// emulated games service on the cloud folder and the emulated ad network, from build index 0. What
// the log shows during the run is printed at the end, so scripts and tests can see the game's flow.
// `safar --headless --autoplay career` runs instead until the bot has played the career
// (CareerAutoplay), and prints its receipt after the log.
//
// Needs the data folder open (DataSession): its prefs.db is the profile the run plays with.

#include <filesystem>
#include <ostream>
#include <vector>

#include "engine/core/SceneManager.h"
#include "packages/ads/AdPolicy.h"
#include "packages/gameservices/ServicePolicy.h"

namespace game {

class HeadlessRun {
public:
    struct Options {
        int frames = 0;               // frames to run, at 1/60 s each; fewer when the game quits
        bool autoplayCareer = false;  // instead of the frames
        ads::AdPolicy ads;
        gameservices::ServicePolicy services;
        std::filesystem::path cloudDir;
        std::filesystem::path contentDir;  // holds config/services.json
    };

    // After the frames asked for, service and ad completions may still be on their way: they take
    // real time, the frames on the fixed clock do not. The run goes on, a frame every
    // kSettleFramePauseMs of real time, until nothing has arrived for kSettleQuietMs past the slower
    // of the two latencies, and for kSettleLimitMs of real time at most.
    static constexpr int kSettleLimitMs = 5000;
    static constexpr int kSettleQuietMs = 200;
    static constexpr int kSettleFramePauseMs = 5;

    // Returns the exit code: 0 after the run, 1 when the services configuration cannot be read or
    // the autoplay could not finish a mission.
    static int Run(const Options& options, std::vector<engine::SceneEntry> buildList, std::ostream& out,
                   std::ostream& err);
};

}  // namespace game
