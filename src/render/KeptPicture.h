#pragma once
// A picture of part of a frame, kept between frames so that the next frame
// may copy it back instead of drawing it again: an off-screen target of the
// viewport's size. The floors of the view and the game under the guide are
// kept this way.

// The target a frame is being drawn on, and whether a kept picture can
// stand in for drawing on it: not multisampled, not scissored, with a
// viewport, and not the kept picture itself.
struct FrameTarget {
    int framebuffer = 0;
    int viewport[4] = {0, 0, 0, 0};
    bool keepable = false;
};

class KeptPicture {
public:
    // withStencil: a depth and stencil buffer too, for drawing that
    // needs one.
    explicit KeptPicture(bool withStencil) : withStencil_(withStencil) {}

    FrameTarget CurrentTarget() const;

    // Made for this size (anew if the size changed); false if GL will
    // not have it, and from then on for good: drawing straight is
    // always right.
    bool Ready(int width, int height);
    bool Refused() const { return refused_; }
    void Free();

    // Draws go to the picture from here, over its whole size, starting
    // from transparent black (and a clear stencil), as a frame does.
    void BeginDrawing();
    // Copies it onto the target and draws go there again.
    void CopyTo(const FrameTarget& target);

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    bool withStencil_;
    bool refused_ = false;
    unsigned framebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
};
