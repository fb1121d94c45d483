/*
 * Keeps a drawn part of the frame in an off-screen framebuffer and blits it back while its list of
 * numbers and its size are unchanged. CurrentTarget describes where the frame is going, and Show
 * either copies at once or passes through Ready, BeginDrawing, the caller's draw and CopyTo. The
 * GL names, the size and kept_ belong together, so Free resets them as one.
 */
#include "render/KeptPicture.h"

#include <GL/glew.h>

FrameTarget KeptPicture::CurrentTarget() const {
    FrameTarget t;
    GLint samples = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &t.framebuffer);
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_VIEWPORT, t.viewport);
    // While framebuffer_ is 0 there is no picture to collide with; without that test the default
    // framebuffer, also 0, would be taken for the picture itself.
    t.keepable = !refused_ && samples == 0 && t.viewport[2] > 0 && t.viewport[3] > 0 && !glIsEnabled(GL_SCISSOR_TEST) &&
                 (framebuffer_ == 0 || GLuint(t.framebuffer) != framebuffer_);
    return t;
}

KeptOutcome KeptPicture::Show(const FrameTarget& target, const std::vector<int64_t>& wanted, bool redraw,
                              const std::function<void()>& draw) {
    const int width = target.viewport[2], height = target.viewport[3];
    if (!redraw && wanted == kept_ && framebuffer_ && width_ == width && height_ == height) {
        CopyTo(target);
        return KeptOutcome::Copied;
    }
    // Emptied before anything is drawn and filled after draw returns, so an old list never vouches
    // for a picture that is being overwritten.
    kept_.clear();
    if (!Ready(width, height)) {
        draw();
        return KeptOutcome::Drawn;
    }
    BeginDrawing();
    draw();
    kept_ = wanted;
    CopyTo(target);
    return KeptOutcome::Redrawn;
}

void KeptPicture::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    framebuffer_ = colour_ = depthStencil_ = 0;
    width_ = height_ = 0;
    kept_.clear();
}

bool MakePictureTarget(int width, int height, bool withStencil, unsigned& colour, unsigned& framebuffer,
                       unsigned& depthStencil) {
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    // The texture has a single level, and GL's default minifying filter expects mipmaps, so the
    // filter must be set for it to be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (withStencil) {
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Reuses the picture when the size matches, else frees and rebuilds it, which also empties kept_.
// One refusal by GL sets refused_, and no further attempt is made.
bool KeptPicture::Ready(int width, int height) {
    if (refused_) return false;
    if (framebuffer_ && width_ == width && height_ == height) return true;
    Free();
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const bool complete = MakePictureTarget(width, height, withStencil_, colour_, framebuffer_, depthStencil_);
    // MakePictureTarget leaves its own framebuffer bound. Putting the old one back, on failure
    // too, lets Show draw straight to the target.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    width_ = width;
    height_ = height;
    if (!complete) {
        Free();
        refused_ = true;
    }
    return complete;
}

bool KeptPicture::Prepare(int width, int height) {
    if (framebuffer_ && width_ == width && height_ == height) return true;
    GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!Ready(width, height)) return false;
    BeginDrawing();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

// The picture starts at (0, 0) wherever the target's viewport lies. glClear obeys the scissor
// test, one reason a scissored target is not keepable.
void KeptPicture::BeginDrawing() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 0);
    GLbitfield planes = GL_COLOR_BUFFER_BIT;
    if (withStencil_) {
        glClearStencil(0);
        planes |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(planes);
}

// Copies one to one: a viewport of {100, 50, 640, 360} receives 0..640 by 0..360 at 100..740 by
// 50..410. A blit does not blend, so transparent pixels replace the target's as well. Afterwards
// the target's framebuffer and viewport are current again.
void KeptPicture::CopyTo(const FrameTarget& t) {
    const GLint* v = t.viewport;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(t.framebuffer));
    glBlitFramebuffer(0, 0, width_, height_, v[0], v[1], v[0] + v[2], v[1] + v[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(t.framebuffer));
    glViewport(v[0], v[1], v[2], v[3]);
}
