#pragma once
// A fresh engine on a fixed clock of 60 frames a second, with the log, input and device reset, so a
// test reads as a story: build the entities it needs, step frames, assert. Input advances each frame
// as the programs wire it.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"

namespace safar::testing {

class SceneTestContext {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    SceneTestContext() : engine((engine::Log::Reset(), std::make_unique<engine::FixedClock>(kFrameSeconds))) {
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
    void Seconds(double seconds) { Frames(int(seconds / kFrameSeconds + 0.5)); }

private:
    engine::Engine engine;
};

}  // namespace safar::testing
