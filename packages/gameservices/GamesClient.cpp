/*
 * Turns each request into a job for the worker and a completion that comes back later with the
 * core. Checks and policy reads happen on the calling thread; what the job needs is copied into
 * its lambda, so the worker does not read the changing session state. Sign-in sets the
 * authenticated flag and the player id that scores, achievements, screens and saved games depend
 * on. A request refused up front still answers through Soon, so callers see one asynchronous path
 * for success and failure.
 */
#include "packages/gameservices/GamesClient.h"

#include "packages/gameservices/ClientCore.h"
#include "packages/gameservices/ServiceWorker.h"

#include <cmath>
#include <utility>

namespace gameservices {
namespace {

// Plain pointers that own nothing. The destructor clears whichever still names the dying client,
// so neither is left dangling.
GamesClient* installed = nullptr;
GamesClient* active = nullptr;

const char* StatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::UiSignInRequired:
            return "UiSignInRequired";
        case SignInStatus::DeveloperError:
            return "DeveloperError";
        case SignInStatus::NetworkError:
            return "NetworkError";
        case SignInStatus::InternalError:
            return "InternalError";
        case SignInStatus::Canceled:
            return "Canceled";
        case SignInStatus::AlreadyInProgress:
            return "AlreadyInProgress";
    }
    // Reached only by a value outside the listed statuses. Leaving out a default case lets the
    // compiler warn when a new status is not handled above.
    return "Unknown";
}

// What the emulated sign-in answers; decided when the request is made, as the prompt is shown then.
SignInStatus SignInOutcome(const ClientCore& core, SignInInteractivity interactivity) {
    // The order of the tests decides the answer. A timeout comes first, so even a signed-in player
    // gets NetworkError.
    if (core.policy.timeOut) return SignInStatus::NetworkError;
    // Success without a prompt: a session already signed in passes even when the policy refuses
    // sign-in, while an earlier sign-in counts only if the policy does not refuse.
    if (core.authenticated || (core.signedInBefore && !core.policy.signInRefused))
        return SignInStatus::Success;
    if (interactivity == SignInInteractivity::NoPrompt) return SignInStatus::UiSignInRequired;
    // Example: with signInRefused set, the first CanPromptOnce attempt gives Canceled and sets
    // promptDeclined; the second stops here with UiSignInRequired. Other prompting modes skip this
    // test and ask again.
    if (interactivity == SignInInteractivity::CanPromptOnce && core.promptDeclined)
        return SignInStatus::UiSignInRequired;
    return core.policy.signInRefused ? SignInStatus::Canceled : SignInStatus::Success;
}

}  // namespace

// Members are built in the order the class declares them: the folder name, the core, then the
// worker. The worker must take this->cloudDir, because the parameter of the same name has already
// been moved from. The core gets only a raw pointer to the worker, and savedGames holds the core
// weakly, so ownership stays with this object.
GamesClient::GamesClient(engine::Dispatcher& dispatcher, std::string cloudDir, ServicePolicy policy)
    : cloudDir(std::move(cloudDir)),
      core(std::make_shared<ClientCore>(dispatcher)),
      worker(std::make_unique<ServiceWorker>(this->cloudDir)),
      savedGames(core) {
    core->worker = worker.get();
    core->policy = std::move(policy);
}

GamesClient::~GamesClient() {
    if (installed == this) installed = nullptr;
    if (active == this) active = nullptr;
    // The worker goes while the core is still alive, since jobs in flight may still use it.
    worker.reset();
}

void GamesClient::StepDelaysTo(std::chrono::steady_clock::time_point now) {
    worker->StepTo(now);
}
void GamesClient::UseWallClockForDelays() {
    worker->UseWallClock();
}

// Takes no ownership; passing null leaves the game without a client.
void GamesClient::Install(GamesClient* client) {
    installed = client;
}
GamesClient* GamesClient::Instance() {
    return installed;
}

// signedInBefore is left as it was, so a new session can sign in again without a prompt, even with
// NoPrompt, unless the policy refuses or times out.
void GamesClient::InitializeInstance(const ClientConfiguration& configuration) {
    core->configuration = configuration;
    core->initialized = true;
    core->authenticated = false;
    core->playerId.clear();
    core->promptDeclined = false;
    // Metadata from the earlier session now carries handles that are no longer found, so reading
    // or committing with it is refused as bad input.
    core->openGames.clear();
    core->Debug("initialised");
}

const ClientConfiguration& GamesClient::Configuration() const {
    return core->configuration;
}
bool GamesClient::IsInitialized() const {
    return core->initialized;
}
void GamesClient::SetDebugLogEnabled(bool enabled) {
    core->debugLog = enabled;
}

void GamesClient::Activate() {
    active = this;
    core->Debug("activated");
}

GamesClient* GamesClient::Active() {
    return active;
}

void GamesClient::SetPolicy(const ServicePolicy& policy) {
    // Requests already made keep the timeout, failure and player values they copied; the new ones
    // apply from the next request.
    core->policy = policy;
}
const ServicePolicy& GamesClient::Policy() const {
    return core->policy;
}

