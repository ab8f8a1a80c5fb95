/*
 * Rebuilds the recorded starting state in a memory profile and a temporary cloud folder, then
 * drives a GameSession frame by frame from the log. For each frame the loop applies the window
 * size, the window actions and the input before the engine runs, while a clock supplies the time
 * step and a dispatch gate holds the frame back until its completions are there. The loop and the
 * gate share one frame index. A StateTrail follows the run, and its hashes decide the exit code.
 */
#include "app/cli/ReplayRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "app/cli/GameSession.h"
#include "app/cli/ReplayFile.h"
#include "app/cli/ReplayRecorder.h"
#include "app/cli/StateTrail.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "packages/ads/Sdk.h"
#include "packages/gameservices/GamesClient.h"

namespace game {
namespace {

// The recorded frames' time steps, in order; past the last, the last again.
class ReplayClock final : public engine::Clock {
public:
    // Keeps a reference, so the frames must outlive the clock; Run holds the log until after the
    // session is gone.
    explicit ReplayClock(const std::vector<ReplayFrame>& frames) : frames(frames) {}
    double NextFrameSeconds() override {
        const double seconds = next < frames.size() ? frames[next].seconds : 0.0;
        ++next;
        return seconds;
    }

private:
    const std::vector<ReplayFrame>& frames;
    std::size_t next = 0;
};

// Sixteen digits, zero-padded, plus the terminator fill the 17 bytes: 255 becomes
// 00000000000000ff.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A folder of its own for the replay's cloud, gone with it.
struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        // The process id keeps replays running at the same time out of each other's folder; the
        // removal below clears what an earlier process with the same id may have left.
        path = std::filesystem::temp_directory_path() / ("safar-replay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TemporaryFolder() {
        // The overload with an error code does not throw for a file system error, which a
        // destructor must not let out.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

int ReplayRun::Run(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                   std::vector<engine::SceneEntry> buildList, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<ReplayLog> log = ReplayFile::Load(file, error);
    if (!log) {
        err << "safar: " << error << '\n';
        return 1;
    }
    if (!GameSession::InstallServicesConfig(contentDir, err)) return 1;
    // The log's lines are written to the given stream after the run instead.
    engine::Log::SetEchoToStderr(false);

    engine::MemoryPrefStore profile;
    // The value is a variant, so at most one of the three tests matches and the entry keeps its
    // recorded type.
    for (const auto& [key, value] : log->profile) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) profile.SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) profile.SetFloat(key, *f);
        if (const auto* t = std::get_if<std::string>(&value)) profile.SetString(key, *t);
    }
    // The swap comes before the session is built and is undone only after it has ended, because
    // its end writes the profile, which must land in the memory store. The local store must not
    // stay current once Run returns.
    engine::PrefStore* playersStore = &engine::PrefStore::Current();
    engine::PrefStore::SetCurrent(&profile);
    TemporaryFolder cloud;
    for (const auto& [name, bytes] : log->cloudFiles)
        std::ofstream(cloud.path / name, std::ios::binary) << bytes;
    ReplayRecorder::SeedDraws(log->giftSeed, log->materialSeed);
    engine::Input::Current().Reset();

    StateTrail trail;
    std::size_t frameIndex = 0;
    bool completionsMissing = false;
    std::uint64_t hash = 0;
    {
        GameSession session(std::make_unique<ReplayClock>(log->frames), cloud.path, log->services, log->ads);
        engine::Engine& engine = session.GetEngine();
        // The index moves on only after Frame returns, so a gate called within it sees the frame
        // being played. Past the last frame nothing is handed over.
        engine.SetDispatchGate([&](engine::Dispatcher& dispatcher) -> std::size_t {
            if (frameIndex >= log->frames.size()) return 0;
            const ReplayFrame& frame = log->frames[frameIndex];
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(kCompletionWaitMs);
            // Each completion from the thread it came from (two threads' completions may arrive
            // in another order than they did in the recording); a file without the sources, by count.
            auto arrived = [&] {
                // A frame without completions passes at once, since zero pending is enough.
                if (frame.sources.empty()) return dispatcher.Pending() >= frame.dispatched;
                // Sources 1, 2, 1 need two pending from 1 and one from 2; three pending from 1
                // alone do not pass.
                for (const engine::Dispatcher::Source source : frame.sources)
                    if (dispatcher.Pending(source) <
                        std::size_t(std::count(frame.sources.begin(), frame.sources.end(), source)))
                        return false;
                return true;
            };
            while (!arrived() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Asked again because the last completion may have come during the final sleep. If
            // some are still lacking, the frame goes on and the report says so.
            if (!arrived()) completionsMissing = true;
            return frame.sources.empty() ? dispatcher.Drain(frame.dispatched) : dispatcher.Drain(frame.sources);
        });
        engine.Scenes().SetBuildList(std::move(buildList));
        engine.Scenes().Load(log->startScene);
        // The count of recorded frames alone ends this loop; a replayed quit request does not cut
        // it short.
        for (; frameIndex < log->frames.size(); ++frameIndex) {
            const ReplayFrame& frame = log->frames[frameIndex];
            if (frame.screen) engine::Device::SetScreenSize(frame.screen->first, frame.screen->second);
            for (WindowAction action : frame.actions) {
                if (action == WindowAction::CloseAd) {
                    ads::Sdk::CloseOverlay();
                } else if (action == WindowAction::Quit) {
                    // Whatever is neither an ad nor a quit closes the service screen, and is
                    // dropped when there is no client.
                    GameSession::RequestQuit();
                } else if (gameservices::GamesClient* client = gameservices::GamesClient::Instance()) {
                    client->CloseScreen();
                }
            }
            for (const engine::InputEvent& event : frame.events)
                engine::Feed(engine::Input::Current(), event);
            engine.Frame();
            trail.AfterFrame();
        }
        // Before the session ends: its end writes the profile and takes the car away.
        hash = trail.Final();
    }
    engine::PrefStore::SetCurrent(playersStore);

    for (const engine::LogLine& line : engine::Log::Lines())
        out << '[' << engine::LogLevelName(line.level) << "] " << line.text << '\n';
    out << "replayed " << log->frames.size() << " frames; state hash " << Hex(hash) << '\n';
    if (completionsMissing) out << "some completions the recording had did not arrive in time\n";
    // Without a recorded hash there is nothing to compare, so the run counts as a success even if
    // completions were missing.
    if (!log->hash) return 0;
    if (*log->hash == hash) {
        out << "the replay reached the recorded state\n";
        return 0;
    }
    const auto& recorded = log->secondHashes;
    const auto& replayed = trail.Seconds();
    std::size_t second = 0;
    // Each entry is a running hash, so the first mismatch marks where the runs part. With A, B, C
    // recorded and A, B, D replayed the loop stops at index 2 and second 3 is printed. If all
    // shared entries match, the second after the shorter trail is named.
    while (second < recorded.size() && second < replayed.size() && recorded[second] == replayed[second])
        ++second;
    out << "the replay differs from the recording (recorded " << Hex(*log->hash)
        << "); the states part in second " << second + 1 << '\n';
    return 1;
}

}  // namespace game
