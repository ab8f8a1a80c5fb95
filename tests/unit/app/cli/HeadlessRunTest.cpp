// The headless run on a small scene of its own: the game manager and the games-service object, as the
// first scene of the game holds them, over a temporary cloud folder.

#include "app/cli/HeadlessRun.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "game/flow/GeneralManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/Playgameservices.h"
#include "packages/ads/Sdk.h"
#include "packages/gameservices/CloudDatabase.h"
#include "packages/gameservices/GamesClient.h"

namespace {

namespace fs = std::filesystem;
using game::DataManager;
using game::HeadlessRun;

// Cars 0,3,12, 90000 rupees, speed 165 and one speed step bought on car 4, one field per line.
const std::string kRecord =
    "3,12|"
    "90000|"
    "7|"
    "1,2|"
    "12.5|"
    "100,120,130,140,165,160,170,180,190,200,200,200,200,200,200,200,200,200,|"
    "65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,|"
    "100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,|"
    "5,5,5,5,4,5,5,5,5,5,5,5,5,5,5,5,5,5,|"
    "2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,|"
    "3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,";

// Starts the ad SDK as the ad manager does, counts its frames, quits after quitAfter of them (0:
// never) and notes what it sees as it ends.
struct Probe final : engine::Behaviour {
    // Static because the run builds and destroys the probe itself, leaving a test no instance to
    // read afterwards. They therefore carry over between tests until SetUp resets them.
    static inline int updates = 0;
    static inline int quitAfter = 0;
    static inline bool clientAtDestroy = false;
    static inline bool adsFill = true;
    static inline std::string player;
    static inline std::string cloudDir;

    // The games-service client is dereferenced without a check, so the run must have installed it
    // before the scene's first start. Policies and folder are copied out here because the services
    // are gone once the run returns.
    void OnStart() override {
        ads::Sdk::Initialize(engine::Engine::Current().GetDispatcher(),
                             [](const ads::InitializationStatus&) {});
        adsFill = ads::Sdk::Policy().fill;
        player = gameservices::GamesClient::Instance()->Policy().player;
        cloudDir = gameservices::GamesClient::Instance()->CloudDir();
    }
    void OnUpdate() override {
        // The count rises before the comparison, so it is at least 1 and a quitAfter of 0 never
        // matches. With 3, the third update asks to quit.
        if (++updates == quitAfter) engine::Application::Quit();
    }
    // Runs while the scene is torn down, the one moment that shows whether the client outlives the
    // scene's objects.
    void OnDestroy() override { clientAtDestroy = gameservices::GamesClient::Instance() != nullptr; }
};

struct TestScene final : engine::SceneBuilder {
    void Build(engine::Scene& scene) override {
        scene.CreateEntity("GameManager").AddComponent<game::GeneralManager>();
        scene.CreateEntity("Services").AddComponent<game::Playgameservices>();
        scene.CreateEntity("Probe").AddComponent<Probe>();
    }
};

// Holds a factory, not a scene, so each run builds its own TestScene.
std::vector<engine::SceneEntry> BuildList() {
    return {{"TestScene", [] { return std::make_unique<TestScene>(); }}};
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern must be a writable string, and it
        // holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "safar-headless-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        engine::Log::Reset();
        engine::PrefStore::SetCurrent(&store);
        game::StaticVar::ResetForNewRun();
        Probe::updates = 0;
        Probe::quitAfter = 0;
        Probe::clientAtDestroy = false;
        // Starts at true, the opposite of what the policy test sets, so a false can only have come
        // from the SDK during the run.
        Probe::adsFill = true;
        Probe::player.clear();
        Probe::cloudDir.clear();
        options.frames = 10;
        // One millisecond of latency lets the background answers arrive within a short run of ten
        // frames.
        options.services.latencyMs = 1;
        options.ads.loadDelayMs = 1;
        options.cloudDir = root / "cloud";
        options.contentDir = SAFAR_CONTENT_DIR;
    }
    // The store is a member of the fixture, so the global pointer to it is cleared before the
    // fixture is destroyed.
    void TearDown() override {
        engine::PrefStore::SetCurrent(nullptr);
        fs::remove_all(root);
    }

