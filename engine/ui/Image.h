#pragma once
// A picture filling its element's rectangle, tinted by its colour. A Filled image shows only the
// share fillAmount of its picture, from the start edge that fillOrigin names (progress bars, gauges).

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <utility>

namespace engine {

class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Image() = default;
    explicit Image(Sprite picture) : sprite(std::move(picture)) {}

    Sprite sprite;  // empty: the colour alone
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  // false: from the left or bottom edge
    // Degrees the picture is turned clockwise on the screen about its rectangle's centre (a steering
    // wheel, a compass needle). Layout and pointer hits keep the unturned rectangle.
    float rotation = 0.0f;

    float FillAmount() const { return fillAmount; }
    // Kept within 0..1; NaN leaves the amount as it was.
    void SetFillAmount(float amount);

private:
    float fillAmount = 1.0f;
};

}  // namespace engine
