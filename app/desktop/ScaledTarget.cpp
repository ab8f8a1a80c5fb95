/*
 * Keeps one off-screen frame buffer made of two render buffers, remade only when the asked size
 * changes, and blits its colour into the window. Prepare must have returned true before
 * StretchInto, which reads the size last prepared.
 */
#include "app/desktop/ScaledTarget.h"

#include <algorithm>
#include <cmath>

namespace game {

ScaledTarget::~ScaledTarget() {
    Release();
}

int ScaledTarget::Scaled(int pixels, float scale) {
    // Half of 1281 is 640.5 and rounds to 641; a scale of 0.05 counts as 0.1.
    return std::max(1, int(std::lround(float(pixels) * std::clamp(scale, 0.1f, 1.0f))));
}

bool ScaledTarget::Prepare(int w, int h) {
    if (frameBuffer && w == width && h == height) return true;
    Release();
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Release zeroes the handle too, so the next call tries again instead of returning early.
        Release();
        return false;
    }
    width = w;
    height = h;
    return true;
}

void ScaledTarget::StretchInto(int screenWidth, int screenHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The linear filter is allowed because only colour is copied; a depth blit would need
    // GL_NEAREST.
    glBlitFramebuffer(0, 0, width, height, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ScaledTarget::Release() {
    if (frameBuffer) glDeleteFramebuffers(1, &frameBuffer);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    frameBuffer = color = depth = 0;
    width = height = 0;
}

}  // namespace game
