/*
 * Owns one frame buffer with its colour and depth render buffers, and copies its colour into
 * another frame buffer. Prepare must succeed before drawing or either copy, and a GL context must
 * be current whenever buffers are made, copied or deleted. A Prepare that rebuilds, and both
 * copies, leave frame buffer 0 bound, so callers bind FrameBuffer() themselves before drawing.
 */
#include "app/desktop/ViewTarget.h"

#include <algorithm>
#include <cmath>

namespace game {

ViewTarget::~ViewTarget() {
    Release();
}

int ViewTarget::Scaled(int pixels, float scale) {
    // 1280 at 0.75 gives 960; 3 at 0.1 rounds to 0 and is raised to 1.
    return std::max(1, int(std::lround(float(pixels) * std::clamp(scale, 0.1f, 1.0f))));
}

int ViewTarget::SupportedSamples(int asked) {
    if (asked < 2) return 0;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int samples = std::min(asked, int(most));
    return samples < 2 ? 0 : samples;
}

bool ViewTarget::Prepare(int w, int h, int sampleCount) {
    if (frameBuffer && w == width && h == height && sampleCount == samples) return true;
    Release();
    // A sample count of 0 makes plain buffers.
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Zeroes frameBuffer as well, so the next call with the same size tries again.
        Release();
        return false;
    }
    width = w;
    height = h;
    samples = sampleCount;
    return true;
}

void ViewTarget::StretchInto(int screenWidth, int screenHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering is valid here because only colour is copied. GL refuses to stretch a
    // multisampled source to another size, so that case needs samples of 0.
    glBlitFramebuffer(0, 0, width, height, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ViewTarget::ResolveInto(GLuint plain) const {
    // A multisampled picture is resolved only at its own size, into a buffer of the same format.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ViewTarget::Release() {
    // Zero names are skipped, so a repeated call, or one before any Prepare, makes no GL calls.
    if (frameBuffer) glDeleteFramebuffers(1, &frameBuffer);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    frameBuffer = color = depth = 0;
    width = height = samples = 0;
}

}  // namespace game
