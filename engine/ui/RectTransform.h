#pragma once
// The layout rectangle of a UI element, placed inside its parent's rectangle as common UI toolkits do:
//   the anchors (fractions 0..1 of the parent's rectangle) mark an anchor area in the parent;
//   the element's size is the anchor area's size plus sizeDelta (with both anchors at one point,
//   sizeDelta is simply the size);
//   anchoredPosition is where the pivot sits, measured from the point of the anchor area that the
//   pivot fractions name (with anchors at the parent's centre and a centred pivot, (0, 0) centres
//   the element in its parent).
// anchoredPosition and sizeDelta are in canvas units: the units of the canvas' reference layout,
// which the canvas scaler turns into screen pixels (one unit is one pixel at scale 1).
//
// "World" for a UI element means screen space: pixels from the window's bottom-left corner, y up,
// the space the pointer reports in. WorldPosition() is the pivot's point there (z is 0), so
// distances between elements compare as the player sees them, whatever the canvas scale. The
// entity's Transform plays no part in UI layout.

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

// A placement that builders pass around; RectTransform takes it whole.
struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};  // canvas units
    Vector2 sizeDelta{100.0f, 100.0f};     // canvas units

    // Anchored to the parent's centre, the pivot centred: position is the offset from that centre.
    static RectLayout Centered(Vector2 position, Vector2 size);
    // Anchored at one point of the parent (for example (0, 1), its top-left corner) with the pivot at
    // the same point of the element, so position is the offset between the two corners.
    static RectLayout At(Vector2 anchor, Vector2 position, Vector2 size);
    // Filling the parent, less the given insets on each side (canvas units).
    static RectLayout Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
};

class RectTransform final : public Component {
public:
    RectTransform() = default;
    explicit RectTransform(const RectLayout& layout) { SetLayout(layout); }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};  // canvas units
    Vector2 sizeDelta{100.0f, 100.0f};     // canvas units

    void SetLayout(const RectLayout& layout);

    // This element's rectangle in screen pixels, given its parent's rectangle in screen pixels and
    // the canvas scale (screen pixels per canvas unit). A size that would come out negative (an
    // anchor area smaller than a negative sizeDelta) is zero, placed at the pivot.
    UiRect RectInParent(const UiRect& parentScreenRect, float scale) const {
        const float minX = parentScreenRect.x + anchorMin.x * parentScreenRect.width;
        const float minY = parentScreenRect.y + anchorMin.y * parentScreenRect.height;
        const float areaX = (anchorMax.x - anchorMin.x) * parentScreenRect.width;
        const float areaY = (anchorMax.y - anchorMin.y) * parentScreenRect.height;
        float width = areaX + sizeDelta.x * scale;
        float height = areaY + sizeDelta.y * scale;
        width = width > 0.0f ? width : 0.0f;
        height = height > 0.0f ? height : 0.0f;
        const float pivotX = minX + areaX * pivot.x + anchoredPosition.x * scale;
        const float pivotY = minY + areaY * pivot.y + anchoredPosition.y * scale;
        return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
    }

    // The rectangle in screen pixels, worked out through the parents up to the canvas. The canvas'
    // own element covers the whole screen. An element outside any canvas is laid out against the
    // screen at scale 1.
    UiRect ScreenRect() const;
    // The same rectangle in canvas units (screen pixels divided by the canvas scale).
    Vector2 Size() const;
    // The pivot's point in screen pixels, z 0 (see the header comment).
    Vector3 WorldPosition() const;

    // The canvas whose tree this element belongs to, or null; and its scale (1 without a canvas).
    Canvas* RootCanvas() const;
    float CanvasScale() const;
    // The RectTransform of the parent entity, or null at the top of a UI tree.
    RectTransform* ParentRect() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
