#pragma once
// Pieces that several scene builders make the same way: the scene's UI root with its event system,
// the loading panel of the scene loader, and button bindings that do nothing once their target is gone.

#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace game {

class LoadingScreen;

class SceneUi {
public:
    // Canvas units of every menu layout; the canvas manager turns them to the screen's own.
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;
    // The smallest screen the layouts are made for, in canvas units.
    static constexpr float kSmallestWidth = 1024.0f;
    static constexpr float kSmallestHeight = 720.0f;

    // A canvas with a canvas manager, and the event system that feeds it the pointer.
    static engine::Entity& MakeCanvas(engine::Scene& scene, std::string name);
    // The scene loader on its own entity; its panel comes with MakeLoadingPanel.
    static LoadingScreen& MakeLoadingScreen(engine::Scene& scene);
    // The loader's panel (inactive): a picture that changes every few seconds, a bar and a percentage.
    // Made after the other controls of the canvas, so that it covers them while it shows.
    static void MakeLoadingPanel(engine::Entity& canvas, LoadingScreen& loader);

    // Binds fn(target) to the button's click; a click after the target is gone does nothing.
    template <class T, class Fn>
    static void OnClick(engine::Button& button, T& target, Fn fn) {
        button.onClick.AddListener([ref = engine::Ref<T>(&target), fn = std::move(fn)] {
            if (T* live = ref.Get()) fn(*live);
        });
    }
};

}  // namespace game
