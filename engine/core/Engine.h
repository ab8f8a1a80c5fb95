#pragma once
// Owns one run of the game: the clock, the dispatcher, the scene and the scene manager, and runs the
// frame loop. One engine exists at a time (Engine::Current()).
//
// A frame, in order:
//   time advances -> frame-start hooks (input, platform services) -> the dispatcher is drained ->
//   new behaviours start -> the fixed steps due (OnFixedUpdate, then each scene system: physics and
//   triggers) -> OnUpdate -> routines -> OnLateUpdate -> end of frame (destroys, then the scene
//   switch) -> draw.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Engine {
public:
    // A fixed clock of 60 frames a second unless told otherwise, so that runs are repeatable.
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<FixedClock>());
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool Exists();

    Scene& GetScene() { return scene; }
    SceneManager& Scenes() { return sceneManager; }
    Dispatcher& GetDispatcher() { return dispatcher; }

    // Called at the start of every frame, after the clock and before the dispatcher drains.
    void AddFrameStartHook(std::function<void()> hook) { frameStartHooks.push_back(std::move(hook)); }
    // Called at the very end of every frame, after the draw (a recording of the run notes the frame).
    void AddFrameEndHook(std::function<void()> hook) { frameEndHooks.push_back(std::move(hook)); }
    // Called at the end of every frame, after the scene switch (the desktop program draws here).
    void SetDrawCallback(std::function<void()> draw) { drawCallback = std::move(draw); }

    // Hands the frame its completions in place of draining them all, and says how many (a replay
    // gives each frame what the recorded one had, waiting for them if need be); empty: all of them.
    void SetDispatchGate(std::function<std::size_t(Dispatcher&)> gate) { dispatchGate = std::move(gate); }
    // Completions handed to the last frame.
    std::size_t LastDispatched() const { return lastDispatched; }

    void Frame();
    // Runs frames until count have run or Application::Quit was called.
    void RunFrames(int count);
    std::uint64_t FramesRun() const { return framesRun; }

private:
    std::unique_ptr<Clock> clock;
    Dispatcher dispatcher;
    Scene scene;
    SceneManager sceneManager{scene};
    std::vector<std::function<void()>> frameStartHooks;
    std::vector<std::function<void()>> frameEndHooks;
    std::function<void()> drawCallback;
    std::function<std::size_t(Dispatcher&)> dispatchGate;
    std::size_t lastDispatched = 0;
    std::uint64_t framesRun = 0;
};

// Shorthands on the current engine's scene, as game code reads best.
void Destroy(Entity& entity, float delaySeconds = 0.0f);
void Destroy(Component& component);
Entity* FindWithTag(std::string_view tag);
template <class T>
T* FindObjectOfType() {
    return Engine::Current().GetScene().FindObjectOfType<T>();
}

}  // namespace engine
