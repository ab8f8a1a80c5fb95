#pragma once
// Drag handlers for an element that is not a control itself: the game binds its own operations
// (start and end of a carousel drag) to onBeginDrag and onEndDrag. A drag begins once the pointer
// has moved a few pixels from where it was pressed.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class DragEvents final : public PointerHandler {
public:
    UiEvent<const PointerEventData&> onBeginDrag;
    UiEvent<const PointerEventData&> onDrag;
    UiEvent<const PointerEventData&> onEndDrag;

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& event) override { onBeginDrag.Invoke(event); }
    void OnDrag(const PointerEventData& event) override { onDrag.Invoke(event); }
    void OnEndDrag(const PointerEventData& event) override { onEndDrag.Invoke(event); }
};

}  // namespace engine
