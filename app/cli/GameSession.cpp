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
#include "game/garage/GarageContent.h"
#include "game/services/HouseAdsContent.h"
#include "game/services/ServicesConfig.h"
#include "packages/ads/HouseAds.h"
#include "packages/ads/Sdk.h"
#include "packages/vehicle/CarCatalogue.h"

namespace game {

GameSession::GameSession(std::unique_ptr<engine::Clock> clock, const std::filesystem::path& cloudDir,
                         const gameservices::ServicePolicy& services, const ads::AdPolicy& ads)
    : engine(std::make_unique<engine::Engine>(std::move(clock))),
      client(
          std::make_unique<gameservices::GamesClient>(engine->GetDispatcher(), cloudDir.string(), services)) {
    gameservices::GamesClient::Install(client.get());
    client->SetCatalog(ServiceCatalogOf(ServicesConfig::Current()));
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
    InstallHouseAds(contentDir);
    return true;
}

void GameSession::InstallHouseAds(const std::filesystem::path& contentDir) {
    // The files were checked before the run: one that still does not load leaves its cars out.
    std::string error;
    std::vector<HouseAdCar> cars;
    const auto catalogue = vehicle::CarCatalogue::Load((contentDir / "cars.json").string(), error);
    const auto prices = LoadGarageContent((contentDir / "garage.json").string(), error);
    if (catalogue && prices) {
        for (std::size_t i = 0; i < catalogue->Cars().size() && i < prices->carPriceInRupees.size() &&
                                i < prices->carPriceInGold.size();
             ++i)
            cars.push_back({catalogue->Cars()[i].name, prices->carPriceInRupees[i], prices->carPriceInGold[i]});
    }
    ads::HouseAds::Set(MakeHouseAds(cars, ServicesConfig::Current().houseAdTips));
}

void GameSession::Settle(const Settling& settling) {
    using SteadyClock = std::chrono::steady_clock;
    // The steady clock is not moved by changes to the system time, so the limit and the quiet
    // period keep their length.
    const auto deadline = SteadyClock::now() + settling.limit;
    auto lastActivity = SteadyClock::now();
    for (auto now = lastActivity; now < deadline; now = SteadyClock::now()) {
        if (engine->GetDispatcher().Pending() > 0) {
            // Pending work restarts the quiet period. With quiet at 200 ms and work last seen at
            // 300 ms, the loop returns at the first check from 500 ms on, unless the limit comes
            // first.
            lastActivity = now;
        } else if (now - lastActivity >= settling.quiet) {
            return;
        }
        if (settling.runFrames && !engine::Application::IsQuitRequested()) {
            engine->Frame();
        } else {
            engine->GetDispatcher().Drain();
        }
        // Completions need real time to arrive; the pause lets it pass without spinning the
        // processor.
        std::this_thread::sleep_for(settling.pause);
    }
}

}  // namespace game
