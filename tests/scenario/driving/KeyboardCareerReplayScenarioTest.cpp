// The keyboard player's run of missions 1 and 2, recorded and replayed: the game runs in the
// program's own session (the services' configuration from the shipped content, the emulated games
// client on a cloud folder of its own, the ads stepped each frame) with the recorder made before the
// first scene, as `safar play --record` makes it. The player clicks its way from the main menu to
// mission 1 with the pointer, drives both missions by the HUD with the keys and presses NEXT between
// them, all through the game's input; the recording is written as a replay file, and the built
// program plays it with `--headless --replay` to the same state hash.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/cli/GameSession.h"
#include "app/cli/ReplayFile.h"
#include "app/cli/ReplayRecorder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/driving/MissionManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "tests/blackbox/ProgramRun.h"
#include "tests/scenario/driving/HudDriver.h"
#include "tests/support/ScenarioClock.h"

namespace {

namespace fs = std::filesystem;
using game::BuildIndex;
using safar::testing::HudDriver;

fs::path ShippedContent() {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    return fs::path(root ? root : ".") / "content";
}

// The game as `safar play --record` runs it, headless, with the test's player at its input.
class RecordedRun {
public:
    RecordedRun(const fs::path& cloud, const fs::path& content)
        : session(
              (Reset(), safar::testing::ScenarioClock{safar::testing::ScenarioClock::Kind::RealLike}.Make()),
              cloud, Services(), Ads()),
          recorder(session.GetEngine(), BuildIndex::kMainMenu, Ads(), Services(), cloud, kSeed) {
        Engine().Scenes().SetBuildList(game::BuildList(content));
        Engine().Scenes().Load(BuildIndex::kMainMenu);
    }