void GamesClient::Authenticate(SignInInteractivity interactivity, SignInCompletion completion) {
    // Shared by the refused and the normal path, so both log the status and both accept an empty
    // completion.
    auto finish = [completion = std::move(completion)](ClientCore& c, SignInStatus status) {
        c.Debug(std::string("sign-in: ") + StatusName(status));
        if (completion) completion(status);
    };
    // Before initialisation the answer is DeveloperError; while another sign-in is pending it is
    // AlreadyInProgress. Neither touches the session, so the pending attempt goes on undisturbed.
    if (!core->initialized || core->signingIn) {
        const SignInStatus status =
            core->initialized ? SignInStatus::AlreadyInProgress : SignInStatus::DeveloperError;
        core->Soon([finish, status](ClientCore& c) { finish(c, status); });
        return;
    }
    const SignInStatus status = SignInOutcome(*core, interactivity);
    // Remembered at once, not when the answer arrives, and kept until the next InitializeInstance.
    if (status == SignInStatus::Canceled) core->promptDeclined = true;
    core->signingIn = true;
    // The outcome is already fixed; passing it through the worker gives sign-in the same latency
    // and ordering as other requests. The player name is captured now, so a later SetPolicy cannot
    // change who gets signed in.
    core->Call<SignInStatus>([status](CloudDatabase*) { return status; },
                             [finish, player = core->policy.player](ClientCore& c, SignInStatus result) {
                                 c.signingIn = false;
                                 // A failed attempt also signs out a player who was signed in:
                                 // after a NetworkError the id is empty. The state is updated
                                 // before finish runs, so the completion can already start
                                 // requests as the new player.
                                 c.authenticated = IsSuccess(result);
                                 c.playerId = c.authenticated ? player : std::string();
                                 c.signedInBefore = c.signedInBefore || c.authenticated;
                                 finish(c, result);
                             });
}

bool GamesClient::IsAuthenticated() const {
    return core->authenticated;
}
const std::string& GamesClient::PlayerId() const {
    return core->playerId;
}

void GamesClient::ReportScore(std::int64_t score, const std::string& leaderboardId,
                              SuccessCompletion completion) {
    auto finish = [completion = std::move(completion), leaderboardId, score](ClientCore& c, bool ok) {
        c.Debug("score " + std::to_string(score) + " on " + leaderboardId + (ok ? ": posted" : ": failed"));
        if (completion) completion(ok);
    };
    // An empty leaderboard id fails the same way as a signed-out player: the completion gets false
    // and the cloud is not touched.
    if (!core->authenticated || leaderboardId.empty()) {
        core->Soon([finish](ClientCore& c) { finish(c, false); });
        return;
    }
    core->Call<bool>(
        [timeOut = core->policy.timeOut, player = core->playerId, leaderboardId,
         score](CloudDatabase* cloud) {
            // A timeout or a cloud that could not be opened (null) counts as a failed post. The
            // time is read on the worker, so it marks when the score is written, not when it was
            // requested.
            return !timeOut && cloud && cloud->SubmitScore(player, leaderboardId, score, ClientCore::NowMs());
        },
        finish);
}

void GamesClient::ReportProgress(const std::string& achievementId, double progress,
                                 SuccessCompletion completion) {
    auto finish = [completion = std::move(completion), achievementId](ClientCore& c, bool ok) {
        c.Debug("achievement " + achievementId + (ok ? ": reported" : ": failed"));
        if (completion) completion(ok);
    };
    // isfinite rejects NaN and infinities, which the comparison with 0 alone would let through:
    // NaN < 0.0 is false.
    if (!core->authenticated || achievementId.empty() || !std::isfinite(progress) || progress < 0.0) {
        core->Soon([finish](ClientCore& c) { finish(c, false); });
        return;
    }
    // Values above 100 are capped, not refused: 250 is stored as 100. Exactly 0 is still reported,
    // but with unlocked false, whereas 0.5 unlocks.
    const double percent = std::min(progress, 100.0);
    core->Call<bool>(
        [timeOut = core->policy.timeOut, player = core->playerId, achievementId,
         percent](CloudDatabase* cloud) {
            return !timeOut && cloud &&
                   cloud->ReportProgress(player, achievementId, percent, percent > 0.0, ClientCore::NowMs());
        },
        finish);
}

void GamesClient::ShowLeaderboardUI() {
    ShowScreen(ServiceScreen::Leaderboards);
}
void GamesClient::ShowAchievementsUI() {
    ShowScreen(ServiceScreen::Achievements);
}

void GamesClient::ShowScreen(ServiceScreen which) {
    if (!core->authenticated) {
        core->Debug("screen not shown: signed out");
        return;
    }
    // The current screen and the history are separate: CloseScreen resets only the first, so
    // ScreensShown still lists screens already closed.
    core->screen = which;
    core->screensShown.push_back(which);
}

ServiceScreen GamesClient::Screen() const {
    return core->screen;
}
void GamesClient::CloseScreen() {
    core->screen = ServiceScreen::None;
}
const std::vector<ServiceScreen>& GamesClient::ScreensShown() const {
    return core->screensShown;
}

SavedGameClient& GamesClient::SavedGame() {
    return savedGames;
}

}  // namespace gameservices
