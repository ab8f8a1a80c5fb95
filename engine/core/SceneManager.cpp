/*
 * Queues scene loads and advances at most one of them at each frame's end. A request becomes a
 * Pending entry with a fresh builder; EndOfFrame prepares only the head, marks it ready and on a
 * later call hands it to Switch, which replaces the scene's content and marks the shared AsyncLoad
 * done.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Engines of this kind hold the last tenth of the progress for the switch itself.
constexpr float kPreparedProgress = 0.9f;

}  // namespace

std::shared_ptr<const AsyncLoad> SceneManager::LoadAsync(int index) {
    auto load = std::make_shared<AsyncLoad>();
    load->buildIndex = index;
    if (!IsValidIndex(index)) {
        Log::PlatformError("no scene with build index " + std::to_string(index) + " in the build list");
        return load;
    }
    queue.push_back({load, buildList[std::size_t(index)].makeBuilder(), false, false});
    return load;
}

void SceneManager::Load(int index) {
    auto load = std::make_shared<AsyncLoad>();
    load->buildIndex = index;
    if (!IsValidIndex(index)) {
        Log::PlatformError("no scene with build index " + std::to_string(index) + " in the build list");
        return;
    }
    // Queued as ready, so EndOfFrame never calls Prepare on it; loads queued earlier still go
    // first.
    queue.push_back({load, buildList[std::size_t(index)].makeBuilder(), true, true});
}

int SceneManager::ActiveBuildIndex() const {
    return scene->BuildIndex();
}

const std::string& SceneManager::ActiveName() const {
    return scene->Name();
}

void SceneManager::EndOfFrame() {
    if (queue.empty()) return;
    Pending& head = queue.front();
    if (head.ready) {
        // Taken off the queue before Switch, so a load requested by the hooks or the builder
        // running there finds this one gone.
        Pending done = std::move(head);
        queue.pop_front();
        Switch(done);
        return;
    }
    const float prepared = std::clamp(head.builder->Prepare(), 0.0f, 1.0f);
    // Half prepared reads as 0.45.
    head.load->progress = prepared * kPreparedProgress;
    if (prepared >= 1.0f) head.ready = true;  // the switch waits one frame, so 0.9 is seen once
}

void SceneManager::Switch(Pending& pending) {
    const int index = pending.load->buildIndex;
    scene->BeginSceneChange(buildList[std::size_t(index)].name, index);
    scene->BeginConstruction();
    pending.builder->Build(*scene);
    scene->EndConstruction();
    // Set after EndConstruction, so code run by it still reads the load as not done.
    pending.load->progress = 1.0f;
    pending.load->isDone = true;
    ++switches;
}

}  // namespace engine
