#pragma once
// The rules a screen's layout keeps, checked on what the UI draws this frame: the engine's draw list
// in draw order, each picture in its rectangle and each text where its lines fall in the fonts the
// desktop draws them in, both within their clips.
//   (a) Controls and texts lie inside the part of the screen that no ad banner covers, pictures
//       inside the screen, and what belongs to a dialog inside the dialog; a text's lines fit its
//       own rectangle (a label its button).
//   (b) No two controls overlap. A control's own parts (a slider's fill and handle, a toggle's mark,
//       a tile's lock) belong to it, and a control inside another one is not counted against it.
//   (c) No text is covered by a picture drawn after it or meets a control, unless that element is
//       one the text lies on (its button, its panel); no two texts overlap.
//   (d) No control overlaps a picture that is neither its own nor one it lies on (a map corner, a
//       stats panel).
// Elements are compared within one layer: the screen as built is one, each dialog opened over it
// another. A dialog covers what lies behind it, but nothing behind may show over the dialog.
//
// A control is an element that acts on a press: a click, or a drag that begins at once (a slider,
// the steering wheel).

#include <string>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {
class Entity;
class UiSystem;
}  // namespace engine

namespace game {
class UiFonts;
}

namespace safar::testing {

struct ScreenLayoutCheck {
    const engine::UiSystem& ui;
    const game::UiFonts& fonts;
    engine::UiRect screen;
    std::vector<engine::UiRect> banners;         // parts of the screen an ad banner covers
    std::vector<const engine::Entity*> dialogs;  // opened over the screen, each its own layer

    // One line per fault, naming the elements.
    std::vector<std::string> Faults() const;
};

}  // namespace safar::testing
