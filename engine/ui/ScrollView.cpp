#include "engine/ui/ScrollView.h"

namespace engine {

void ScrollView::OnBeginDrag(const PointerEventData& event) {
    (void)event;
    dragging = true;
}

void ScrollView::OnDrag(const PointerEventData& event) {
    RectTransform* target = content.Get();
    if (!dragging || !target) return;
    // The pointer moves in screen pixels; the content's position is in canvas units.
    const float scale = target->CanvasScale();
    if (horizontal) target->anchoredPosition.x += event.delta.x / scale;
    if (vertical) target->anchoredPosition.y += event.delta.y / scale;
}

void ScrollView::OnEndDrag(const PointerEventData& event) {
    (void)event;
    dragging = false;
}

}  // namespace engine
