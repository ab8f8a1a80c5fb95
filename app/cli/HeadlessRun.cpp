#include "app/cli/HeadlessRun.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>

#include "app/cli/CareerAutoplay.h"
#include "app/cli/ContentCheck.h"
#include "app/cli/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

int HeadlessRun::Run(const Options& options, std::vector<engine::SceneEntry> buildList, std::ostream& out,
                     std::ostream& err) {
    // A damaged content file stops the run before its first scene (what and where on err).
    if (!CheckContent(options.contentDir, err) ||
        !GameSession::InstallServicesConfig(options.contentDir, err))
        return 1;
    // The lines go to stdout at the end; echoing them to a terminal as well would show them twice.
    engine::Log::SetEchoToStderr(false);

    bool autoplayed = true;
    std::string autoplayFailure, receipt;
    {
        GameSession session(std::make_unique<engine::FixedClock>(1.0 / 60.0), options.cloudDir,
                            options.services, options.ads);
        engine::Engine& engine = session.GetEngine();
        engine.Scenes().SetBuildList(std::move(buildList));
        engine.Scenes().Load(0);

        if (options.autoplayCareer) {
            CareerAutoplay career(engine);
            const auto began = std::chrono::steady_clock::now();
            autoplayed = career.Run(autoplayFailure);
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::ostringstream text;
            CareerAutoplay::PrintReceipt(career.Receipts(), text);
            text << "traffic cars cleared from the car's way: " << career.TrafficCarsCleared()
                 << ", backing off after standing long: " << career.BackOffs() << '\n';
            text << "game time " << career.GameSeconds() << " s in " << wall
                 << " s: " << (wall > 0.0 ? career.GameSeconds() / wall : 0.0) << " times real time\n";
            receipt = text.str();
        } else {
            engine.RunFrames(options.frames);
        }
        // After a quit no more frames run (the game has ended), but completions still drain, so a
        // save begun on the way out lands.
        session.Settle({std::chrono::milliseconds(
                            std::max(options.services.latencyMs, options.ads.loadDelayMs) + kSettleQuietMs),
                        std::chrono::milliseconds(kSettleLimitMs),
                        std::chrono::milliseconds(kSettleFramePauseMs)});
    }

    for (const engine::LogLine& line : engine::Log::Lines())
        out << '[' << engine::LogLevelName(line.level) << "] " << line.text << '\n';
    out << receipt;
    if (!autoplayed) err << "safar: the career stopped: " << autoplayFailure << '\n';
    out.flush();
    return out && autoplayed ? 0 : 1;
}

}  // namespace game
