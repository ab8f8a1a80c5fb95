#include "app/cli/GameTimeDelays.h"

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "packages/ads/AdScheduler.h"
#include "packages/ads/Sdk.h"
#include "packages/gameservices/ClientCore.h"
#include "packages/gameservices/GamesClient.h"

namespace game {
namespace {

// The game's unscaled time as a point on the services' clock: an ad loads while the game stands.
std::chrono::steady_clock::time_point GameNow() {
    return std::chrono::steady_clock::time_point{} +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(engine::Time::UnscaledElapsedPrecise()));
}

void StepServices() {
    const auto now = GameNow();
    ads::Sdk::StepDelaysTo(now);
    if (gameservices::GamesClient* client = gameservices::GamesClient::Instance()) client->StepDelaysTo(now);
}

}  // namespace

GameTimeDelays::GameTimeDelays(engine::Engine& engine) : engine(engine) {
    StepServices();
    engine.SetDispatchGate([](engine::Dispatcher& dispatcher) -> std::size_t {
        StepServices();
        // The services are still until the next step, so these counts hold until the drain.
        std::vector<engine::Dispatcher::Source> sources;
        for (const engine::Dispatcher::Source source :
             {engine::Dispatcher::kFrameThread, ads::kSchedulerSource, gameservices::kWorkerSource})
            sources.insert(sources.end(), dispatcher.Pending(source), source);
        return dispatcher.Drain(sources);
    });
}

GameTimeDelays::~GameTimeDelays() {
    engine.SetDispatchGate({});
    ads::Sdk::UseWallClockForDelays();
    if (gameservices::GamesClient* client = gameservices::GamesClient::Instance()) client->UseWallClockForDelays();
}

}  // namespace game
