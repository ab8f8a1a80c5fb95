/*
 * Turns pointer positions and setter calls into a value within the range, and that value into
 * anchors for the fill and handle. Every change of the value passes through Set, which stores it,
 * updates the visuals and then notifies. The range setters send the current value through Set
 * again.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/math/Interpolation.h"
#include "engine/math/Scalar.h"

namespace engine {

float Slider::ClampValue(float v) const {
    float clamped = Clamp(v, minValue, maxValue);
    if (wholeNumbers) clamped = static_cast<float>(std::nearbyint(clamped));
    return clamped;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    const float next = ClampValue(v);
    // Compared after clamping and rounding, so a drag past the end, or a move within the same
    // whole number, notifies nobody.
    if (next == value) return;
    value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    if (std::isnan(v) || v == minValue) return;
    minValue = v;
    Set(value, true);
    // Needed even when Set returns early, since the fraction depends on the range too: value 5 in
    // 0..10 sits at 0.5, but at 0 once the minimum is 5.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v) || v == maxValue) return;
    maxValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers) return;
    wholeNumbers = whole;
    Set(value, true);
}

void Slider::SetDirection(Direction d) {
    direction = d;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    return InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(LerpUnclamped(minValue, maxValue, Clamp01(fraction)));
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
    fillRect = std::move(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> handle) {
    handleRect = std::move(handle);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {1.0f, 1.0f};
        if (reversed) {
            // A reversed fill grows from the far edge: at n = 0.25 it covers 0.75 to 1.
            fill->anchorMin[axis] = 1.0f - n;
        } else {
            fill->anchorMax[axis] = n;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {0.0f, 0.0f};
        handle->anchorMax = {1.0f, 1.0f};
        const float at = reversed ? 1.0f - n : n;
        // Both anchors meet at one point on this axis, so the handle's length there comes from its
        // sizeDelta alone; across it, the handle stretches with its parent.
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

float Slider::ValueAtScreenPosition(Vector2 screenPosition) const {
    const UiRect rect =
        GetComponent<RectTransform>() ? GetComponent<RectTransform>()->ScreenRect() : UiRect{};
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float start = vertical ? rect.y : rect.x;
    const float length = vertical ? rect.height : rect.width;
    const float p = vertical ? screenPosition.y : screenPosition.x;
    // With start 100 and length 200, a pointer at 150 gives 0.25, or 0.75 when reversed. The
    // length test avoids dividing by zero.
    float fraction = length > 0.0f ? Clamp01((p - start) / length) : 0.0f;
    if (reversed) fraction = 1.0f - fraction;
    return LerpUnclamped(minValue, maxValue, fraction);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsUsable()) SetValue(ValueAtScreenPosition(event.position));
}

void Slider::OnDrag(const PointerEventData& event) {
    // Checked on each move, so a slider made non-interactable during a drag stops following the
    // pointer.
    if (IsUsable()) SetValue(ValueAtScreenPosition(event.position));
}

}  // namespace engine