    engine::Engine& Engine() { return session.GetEngine(); }
    game::ReplayRecorder& Recorder() { return recorder; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine().Frame();
    }
    // Frames (a little wall time between them, for the services' and the ads' workers) until done()
    // holds; false after that many seconds of the game's unscaled time.
    bool FramesUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::UnscaledElapsedPrecise() + seconds;
        while (!done()) {
            if (engine::Time::UnscaledElapsedPrecise() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    bool WaitForScene(int index) {
        return FramesUntil(
            [&] { return Engine().Scenes().ActiveBuildIndex() == index && !Engine().Scenes().IsLoading(); },
            30.0);
    }
    engine::Entity* Named(std::string_view name) {
        for (const auto& entity : Engine().GetScene().Entities()) {
            if (entity->Name() == name && !entity->IsDestroying()) return entity.get();
        }
        return nullptr;
    }
    bool IsShown(std::string_view name) {
        engine::Entity* entity = Named(name);
        return entity && entity->ActiveInHierarchy();
    }
    // The named control when a click on its middle reaches it now: shown, usable, nothing over it
    // (the splash logo, a loading panel, an ad's dialog).
    engine::Entity* Clickable(std::string_view name) {
        engine::Entity* entity = Named(name);
        if (!entity || !entity->ActiveInHierarchy()) return nullptr;
        auto* control = entity->GetComponent<engine::Selectable>();
        if (!control || !control->IsUsable()) return nullptr;
        const engine::Vector2 at = entity->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        for (engine::Entity* hit = Engine().GetScene().System<engine::UiSystem>().Raycast(at); hit;
             hit = hit->Parent())
            if (hit == entity) return entity;
        return nullptr;
    }
    // The player's click on the middle of the named control once it can be clicked: the pointer
    // moves there, goes down for a frame and comes up, through the game's input (so the recording
    // has it).
    bool Click(std::string_view name) {
        // A screen is seen a frame at least before it is clicked: it lays itself out as it starts,
        // and what covers it (the splash logo) may come up in that frame.
        engine::Entity* entity = nullptr;
        const double end = engine::Time::UnscaledElapsedPrecise() + 10.0;
        while (!entity) {
            if (!FramesUntil([&] { return Clickable(name) != nullptr; },
                             end - engine::Time::UnscaledElapsedPrecise()))
                return false;
            Frames(1);
            entity = Clickable(name);
        }
        const engine::Vector2 at = entity->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        engine::Input& input = engine::Input::Current();
        input.MovePointer(at);
        input.PressPointerButton(0);
        Frames(1);
        input.ReleasePointerButton(0);
        Frames(1);
        return true;
    }

private:
    static constexpr std::uint32_t kSeed = 11;

    static void Reset() {
        engine::Log::Reset();
        engine::Input::Current().Reset();
        engine::Application::Reset();
        game::StaticVar::ResetForNewRun();
        game::DataManager::ResetForNewRun();
    }
    static gameservices::ServicePolicy Services() {
        gameservices::ServicePolicy policy;
        policy.latencyMs = 1;
        return policy;
    }
    static ads::AdPolicy Ads() {
        ads::AdPolicy policy;
        policy.loadDelayMs = 1;
        policy.adSeconds = 0.5f;
        return policy;
    }

    game::GameSession session;
    game::ReplayRecorder recorder;  // after the session: it ends first
};

class KeyboardCareerReplay : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("safar-kbreplay-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "cloud");
        fs::create_directories(root / "home");
        engine::Device::Reset();
        engine::Device::SetScreenSize(1280, 720);
        engine::PrefStore::SetCurrent(&profile);
        std::ostringstream err;
        ASSERT_TRUE(game::GameSession::InstallServicesConfig(content, err)) << err.str();
    }
    void TearDown() override {
        engine::PrefStore::SetCurrent(nullptr);
        engine::Device::Reset();
        fs::remove_all(root);
    }

    // One mission from its first frame to the win panel, by the HUD, and its reward paid.
    void PlayMission(RecordedRun& run, HudDriver& player, int mission) {
        const auto* finish = run.Engine().GetScene().FindObjectOfType<game::MissionManager>();
        ASSERT_NE(finish, nullptr);
        const int reward = finish->winPrice.at(std::size_t(mission));
        const int rupeesBefore = game::DataManager::GetRupees();
        ASSERT_NO_FATAL_FAILURE(player.PlayToTheWin());
        EXPECT_EQ(game::DataManager::GetRupees(), rupeesBefore + reward);
    }

    // The recorded run: main menu, garage, mission menu, mission 1, NEXT, mission 2.
    void RecordTheCareer(const fs::path& file) {
        RecordedRun run(root / "cloud", content);
        HudDriver player(run.Engine());
        ASSERT_TRUE(run.WaitForScene(BuildIndex::kMainMenu));
        ASSERT_TRUE(run.Click("CareerButton"));
        ASSERT_TRUE(run.WaitForScene(BuildIndex::kGarage));
        ASSERT_TRUE(run.Click("ContinueButton"));
        ASSERT_TRUE(run.WaitForScene(BuildIndex::kMissionMenu));
        ASSERT_TRUE(run.Click("MissionButton0"));
        ASSERT_TRUE(run.WaitForScene(BuildIndex::kPlains));
        run.Frames(2);
        ASSERT_EQ(game::StaticVar::constantMissionNo, 0);
        ASSERT_NO_FATAL_FAILURE(PlayMission(run, player, 0));
        EXPECT_EQ(game::DataManager::GetLevel(), "0,1");

        ASSERT_TRUE(run.Click("NextButton"));
        ASSERT_TRUE(run.WaitForScene(BuildIndex::kPlains));
        run.Frames(2);
        ASSERT_EQ(game::StaticVar::constantMissionNo, 1);
        ASSERT_NO_FATAL_FAILURE(PlayMission(run, player, 1));
        EXPECT_EQ(game::DataManager::GetLevel(), "0,1,2");
        player.ReleaseAll();
        run.Frames(30);  // the win panel for half a second

        std::string error;
        ASSERT_TRUE(game::ReplayFile::Save(run.Recorder().Finish(), file, error)) << error;
    }

    // The built program, kept away from any real profile.
    blackbox::ProgramResult Safar(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), SAFAR_PROGRAM);
        return blackbox::ProgramRun{
            arguments,
            {{"HOME", (root / "home").string()}, {"XDG_DATA_HOME", (root / "home" / "data").string()}},
            root}
            .Run();
    }

    fs::path content = ShippedContent();
    fs::path root;
    engine::MemoryPrefStore profile;
};

TEST_F(KeyboardCareerReplay, TheKeyboardRunOfTheFirstTwoMissionsReplaysHeadlessToTheSameEnd) {
    const fs::path recording = root / "career.json";
    ASSERT_NO_FATAL_FAILURE(RecordTheCareer(recording));

    const blackbox::ProgramResult replayed =
        Safar({"--content-dir", content.string(), "--headless", "--replay", recording.string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("the replay reached the recorded state"), std::string::npos) << replayed.out;
}

}  // namespace
