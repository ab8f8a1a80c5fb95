#pragma once
// A frame buffer the screen's cameras draw into instead of the window (a colour and a depth render
// buffer): smaller than the window at a quality level's render scale below 1, stretched over it
// afterwards; or multisampled at a level's anti-aliasing, resolved afterwards into a plain frame buffer
// of its size. Made when first asked for, remade when the size or the samples change.

#include "app/desktop/GlApi.h"

namespace game {

class ViewTarget {
public:
    ViewTarget() = default;
    ViewTarget(const ViewTarget&) = delete;
    ViewTarget& operator=(const ViewTarget&) = delete;
    ~ViewTarget();

    // The size of the view at that scale of the window (at least 1 x 1).
    static int Scaled(int pixels, float scale);
    // The samples a pixel can have of those asked, within what the GL takes (GL_MAX_SAMPLES); 0 when
    // fewer than 2 are asked or can be had.
    static int SupportedSamples(int asked);

    // Ready at that size and samples (0: not multisampled): false when the frame buffer cannot be made
    // (the caller then draws straight into the window).
    bool Prepare(int width, int height, int samples = 0);
    // Gives the buffers back (when the level no longer asks for them).
    void Release();
    GLuint FrameBuffer() const { return frameBuffer; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Stretches the picture over the default frame buffer of that size, smoothed.
    void StretchInto(int screenWidth, int screenHeight) const;
    // Averages each pixel's samples into a frame buffer of the same size that is not multisampled.
    void ResolveInto(GLuint plain) const;

private:
    GLuint frameBuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    int samples = 0;
};

}  // namespace game
