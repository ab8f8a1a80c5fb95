#pragma once
// A value between minValue and maxValue that the player sets by pressing or dragging along the
// slider's rectangle (progress bars are non-interactable sliders). The value is kept inside the
// range after every change of the value and of the range; with wholeNumbers it is also rounded to a
// whole number (halves to the even neighbour). Any change of the value, also one caused by a change
// of the range, runs the onValueChanged handlers with the new value; SetValueWithoutNotify runs none.
//
// The fill rectangle (if set) is stretched from the start edge to the value, and the handle (if set)
// is anchored at the value, so the drawing needs no knowledge of sliders.

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction d);

    // Where the value lies in the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void SetFillRect(Ref<RectTransform> fill);
    void SetHandleRect(Ref<RectTransform> handle);

    // Pointer handling: a press sets the value at once and a drag follows the pointer.
    bool HandlesDrag() const override { return true; }
    bool DragsWithoutThreshold() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    // The value the pointer at that screen position points at, along the slider's rectangle.
    float ValueAtScreenPosition(Vector2 screenPosition) const;

private:
    // NaN is refused (the value stays), since a NaN would never leave the range check again.
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
};

}  // namespace engine
