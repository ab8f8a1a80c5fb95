#pragma once
// One run of the game, with or without a window: the engine on the clock given, the emulated games
// service on the cloud folder installed, the ad network's policy set, and input and ads stepped at
// the start of every frame. On destruction the scene's behaviours end while the services they may
// call on their way out still exist; then the ad SDK's thread and the client's worker are joined
// before the dispatcher they post to goes with the engine.

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/core/Engine.h"
#include "packages/ads/AdPolicy.h"
#include "packages/gameservices/GamesClient.h"
#include "packages/gameservices/ServicePolicy.h"

namespace game {

class GameSession {
public:
    GameSession(std::unique_ptr<engine::Clock> clock, const std::filesystem::path& cloudDir,
                const gameservices::ServicePolicy& services, const ads::AdPolicy& ads);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& GetEngine() { return *engine; }

    // The game's own way out when there is one (it saves first), else the engine's: what closing the
    // window asks for.
    static void RequestQuit();

    // Reads contentDir/config/services.json into ServicesConfig::Current(); false (the reason on err)
    // when it cannot be read, and the run should not start.
    static bool InstallServicesConfig(const std::filesystem::path& contentDir, std::ostream& err);
    // The ad network's house ads from the garage's cars and prices and the configuration's tips.
    static void InstallHouseAds(const std::filesystem::path& contentDir);

    // Lets completions still on their way arrive, as they would on a device where the service finishes
    // them in the background: until nothing has come for `quiet`, for `limit` of real time at most.
    // While the game has not quit and frames are wanted, frames run meanwhile (a pause of `pause`
    // between them); after a quit only the dispatcher is drained.
    struct Settling {
        std::chrono::milliseconds quiet;
        std::chrono::milliseconds limit;
        std::chrono::milliseconds pause{5};
        bool runFrames = true;
    };
    void Settle(const Settling& settling);

private:
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<gameservices::GamesClient> client;
};

}  // namespace game
