#pragma once
// A scene test context for the game's own code: a fresh engine, a memory profile store, a fresh run
// state, test ids for the services, and (on request) an emulated games-service client over a temporary
// cloud folder with a 1 ms latency. RunUntil steps frames until the background completions arrive.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefStore.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/ServicesConfig.h"
#include "packages/gameservices/GamesClient.h"
#include "tests/support/SceneTestContext.h"

namespace safar::testing {

class GameTestContext : public SceneTestContext {
public:
    explicit GameTestContext(ScenarioClock clock = {}) : SceneTestContext(clock) {
        engine::PrefStore::SetCurrent(&store);
        game::StaticVar::ResetForNewRun();
        game::DataManager::ResetForNewRun();  // forgets the re-seed arrays a previous test set
        game::ServicesConfig& ids = game::ServicesConfig::Current();
        ids = {};
        ids.leaderboard_kilometres = "kilometres";
        ids.achievement_normal_driver = "normal";
        ids.achievement_good_driver = "good";
        ids.achievement_professional_driver = "professional";
        ids.achievement_excellent_driver = "excellent";
        ids.videoID = "video";
        ids.bannerID = "banner";
        ids.interstitialID = "interstitial";
        ids.socialLinks = {{"Instagram", "https://instagram.example/safar"},
                           {"Facebook", "https://facebook.example/safar"},
                           {"Youtube", "https://youtube.example/safar"}};
    }
    ~GameTestContext() {
        gameservices::GamesClient::Install(nullptr);
        client.reset();
        engine::PrefStore::SetCurrent(nullptr);
        if (!cloudDir.empty()) std::filesystem::remove_all(cloudDir);
    }

    engine::MemoryPrefStore& Store() { return store; }

    // The device's games-service client, installed as the game's. cloud may be shared by two contexts
    // to play two devices of one player.
    gameservices::GamesClient& Client(gameservices::ServicePolicy policy = Fast(), std::string cloud = "") {
        if (cloud.empty()) cloud = TemporaryCloud();
        client = std::make_unique<gameservices::GamesClient>(Engine().GetDispatcher(), cloud, policy);
        gameservices::GamesClient::Install(client.get());
        return *client;
    }
    const std::string& TemporaryCloud() {
        if (cloudDir.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            cloudDir = (std::filesystem::temp_directory_path() /
                        ("safar-cloud-" + std::to_string(::getpid()) + "-" + info->name()))
                           .string();
            std::filesystem::remove_all(cloudDir);
            std::filesystem::create_directories(cloudDir);
        }
        return cloudDir;
    }
    static gameservices::ServicePolicy Fast() {
        gameservices::ServicePolicy policy;
        policy.latencyMs = 1;
        return policy;
    }

    // Steps frames (pausing a little between them, for the worker threads) until done() holds; false
    // after ten seconds of wall time (a machine running the suite in parallel may take a while to run
    // the workers).
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps frames until the dispatcher and the client have nothing left in flight for a while.
    void Settle(int quietFrames = 30) {
        for (int quiet = 0; quiet < quietFrames;) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            quiet = Engine().GetDispatcher().Pending() == 0 ? quiet + 1 : 0;
        }
    }

private:
    engine::MemoryPrefStore store;
    std::unique_ptr<gameservices::GamesClient> client;
    std::string cloudDir;
};

}  // namespace safar::testing
