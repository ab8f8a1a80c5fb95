/*
 * Turns a live run into a ReplayLog: the constructor stores the starting state, then two callbacks
 * share one open frame record. The input observer and NoteWindowAction add to that record as
 * things happen; the frame-end hook fills in what the engine measured, appends it to the log and
 * starts an empty one. Finish copies the log and adds the hashes.
 */
#include "app/cli/ReplayRecorder.h"

#include <random>
#include <system_error>

#include "engine/core/TextFile.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "game/presentation/RandomMaterialSelector.h"
#include "game/services/AdManager.h"

namespace game {
namespace {

// The cloud is a small SQLite file (and its journal while open); far larger is no cloud of ours.
constexpr std::size_t kLargestCloudFile = 64u << 20;  // bytes

// A folder that cannot be opened adds no files, and a file that cannot be read is left out without
// a message.
void CopyCloud(const std::filesystem::path& cloudDir, ReplayLog& log) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(cloudDir, error)) {
        if (!entry.is_regular_file(error)) continue;
        std::string reason;
        if (auto bytes = engine::ReadTextFile(entry.path().string(), reason, kLargestCloudFile))
            log.cloudFiles.emplace_back(entry.path().filename().string(), std::move(*bytes));
    }
}

}  // namespace

void ReplayRecorder::SeedDraws(std::uint32_t giftSeed, std::uint32_t materialSeed) {
    AdManager::SeedGiftDraw(giftSeed);
    RandomMaterialSelector::SeedChoice(materialSeed);
}

ReplayRecorder::ReplayRecorder(engine::Engine& engine, int startScene, const ads::AdPolicy& ads,
                               const gameservices::ServicePolicy& services,
                               const std::filesystem::path& cloudDir, std::optional<std::uint32_t> seed)
    : state(std::make_shared<State>()) {
    ReplayLog& log = state->log;
    if (seed) {
        log.giftSeed = *seed;
        // The fixed XOR gives the second draw another seed that still follows from the first: seed
        // 1 gives 0x5bd1e994.
        log.materialSeed = *seed ^ 0x5bd1e995u;
    } else {
        std::random_device machine;
        log.giftSeed = machine();
        log.materialSeed = machine();
    }
    SeedDraws(log.giftSeed, log.materialSeed);
    log.startScene = startScene;
    log.ads = ads;
    log.services = services;
    engine::PrefStore::Current().ForEachEntry([&](const std::string& key, const engine::PrefValue& value) {
        log.profile.emplace_back(key, value);
    });
    CopyCloud(cloudDir, log);

    // Nothing here removes the frame-end hook, so it holds the state weakly and does nothing once
    // the recorder is gone.
    std::weak_ptr<State> weak = state;
    engine::Input::Current().SetFeedObserver([weak](const engine::InputEvent& event) {
        if (auto s = weak.lock()) s->next.events.push_back(event);
    });
    engine.AddFrameEndHook([weak, &engine] {
        auto s = weak.lock();
        if (!s) return;
        // The size the frame was laid out for was set before it.
        const std::pair<int, int> screen{engine::Device::ScreenWidth(), engine::Device::ScreenHeight()};
        // The stored size starts at 0 by 0, so the first frame with a real size records it.
        if (screen != s->screen) s->next.screen = screen;
        s->screen = screen;
        s->next.seconds = engine::Time::UnscaledDeltaPrecise();
        s->next.dispatched = std::uint32_t(engine.LastDispatched());
        s->next.sources = engine.GetDispatcher().LastSources();
        s->log.frames.push_back(std::move(s->next));
        // A moved-from optional still counts as set; without this reset one size change would be
        // repeated in every later frame.
        s->next = {};
        s->trail.AfterFrame();
    });
}

ReplayRecorder::~ReplayRecorder() {
    engine::Input::Current().SetFeedObserver(nullptr);
}

void ReplayRecorder::NoteWindowAction(WindowAction action) {
    state->next.actions.push_back(action);
}

// Input and actions noted since the last frame end are not in the copy. The final hash samples the
// state of this moment, so call it before the session ends.
ReplayLog ReplayRecorder::Finish() const {
    ReplayLog log = state->log;
    log.secondHashes = state->trail.Seconds();
    log.hash = state->trail.Final();
    return log;
}

std::size_t ReplayRecorder::FramesRecorded() const {
    return state->log.frames.size();
}

}  // namespace game
