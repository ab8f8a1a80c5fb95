#pragma once
// A component that takes pointer events from the UiSystem. The pointer hits a Graphic (see
// Graphic.h); clicks and drags then go to the nearest entity, the hit one or a parent, that has an
// enabled handler for them, and to every such handler on that entity.
//
// Order for one press: OnPointerDown -> (OnBeginDrag -> OnDrag...) -> OnPointerUp -> OnPointerClick
// (only when released on the same element and no drag of another element took the press) ->
// OnEndDrag. A drag that began always gets its OnEndDrag, even if its element was deactivated
// meanwhile, so that a "dragging" flag can never stay set.

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler : public Component {
public:
    virtual bool HandlesClick() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    // A drag that begins at once on the press (a slider), rather than after the pointer has moved
    // a few pixels (a scroll view, which would otherwise swallow clicks on its buttons).
    virtual bool DragsWithoutThreshold() const { return false; }

    virtual void OnPointerDown(const PointerEventData& event) { (void)event; }
    virtual void OnPointerUp(const PointerEventData& event) { (void)event; }
    virtual void OnPointerClick(const PointerEventData& event) { (void)event; }
    virtual void OnBeginDrag(const PointerEventData& event) { (void)event; }
    virtual void OnDrag(const PointerEventData& event) { (void)event; }
    virtual void OnEndDrag(const PointerEventData& event) { (void)event; }
    // The pointer came over or left the element (or one of its children).
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}

protected:
    PointerHandler() = default;
};

}  // namespace engine
