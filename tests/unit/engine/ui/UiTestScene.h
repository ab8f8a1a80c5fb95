#pragma once
// A fresh engine with a 1280 x 720 screen and a canvas laid out for that size (scale 1), so that
// canvas units and screen pixels agree and tests can click at the coordinates they placed things.

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneTestContext.h"

namespace safar::testing {

class UiTestScene : public ::testing::Test {
protected:
    UiTestScene() {
        engine::Device::SetScreenSize(1280, 720);
        engine::Input::Current().Reset();
    }
    ~UiTestScene() override {
        engine::Device::Reset();
        engine::Input::Current().Reset();
    }

    engine::Entity& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
        return engine::UiBuilder::MakeCanvas(ctx.Scene(), std::move(name), {1280.0f, 720.0f}, 0.5f,
                                             sortingOrder);
    }
    engine::UiSystem& Ui() { return ctx.Scene().System<engine::UiSystem>(); }
    void Click(engine::Vector2 at) {
        Ui().PointerDown(at);
        Ui().PointerUp(at);
    }

    // A rectangle given by its bottom-left corner and size, in a parent anchored at its bottom-left.
    static engine::RectLayout Box(float x, float y, float width, float height) {
        return engine::RectLayout::At({0.0f, 0.0f}, {x, y}, {width, height});
    }

    SceneTestContext ctx;
};

}  // namespace safar::testing
