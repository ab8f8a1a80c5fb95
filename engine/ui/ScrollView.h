#pragma once
// Lets the player drag a content rectangle inside a view: while dragged, the content's anchored
// position follows the pointer on the allowed axes. It does not glide or snap by itself; a game
// behaviour that wants snapping watches the drag (DragEvents on the same element) and moves the
// content while no drag is on. Put a RectMask on the view so that content outside it is neither
// drawn nor clicked.

#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollView final : public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;

    bool IsDragging() const { return dragging; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void OnDisable() override { dragging = false; }

private:
    bool dragging = false;
};

}  // namespace engine
