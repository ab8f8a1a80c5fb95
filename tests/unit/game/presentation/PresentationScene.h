#pragma once
// A fresh engine on a fixed clock of the given frame rate, for the behaviours whose motion must not
// depend on it (and those whose motion is meant to). Otherwise as SceneTestContext.

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace safar::testing {

class PresentationScene {
public:
    explicit PresentationScene(double framesPerSecond)
        : framesPerSecond(framesPerSecond),
          engine((engine::Log::Reset(), std::make_unique<engine::FixedClock>(1.0 / framesPerSecond))) {
        engine::Input::Current().Reset();
        engine.AddFrameStartHook(
            [] { engine::Input::Current().BeginFrame(engine::Time::UnscaledDeltaTime()); });
    }

    engine::Entity& Make(std::string name = "Entity", engine::Entity* parent = nullptr) {
        return engine.GetScene().CreateEntity(std::move(name), parent);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    void Seconds(double seconds) { Frames(int(std::lround(seconds * framesPerSecond))); }

private:
    double framesPerSecond;
    engine::Engine engine;
};

}  // namespace safar::testing
