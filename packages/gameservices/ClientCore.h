#pragma once
// The frame-thread state of one games client, shared by GamesClient and its SavedGameClient. Results
// coming back from the worker hold it only weakly: a client destroyed with requests in flight drops
// their completions.

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "packages/gameservices/ClientConfiguration.h"
#include "packages/gameservices/ServicePolicy.h"
#include "packages/gameservices/ServiceTypes.h"
#include "packages/gameservices/ServiceWorker.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gameservices {

struct OpenSavedGame {
    std::string name;
    std::vector<std::uint8_t> data;  // as the cloud held it when opened
    std::int64_t version = 0;
    std::int64_t playedMs = 0;
    ConflictResolutionStrategy strategy = ConflictResolutionStrategy::UseLongestPlaytime;
};

// The source the worker's completions carry in the dispatcher (the worker thread posts them).
constexpr engine::Dispatcher::Source kWorkerSource = 2;

struct ClientCore : std::enable_shared_from_this<ClientCore> {
    explicit ClientCore(engine::Dispatcher& dispatcher) : dispatcher(dispatcher) {}

    // Runs work on the worker thread once the latency has passed, then finish on the frame thread.
    template <class Result, class Work, class Finish>
    void Call(Work work, Finish finish) {
        worker->RunAfter(std::chrono::milliseconds(policy.latencyMs),
                         [weak = weak_from_this(), target = &dispatcher, work = std::move(work),
                          finish = std::move(finish)](CloudDatabase* cloud) {
                             Result result = work(cloud);
                             target->Post(
                                 [weak, finish, result = std::move(result)]() mutable {
                                     if (auto core = weak.lock()) finish(*core, std::move(result));
                                 },
                                 kWorkerSource);
                         });
    }
    // Completes a request that is refused without reaching the service, on the next drain.
    template <class Finish>
    void Soon(Finish finish) {
        dispatcher.Post([weak = weak_from_this(), finish = std::move(finish)]() mutable {
            if (auto core = weak.lock()) finish(*core);
        });
    }
    void Debug(std::string_view line) const {
        if (debugLog) engine::Log::Info("GamesClient: " + std::string(line));
    }
    static std::int64_t NowMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }

    engine::Dispatcher& dispatcher;
    ServiceWorker* worker = nullptr;  // owned by the GamesClient, which outlives every Call
    ServicePolicy policy;
    ClientConfiguration configuration;
    bool initialized = false;
    bool debugLog = false;

    bool authenticated = false;
    bool signingIn = false;
    bool promptDeclined = false;  // since the last InitializeInstance
    bool signedInBefore = false;  // on this device, so a silent sign-in may succeed
    std::string playerId;

    ServiceScreen screen = ServiceScreen::None;
    std::vector<ServiceScreen> screensShown;

    std::unordered_map<std::uint64_t, OpenSavedGame> openGames;
    std::uint64_t nextHandle = 1;
};

}  // namespace gameservices
