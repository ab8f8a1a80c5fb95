#pragma once
// A fresh engine on a fixed clock of 60 frames a second (or the clock a scenario test is run on), with
// the log, input and device reset, so a test reads as a story: build the entities it needs, step
// frames, assert. Input advances each frame as the programs wire it.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "tests/support/ScenarioClock.h"

namespace safar::testing {

class SceneTestContext {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit SceneTestContext(ScenarioClock clock = {}) : engine((engine::Log::Reset(), clock.Make())) {
        engine::Input::Current().Reset();
        engine::Device::Reset();
        engine.AddFrameStartHook(
            [] { engine::Input::Current().BeginFrame(engine::Time::UnscaledDeltaTime()); });
    }

    engine::Engine& Engine() { return engine; }
    engine::Scene& Scene() { return engine.GetScene(); }

    engine::Entity& Make(std::string name = "Entity", engine::Entity* parent = nullptr) {
        return engine.GetScene().CreateEntity(std::move(name), parent);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    // Frames until that much unscaled time has passed (within half a 60 fps frame): the clock's frame
    // times decide how many, on the fixed clock seconds times 60, rounded.
    void Seconds(double seconds) {
        const double end = engine::Time::UnscaledElapsedPrecise() + seconds - 0.5 * kFrameSeconds;
        while (engine::Time::UnscaledElapsedPrecise() < end) engine.Frame();
    }

private:
    engine::Engine engine;
};

}  // namespace safar::testing
