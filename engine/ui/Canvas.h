#pragma once
// The root of a tree of UI elements drawn over the game, covering the whole screen. Its children are
// entities with a RectTransform; their rectangles are laid out inside the screen, scaled by the
// canvas' CanvasScaler (on the same entity) when it has one.
//
// Canvases are drawn in order of sortingOrder, lowest first; among equal orders the one created
// later is drawn over the earlier. The pointer goes to the topmost. A Canvas inside another canvas'
// tree is laid out as a plain element of the outer one (its sorting order and scaler are not used).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas final : public Component {
public:
    int sortingOrder = 0;

    // Screen pixels per canvas unit, from the scaler and the current screen size.
    float ScaleFactor() const;
    // The whole screen, in pixels.
    UiRect ScreenRect() const;
    static Vector2 ScreenSize();
    // Creation order among canvases, the tie-break of equal sorting orders.
    std::uint64_t Sequence() const { return sequence; }
    // False when it sits inside another UI tree (then it is a plain element).
    bool IsRootCanvas() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t sequence = 0;
};

}  // namespace engine