    // Commits on top of the version just opened, as a device saving its progress would. The
    // database handle closes on return, before the run opens the same folder. A failed ASSERT here
    // leaves only this helper, and the calling test carries on to its run.
    void PutInCloud(const std::string& text) {
        auto cloud = gameservices::CloudDatabase::Open(options.cloudDir.string());
        ASSERT_TRUE(cloud);
        const auto opened = cloud->OpenSavedGame("player", "savegames");
        ASSERT_TRUE(opened);
        gameservices::SavedGameCommit commit;
        commit.player = "player";
        commit.name = "savegames";
        commit.baseVersion = opened->version;
        commit.data.assign(text.begin(), text.end());
        ASSERT_TRUE(cloud->CommitSavedGame(commit));
    }

    int Run() { return HeadlessRun::Run(options, BuildList(), out, err); }

    fs::path root;
    engine::MemoryPrefStore store;
    HeadlessRun::Options options;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(HeadlessRunTest, SignsInReadsTheCloudAndAppliesTheRecordBeforeItEnds) {
    PutInCloud(kRecord);
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(DataManager::GetRupees(), 90000);
    // The record lists only 3,12, yet the profile reads 0,3,12: car 0 is owned without being in
    // the record.
    EXPECT_EQ(DataManager::GetCar(), "0,3,12");
    EXPECT_TRUE(DataManager::GetIsDataLoaded());
    // The log as the run wrote it, in order, one "[Level] text" line each.
    const std::string log = out.str();
    const auto signedIn = log.find("[Info] VALUE OF ISDATELOADED : False\n");
    const auto applied = log.find("[Info] Megadata is : " + kRecord + "\n");
    ASSERT_NE(signedIn, std::string::npos) << log;
    ASSERT_NE(applied, std::string::npos) << log;
    EXPECT_LT(signedIn, applied);
    // A lower bound, since frames spent settling may come on top of the ten asked for.
    EXPECT_GE(Probe::updates, 10);
}

TEST_F(HeadlessRunTest, RefusedSignInLeavesTheProfileAsItIs) {
    PutInCloud(kRecord);
    options.services.signInRefused = true;
    ASSERT_EQ(Run(), 0) << err.str();
    // 5000 is what the fresh store gives; 90000 would mean the record was applied despite the
    // refusal.
    EXPECT_EQ(DataManager::GetRupees(), 5000);
    EXPECT_FALSE(DataManager::GetIsDataLoaded());
    EXPECT_EQ(out.str().find("Megadata is"), std::string::npos) << out.str();
}

TEST_F(HeadlessRunTest, QuitEndsTheFramesAtOnceAndServicesGoAfterTheScene) {
    // Far below the 100 frames allowed, so a count of exactly 3 shows that the quit ended the run
    // and not the frame limit.
    Probe::quitAfter = 3;
    options.frames = 100;
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(Probe::updates, 3);  // no frame runs after the quit, not even while settling
    EXPECT_TRUE(Probe::clientAtDestroy);
    // Together with the probe's note this fixes the order: the client is still installed while the
    // scene is destroyed and uninstalled by the time Run returns.
    EXPECT_EQ(gameservices::GamesClient::Instance(), nullptr);
    EXPECT_FALSE(ads::Sdk::IsInitialized());
}

TEST_F(HeadlessRunTest, ThePoliciesAndTheCloudFolderReachTheServicesTheGameSees) {
    options.ads.fill = false;
    options.services.player = "rani";
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_FALSE(Probe::adsFill);
    EXPECT_EQ(Probe::player, "rani");
    EXPECT_EQ(Probe::cloudDir, options.cloudDir.string());
}

TEST_F(HeadlessRunTest, MissingServicesConfigurationStopsBeforeTheRun) {
    // This folder is never created, so reading services.json fails. Run then reports on err and
    // returns 1 before any frame, which leaves the probe at 0 updates and out empty.
    options.contentDir = root / "no-content";
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err.str().find("services.json: cannot be read"), std::string::npos) << err.str();
    EXPECT_EQ(Probe::updates, 0);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
