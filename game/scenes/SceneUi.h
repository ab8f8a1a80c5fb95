#pragma once
// Pieces that several scene builders make the same way: the scene's UI root with its event system,
// the loading panel of the scene loader, and button bindings that do nothing once their target is gone.
//
// The game's dialogs (engine::Dialog: an open one takes every pointer event, the last opened is on
// top, toasts are drawn above them all and let the pointer through). A dialog opened while another
// is open either waits under it or closes it; each pair, by the screen they are on:
//
//   opened            | while this is open            | then
//   ------------------+-------------------------------+-------------------------------------------
//   any dialog        | the loading panel             | cannot: the loading panel takes every press,
//                     |                               | and the scene change ends them all
//   the loading panel | any dialog                    | lies over it; the scene change ends it
//   drive: pause menu | any other drive dialog        | cannot: PAUSE is on the top bar, behind it
//   drive: settings   | any other drive dialog        | cannot: SETTINGS is on the top bar, behind it
//   drive: toll panel | the settings panel            | closes it (the car is held at the barrier)
//   drive: toll panel | the refuel menu               | closes it
//   drive: toll panel,| the pause menu or settings    | cannot: both stop the game clock, so no
//     refuel menu,    |                               | trigger sees the car and no fuel burns until
//     win, laser show |                               | they close
//   drive: refuel menu| a toll panel                  | waits over it: the toll panel is back when
//                     |                               | the refuel menu closes
//   drive: win panel, | the refuel menu or toll panel | lies over it; they wait, and the next scene
//     laser show      |                               | ends them
//   main menu:        | the free-ride map choice, or  | closes the other one
//     settings, free  | the settings                  |
//     ride choice     |                               |
//   garage: settings  | the car-buy panel             | cannot: SETTINGS is behind it
//   garage: car-buy   | the settings                  | cannot: BUY is behind the settings
//   garage: settings, | the upgrade panel (no dialog: | closes it
//     car-buy panel   | the cars are browsed beside it)|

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
