#include <GL/glew.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/View.h"
#include "world/FloorLayer.h"
#include "world/QuadStreamDraw.h"

namespace {

struct FloorRanges {
    unsigned texture = 0;
    unsigned vertexArray = 0;
    std::vector<int> firsts, counts;
};

// This frame's floors; the vectors keep their room from frame to frame.
std::vector<FloorRanges> Gathered;
size_t GatheredCount = 0;

// Everything the floors' pixels depend on, as numbers: the camera and the
// view, the viewport, and each draw with its texture and ranges. Textures
// are never freed while the game runs, so a texture name stands for its
// picture.
std::vector<int64_t> Wanted, Kept;

struct Layer {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};
Layer Picture;
bool KeepingAllowed = true;
FloorLayerOutcome Outcome = FloorLayerOutcome::Drawn;

int64_t Bits(double v) {
    int64_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

void DescribeFloors(const GLint viewport[4], bool backdrop) {
    Wanted.clear();
    Wanted.push_back(backdrop);
    for (double v : {CameraX, CameraY, CameraZoom, ViewHalfWidth, ViewHalfHeight}) Wanted.push_back(Bits(v));
    for (int k = 0; k < 4; ++k) Wanted.push_back(viewport[k]);
    for (size_t i = 0; i < GatheredCount; ++i) {
        const FloorRanges& r = Gathered[i];
        Wanted.push_back(r.texture);
        Wanted.push_back(r.vertexArray);
        Wanted.push_back(int64_t(r.firsts.size()));
        Wanted.insert(Wanted.end(), r.firsts.begin(), r.firsts.end());
        Wanted.insert(Wanted.end(), r.counts.begin(), r.counts.end());
    }
}

void DrawGathered(void (*backdrop)()) {
    if (backdrop != nullptr) {
        FlushDraws();
        backdrop();
        ForgetDrawBindings();
    }
    SelectNormalFast();
    for (size_t i = 0; i < GatheredCount; ++i) {
        const FloorRanges& r = Gathered[i];
        DrawStaticTriangleRanges(r.texture, r.vertexArray, r.firsts.data(), r.counts.data(), int(r.firsts.size()));
    }
    FlushDraws();
}

void FreePicture() {
    if (Picture.framebuffer) glDeleteFramebuffers(1, &Picture.framebuffer);
    if (Picture.texture) glDeleteTextures(1, &Picture.texture);
    Picture = Layer{};
    Kept.clear();
}

// A colour-only target of the viewport's size; false if GL will not have it.
bool MakePicture(int width, int height) {
    if (Picture.framebuffer && Picture.width == width && Picture.height == height) return true;
    FreePicture();
    glGenTextures(1, &Picture.texture);
    glBindTexture(GL_TEXTURE_2D, Picture.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &Picture.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Picture.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Picture.texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    Picture.width = width;
    Picture.height = height;
    if (!complete) {
        FreePicture();
        // Never asked again: drawing straight is always right.
        KeepingAllowed = false;
    }
    return complete;
}

}  // namespace

void BeginFloorLayer() { GatheredCount = 0; }

void AddFloorRanges(unsigned texture, unsigned vertexArray, const int* firsts, const int* counts, int rangeCount) {
    if (rangeCount <= 0) return;
    if (GatheredCount == Gathered.size()) Gathered.emplace_back();
    FloorRanges& r = Gathered[GatheredCount++];
    r.texture = texture;
    r.vertexArray = vertexArray;
    r.firsts.assign(firsts, firsts + rangeCount);
    r.counts.assign(counts, counts + rangeCount);
}

void DrawFloorLayer(void (*backdrop)()) {
    FlushDraws();
    GLint target = 0, samples = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool keep = KeepingAllowed && samples == 0 && viewport[2] > 0 && viewport[3] > 0 &&
                      !glIsEnabled(GL_SCISSOR_TEST) &&
                      (Picture.framebuffer == 0 || GLuint(target) != Picture.framebuffer);
    if (!keep) {
        DrawGathered(backdrop);
        Outcome = FloorLayerOutcome::Drawn;
        return;
    }
    DescribeFloors(viewport, backdrop != nullptr);
    if (Wanted != Kept || Picture.width != viewport[2] || Picture.height != viewport[3]) {
        if (!MakePicture(viewport[2], viewport[3])) {
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
            DrawGathered(backdrop);
            Outcome = FloorLayerOutcome::Drawn;
            return;
        }
        // The same start as the frame's own: cleared to transparent black,
        // so the blended floors come out as they would on the frame.
        glBindFramebuffer(GL_FRAMEBUFFER, Picture.framebuffer);
        glViewport(0, 0, viewport[2], viewport[3]);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawGathered(backdrop);
        Kept = Wanted;
        Outcome = FloorLayerOutcome::Redrawn;
    } else {
        Outcome = FloorLayerOutcome::Copied;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Picture.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
    glBlitFramebuffer(0, 0, viewport[2], viewport[3], viewport[0], viewport[1], viewport[0] + viewport[2],
                      viewport[1] + viewport[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void SetFloorLayerKept(bool kept) {
    KeepingAllowed = kept;
    if (!kept) Kept.clear();
}

FloorLayerOutcome LastFloorLayerOutcome() { return Outcome; }
