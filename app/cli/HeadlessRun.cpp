#include "app/cli/HeadlessRun.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/services/ServicesConfig.h"
#include "packages/ads/Sdk.h"
#include "packages/gameservices/GamesClient.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace game {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Runs on until the completions of requests made during the run have arrived. After a quit no more
// frames run (the game has ended), but completions still drain, so a save begun on the way out
// lands, as it does on a device where the service finishes it in the background.
void Settle(engine::Engine& engine, const HeadlessRun::Options& options) {
    const auto quietWindow = std::chrono::milliseconds(
        std::max(options.services.latencyMs, options.ads.loadDelayMs) + HeadlessRun::kSettleQuietMs);
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(HeadlessRun::kSettleLimitMs);
    auto lastActivity = SteadyClock::now();
    for (auto now = lastActivity; now < deadline; now = SteadyClock::now()) {
        if (engine.GetDispatcher().Pending() > 0) {
            lastActivity = now;
        } else if (now - lastActivity >= quietWindow) {
            return;
        }
        if (engine::Application::IsQuitRequested()) {
            engine.GetDispatcher().Drain();
        } else {
            engine.Frame();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(HeadlessRun::kSettleFramePauseMs));
    }
}

}  // namespace

int HeadlessRun::Run(const Options& options, std::vector<engine::SceneEntry> buildList, std::ostream& out,
                     std::ostream& err) {
    const std::string configPath = (options.contentDir / "config" / "services.json").string();
    std::string error;
    std::optional<ServicesConfig> config = LoadServicesConfig(configPath, error);
    if (!config) {
        err << "safar: " << error << '\n';
        return 1;
    }
    ServicesConfig::Current() = std::move(*config);
    // The lines go to stdout at the end; echoing them to a terminal as well would show them twice.
    engine::Log::SetEchoToStderr(false);

    {
        auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::FixedClock>(1.0 / 60.0));
        auto client = std::make_unique<gameservices::GamesClient>(
            engine->GetDispatcher(), options.cloudDir.string(), options.services);
        gameservices::GamesClient::Install(client.get());
        ads::Sdk::SetPolicy(options.ads);
        engine->AddFrameStartHook(
            [] { engine::Input::Current().BeginFrame(engine::Time::UnscaledDeltaTime()); });
        engine->AddFrameStartHook([] { ads::Sdk::Tick(engine::Time::UnscaledDeltaTime()); });
        engine->Scenes().SetBuildList(std::move(buildList));
        engine->Scenes().Load(0);

        engine->RunFrames(options.frames);
        Settle(*engine, options);

        // The scene's behaviours end while the services they may call on their way out still exist;
        // the ad SDK's thread and the client's worker are joined before the dispatcher they post to
        // goes with the engine.
        engine->GetScene().DestroyAll();
        ads::Sdk::Shutdown();
        gameservices::GamesClient::Install(nullptr);
        client.reset();
        engine.reset();
    }

    for (const engine::LogLine& line : engine::Log::Lines())
        out << '[' << engine::LogLevelName(line.level) << "] " << line.text << '\n';
    out.flush();
    return out ? 0 : 1;
}

}  // namespace game
