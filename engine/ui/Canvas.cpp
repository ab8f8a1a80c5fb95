/*
 * Measures the screen for a canvas and keeps the canvas listed in the scene's UiSystem while it is
 * enabled. Creation and destruction bump the layout version, which makes a CanvasTree rebuild
 * before it follows the entity pointers it kept. Sizes are read from the device on each call, so a
 * resized screen needs no notice here.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Starts at 1, leaving 0 for a canvas whose OnCreate has not run.
std::uint64_t nextSequence = 1;
}

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
}

float Canvas::ScaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
}

UiRect Canvas::ScreenRect() const {
    const Vector2 size = ScreenSize();
    return {0.0f, 0.0f, size.x, size.y};
}

bool Canvas::IsRootCanvas() const {
    const Entity* parent = GetEntity().Parent();
    // Only the direct parent counts: a canvas under a plain entity is a root even if a canvas sits
    // higher up.
    return !parent || (!parent->GetComponent<RectTransform>() && !parent->GetComponent<Canvas>());
}

void Canvas::OnCreate() {
    sequence = nextSequence++;
    UiLayoutVersion::Bump();
}

void Canvas::OnDestroy() {
    UiLayoutVersion::Bump();
}

void Canvas::OnEnable() {
    GetScene().System<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Unlike OnEnable, this allows for the system being absent, when there is no list to leave.
    if (auto* system = GetScene().FindSystem<UiSystem>()) system->RemoveCanvas(*this);
}

}  // namespace engine
