#pragma once
// Packs animation frames into one texture and writes the description the
// game reads next to it: a "meta"/"frames" hash where every frame is cut
// down to its visible pixels and remembers where those pixels sat in the
// full-size picture. Frame order in the file is the order frames were added,
// which is what the catalogue's Frames lists count in.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Toolkit.h"

namespace assetgen::world {

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // rectangle in the atlas
    int sx = 0, sy = 0;              // where the cut-out sat in the full picture
};

struct AtlasLayout {
    int width = 0, height = 0;              // the atlas texture
    int sourceWidth = 0, sourceHeight = 0;  // the full (untrimmed) frame size, shared by all frames
    std::vector<PackedFrame> frames;
};

// The smallest rectangle holding every pixel with any coverage; a frame with
// none keeps a single transparent pixel so it still has a rectangle.
struct TrimBox {
    int x = 0, y = 0, w = 1, h = 1;
};
TrimBox TrimToPixels(const tk::Canvas& picture);

class AtlasBuilder {
public:
    // Every frame must be exactly this size.
    AtlasBuilder(int frameWidth, int frameHeight);

    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }
    int frameCount() const { return int(frames_.size()); }

    // Takes a fresh transparent canvas of the frame size to draw into.
    std::unique_ptr<tk::Canvas> NewFrame() const;
    void Add(std::string name, std::unique_ptr<tk::Canvas> picture);

    // Packs and writes "<png>" and "<json>"; the description names the
    // texture by its file name.
    AtlasLayout Write(const std::filesystem::path& png, const std::filesystem::path& json) const;
    // Packs without writing (tests, previews) and draws the atlas into *out.
    AtlasLayout Pack(std::unique_ptr<tk::Canvas>* out = nullptr) const;

private:
    int frameW_, frameH_;
    std::vector<std::pair<std::string, std::unique_ptr<tk::Canvas>>> frames_;
};

// The description text for a layout.
std::string AtlasDescription(const AtlasLayout& layout, const std::string& imageName);

}  // namespace assetgen::world
