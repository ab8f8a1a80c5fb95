/*
 * Keeps the single running engine in a file-level pointer and drives its frames. Construction sets
 * that pointer and resets the static time and application state; Frame then advances the clock
 * before anything that reads it.
 */
#include "engine/core/Engine.h"

#include <cassert>

#include "engine/core/Application.h"

namespace engine {
namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(std::unique_ptr<Clock> frameClock) : clock(std::move(frameClock)) {
    assert(current == nullptr && "one engine at a time");
    current = this;
    Time::Reset();
    Application::Reset();
}

Engine::~Engine() {
    // Entities go while current still points here, so their destroy hooks can use Engine::Current.
    // Clearing the dispatcher afterwards also drops tasks those hooks post.
    scene.DestroyAll();
    dispatcher.Clear();
    if (current == this) current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::Frame() {
    Time::BeginFrame(clock->NextFrameSeconds());
    for (auto& hook : frameStartHooks) hook();
    lastDispatched = dispatchGate ? dispatchGate(dispatcher) : dispatcher.Drain();
    scene.StartNewBehaviours();
    const int steps = Time::FixedStepsDue();
    // With no step due the loop is skipped; with several, they all run before the one Update.
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        scene.FixedUpdate(Time::FixedDeltaTime());
        Time::EndFixedStep();
    }
    scene.Update();
    scene.StepRoutines();
    scene.LateUpdate();
    scene.EndOfFrame();
    sceneManager.EndOfFrame();
    if (drawCallback) drawCallback();
    ++framesRun;
    for (auto& hook : frameEndHooks) hook();
}

void Engine::RunFrames(int count) {
    // Quit is checked between frames, so the frame that requests it still finishes.
    for (int i = 0; i < count && !Application::IsQuitRequested(); ++i) Frame();
}

void Destroy(Entity& entity, float delaySeconds) {
    entity.GetScene().Destroy(entity, delaySeconds);
}

void Destroy(Component& component) {
    component.GetScene().Destroy(component);
}

Entity* FindWithTag(std::string_view tag) {
    return Engine::Current().GetScene().FindWithTag(tag);
}

}  // namespace engine
