#pragma once
// Something a canvas draws: a picture or a text. Graphics are also what the pointer hits: an enabled
// graphic with raycastTarget set, in an active element, catches the pointer and hides whatever lies
// under it; the event then goes to the nearest element, itself or a parent, that handles it (so a
// button's label or picture passes its click to the button).

#include "engine/core/Component.h"
#include "engine/math/Colors.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = kColorWhite;
    bool raycastTarget = true;

    // Enabled, in an active element, and set to catch the pointer.
    bool CatchesPointer() const { return raycastTarget && IsActiveAndEnabled(); }

protected:
    Graphic() = default;
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
