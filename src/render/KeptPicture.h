#pragma once
// A picture of part of a frame, kept between frames so that the next frame
// may copy it back instead of drawing it again: an off-screen target of the
// viewport's size. The floors of the view and the game under the guide are
// kept this way. What the part's pixels depend on is written down as a
// list of numbers each frame; while the list is the one the picture was
// drawn for, the picture is copied.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

// The target a frame is being drawn on, and whether a kept picture can
// stand in for drawing on it: not multisampled, not scissored, with a
// viewport, and not the kept picture itself.
struct FrameTarget {
    int framebuffer = 0;
    int viewport[4] = {0, 0, 0, 0};
    bool keepable = false;
};

// How the part was last shown: drawn straight on the frame, drawn into the
// kept picture (and copied), or copied from it.
enum class KeptOutcome { Drawn, Redrawn, Copied };

// A double as a number of such a list, bit for bit.
inline int64_t BitsOf(double v) {
    int64_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

// Makes a colour picture of that size to draw on (with a depth and stencil
// buffer if asked), sampled nearest, and leaves its framebuffer bound;
// false if GL will not have it complete (the caller frees what was made).
bool MakePictureTarget(int width, int height, bool withStencil, unsigned& colour, unsigned& framebuffer,
                       unsigned& depthStencil);

class KeptPicture {
public:
    // withStencil: a depth and stencil buffer too, for drawing that
    // needs one.
    explicit KeptPicture(bool withStencil) : withStencil_(withStencil) {}

    FrameTarget CurrentTarget() const;

    // Shows the part on a keepable target: copied from the picture while
    // `wanted` is what it was drawn for (and no redraw is asked for), else
    // drawn afresh into it by draw(), starting from transparent black (and
    // a clear stencil) as a frame does, and copied. If GL will not have the
    // picture, draw() goes straight to the target, then and from then on.
    KeptOutcome Show(const FrameTarget& target, const std::vector<int64_t>& wanted, bool redraw,
                     const std::function<void()>& draw);

    // Makes the picture for a target of that size and clears it once, so
    // the first Show pays for neither; the frame's framebuffer and
    // viewport stay as they were. False if GL will not have it.
    bool Prepare(int width, int height);

    // The next Show draws afresh.
    void Forget() { kept_.clear(); }

private:
    bool Ready(int width, int height);
    void Free();
    void BeginDrawing();
    void CopyTo(const FrameTarget& target);

    bool withStencil_;
    bool refused_ = false;
    unsigned framebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<int64_t> kept_;  // what the picture was drawn for
};
