#pragma once
// The build list and scene changes. A scene is addressed by its build index; its builder prepares it
// in steps spread over frames (heavy work may run on a worker thread and report through the
// dispatcher), then builds its entities into the one Scene of the engine. LoadAsync reports progress
// from 0 to 0.9 while the builder prepares; once preparation is complete the switch happens at the end
// of the next frame, after which the load reads done with progress 1.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneBuilder {
public:
    virtual ~SceneBuilder() = default;
    // One step of preparation, called once per frame while the load waits; returns how far the
    // preparation is, 0 to 1. A builder with nothing to prepare is ready at once.
    virtual float Prepare() { return 1.0f; }
    // Creates the scene's entities; called inside Scene::BeginConstruction/EndConstruction.
    virtual void Build(Scene& scene) = 0;
};

struct SceneEntry {
    std::string name;
    std::function<std::unique_ptr<SceneBuilder>()> makeBuilder;
};

// What LoadAsync hands back; read it once per frame.
struct AsyncLoad {
    int buildIndex = -1;
    float progress = 0.0f;  // 0 to 0.9 while preparing, 0.9 when ready, 1 once switched
    bool isDone = false;
};

class SceneManager {
public:
    explicit SceneManager(Scene& scene) : scene(&scene) {}

    void SetBuildList(std::vector<SceneEntry> list) { buildList = std::move(list); }
    int SceneCount() const { return int(buildList.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < SceneCount(); }
    const std::string& SceneName(int index) const { return buildList.at(std::size_t(index)).name; }

    // Starts a background load. An index outside the build list logs an error and gives a load that
    // never finishes, so the caller's progress display simply stays.
    std::shared_ptr<const AsyncLoad> LoadAsync(int index);
    // Switches at the end of this frame, with no preparation spread over frames.
    void Load(int index);

    int ActiveBuildIndex() const;
    const std::string& ActiveName() const;
    bool IsLoading() const { return !queue.empty(); }
    // Scene switches since the engine started; a clock that plays a real window's long first frame
    // after a load watches it.
    std::uint64_t SwitchCount() const { return switches; }

    // Engine side, at the end of each frame after destroys: advances the load at the head of the queue
    // and performs the switch when it is due.
    void EndOfFrame();

private:
    struct Pending {
        std::shared_ptr<AsyncLoad> load;
        std::unique_ptr<SceneBuilder> builder;
        bool immediate = false;
        bool ready = false;
    };
    void Switch(Pending& pending);

    Scene* scene;
    std::vector<SceneEntry> buildList;
    std::deque<Pending> queue;
    std::uint64_t switches = 0;
};

}  // namespace engine
