/*
 * Works out pixel sizes, scales and anchors for sprite frames and prop canvases from catalogue
 * entries; sludge shifts the anchor the opposite way, with the sign turned for y because screen y
 * grows downwards.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "world/WorldArt.h"

namespace assetgen::world {

SpriteFrameGeometry FrameGeometryFor(const SpriteEntry& e, double scale) {
    // An untrimmed frame spans the sprite's position + sludge +- (Width, Height).
    SpriteFrameGeometry s;
    s.scale = scale;
    s.frameW = std::max(8, int(std::lround(2 * e.width * scale)));
    s.frameH = std::max(8, int(std::lround(2 * e.height * scale)));
    s.anchorX = s.frameW / 2.0 - e.sludgeX * scale;
    s.anchorY = s.frameH / 2.0 + e.sludgeY * scale;
    return s;
}

// Entries are boundaries, so {0, 8, 20} gives {8, 12}; fewer than two give an empty list, and a
// falling pair counts as 0.
std::vector<int> AnimationLengths(const std::vector<int>& frames) {
    std::vector<int> out;
    for (size_t i = 0; i + 1 < frames.size(); ++i) out.push_back(std::max(0, frames[i + 1] - frames[i]));
    return out;
}

PropCanvas NewPropCanvas(const SpriteEntry& e) {
    // A plain picture spans Width x Height around the anchor's centre + sludge.
    const double w = std::max(1.0, e.width), h = std::max(1.0, e.height);
    // A longest side of 200 units gets 7 pixels per unit; below about 116 units the cap of 12
    // holds.
    const double scale = std::min(12.0, 1400.0 / std::max(w, h));
    PropCanvas pc;
    int W = std::max(8, int(std::lround(w * scale))), H = std::max(8, int(std::lround(h * scale)));
    pc.canvas = std::make_unique<tk::Canvas>(W, H);
    pc.iso.scale = scale;
    pc.iso.ox = W / 2.0 - e.sludgeX * scale;
    pc.iso.oy = H / 2.0 + e.sludgeY * scale;
    pc.foot = FootprintOf(e.placement);
    return pc;
}

}  // namespace assetgen::world
