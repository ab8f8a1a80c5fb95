#pragma once
// The games-services client of one device: sign-in, leaderboards, achievements, the service's own
// screens, and saved games (SavedGame()). It is emulated over a cloud folder shared by every device of
// the player (see CloudDatabase); the policy sets its latency and the failures it shows.
//
// Threads: call everything on the frame thread. Requests run on the client's own thread and every
// completion comes back as a task on the dispatcher, never inside the call that made the request. The
// dispatcher must outlive the client; a client destroyed with requests in flight drops their completions.

#include "engine/core/Dispatcher.h"
#include "packages/gameservices/ClientConfiguration.h"
#include "packages/gameservices/SavedGameClient.h"
#include "packages/gameservices/ServiceCatalog.h"
#include "packages/gameservices/ServicePolicy.h"
#include "packages/gameservices/ServiceTypes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gameservices {

struct ClientCore;
class ServiceWorker;

class GamesClient {
public:
    using SignInCompletion = std::function<void(SignInStatus)>;
    using SuccessCompletion = std::function<void(bool success)>;

    GamesClient(engine::Dispatcher& dispatcher, std::string cloudDir, ServicePolicy policy = {});
    ~GamesClient();
    GamesClient(const GamesClient&) = delete;
    GamesClient& operator=(const GamesClient&) = delete;

    // The device's client, set up by the program; null when there is none (the game then runs offline).
    static void Install(GamesClient* client);
    static GamesClient* Instance();

    // May be called again: each call starts a fresh session (signed out, prompt refusals forgotten)
    // and drops the games this client had open.
    void InitializeInstance(const ClientConfiguration& configuration);
    const ClientConfiguration& Configuration() const;
    bool IsInitialized() const;
    void SetDebugLogEnabled(bool enabled);  // "GamesClient: ..." lines in the engine log
    // Makes this the active social platform.
    void Activate();
    static GamesClient* Active();

    void SetPolicy(const ServicePolicy& policy);
    const ServicePolicy& Policy() const;

    void Authenticate(SignInInteractivity interactivity, SignInCompletion completion);
    bool IsAuthenticated() const;
    const std::string& PlayerId() const;  // empty while signed out

    // The leaderboard keeps the player's best score.
    void ReportScore(std::int64_t score, const std::string& leaderboardId, SuccessCompletion completion);
    // progress in percent; every achievement of the emulated service is a standard one, so any progress
    // above 0 unlocks it.
    void ReportProgress(const std::string& achievementId, double progress, SuccessCompletion completion);

    // The service's screens: overlays the desktop program draws; headless runs only record them. Signed
    // out, they do not open.
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    ServiceScreen Screen() const;
    void CloseScreen();
    const std::vector<ServiceScreen>& ScreensShown() const;

    SavedGameClient& SavedGame();
    const std::string& CloudDir() const { return cloudDir; }

    // The latency on a time the caller steps instead of the wall clock, and back (ServiceWorker).
    void StepDelaysTo(std::chrono::steady_clock::time_point now);
    void UseWallClockForDelays();

    // The names the screens show for the game's leaderboards and achievements.
    void SetCatalog(ServiceCatalog value) { catalog = std::move(value); }
    const ServiceCatalog& Catalog() const { return catalog; }

private:
    void ShowScreen(ServiceScreen which);

    std::string cloudDir;
    std::shared_ptr<ClientCore> core;
    std::unique_ptr<ServiceWorker> worker;  // after core: joined before core goes
    SavedGameClient savedGames;
    ServiceCatalog catalog;
};

}  // namespace gameservices
