/*
 * Keeps one framebuffer with colour and depth renderbuffers and reuses it between frames. Begin
 * rebuilds it when the size changes and binds it, the caller draws, and End copies the colour to
 * the window. The GL context must still be current at destruction.
 */
#include "runtime/render/ScaledTarget.h"

#include <epoxy/gl.h>

namespace rt {

ScaledTarget::~ScaledTarget() {
    Free();
}

void ScaledTarget::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Free do nothing and tell Begin to build again.
    framebuffer_ = color_ = depth_ = 0;
}

void ScaledTarget::Begin(int width, int height) {
    if (width != width_ || height != height_ || !framebuffer_) {
        Free();
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = width;
        height_ = height;
    }
    // Needed when the buffers are reused too, since End leaves the window's framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void ScaledTarget::End(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, as GL allows linear filtering for nothing else.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace rt
