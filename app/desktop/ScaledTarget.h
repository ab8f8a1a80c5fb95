#pragma once
// The frame buffer a quality level's render scale draws the screen cameras into: the window's size
// times the scale (a colour and a depth render buffer), stretched into the window afterwards.
// Remade when the size changes; nothing is made at a scale of 1.

#include <string>

#include "app/desktop/GlApi.h"

namespace game {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;
    ~ScaledTarget();

    // The size of the view at that scale of the window (at least 1 x 1).
    static int Scaled(int pixels, float scale);

    // Ready at that size: false when the frame buffer cannot be made (the screen is drawn directly).
    bool Prepare(int width, int height);
    GLuint FrameBuffer() const { return frameBuffer; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Stretches the picture over the default frame buffer of that size, smoothed.
    void StretchInto(int screenWidth, int screenHeight) const;

private:
    void Release();

    GLuint frameBuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

}  // namespace game
