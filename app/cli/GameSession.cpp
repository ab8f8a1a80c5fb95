#include "app/cli/GameSession.h"

#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/flow/GeneralManager.h"
#include "game/services/ServicesConfig.h"
#include "packages/ads/Sdk.h"

namespace game {

GameSession::GameSession(std::unique_ptr<engine::Clock> clock, const std::filesystem::path& cloudDir,
                         const gameservices::ServicePolicy& services, const ads::AdPolicy& ads)
    : engine(std::make_unique<engine::Engine>(std::move(clock))),
      client(
          std::make_unique<gameservices::GamesClient>(engine->GetDispatcher(), cloudDir.string(), services)) {
    gameservices::GamesClient::Install(client.get());
    ads::Sdk::SetPolicy(ads);
    engine->AddFrameStartHook([] { engine::Input::Current().BeginFrame(engine::Time::UnscaledDeltaTime()); });
    engine->AddFrameStartHook([] { ads::Sdk::Tick(engine::Time::UnscaledDeltaTime()); });
}

GameSession::~GameSession() {
    engine->GetScene().DestroyAll();
    ads::Sdk::Shutdown();
    gameservices::GamesClient::Install(nullptr);
    client.reset();
    engine.reset();
}

void GameSession::RequestQuit() {
    if (GeneralManager* manager = GeneralManager::Instance.Get()) {
        manager->ExitFromGame();
    } else {
        engine::Application::Quit();
    }
}

bool GameSession::InstallServicesConfig(const std::filesystem::path& contentDir, std::ostream& err) {
    std::string error;
    std::optional<ServicesConfig> config =
        game::LoadServicesConfig((contentDir / "config" / "services.json").string(), error);
    if (!config) {
        err << "safar: " << error << '\n';
        return false;
    }
    ServicesConfig::Current() = std::move(*config);
    return true;
}

void GameSession::Settle(const Settling& settling) {
    using SteadyClock = std::chrono::steady_clock;
    const auto deadline = SteadyClock::now() + settling.limit;
    auto lastActivity = SteadyClock::now();
    for (auto now = lastActivity; now < deadline; now = SteadyClock::now()) {
        if (engine->GetDispatcher().Pending() > 0) {
            lastActivity = now;
        } else if (now - lastActivity >= settling.quiet) {
            return;
        }
        if (settling.runFrames && !engine::Application::IsQuitRequested()) {
            engine->Frame();
        } else {
            engine->GetDispatcher().Drain();
        }
        std::this_thread::sleep_for(settling.pause);
    }
}

}  // namespace game
