/*
 * Gathers equally sized pictures, crops each to its visible pixels and lays the crops out on
 * shelves in one texture, with a JSON description beside it. Add fills a list that Pack reads: it
 * measures the crops, picks a width, places them tallest first, and draws them when given
 * somewhere to draw. Write runs Pack, saves the texture and then the text built from the same
 * layout, so the two agree.
 */
#include "world/AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace assetgen::world {

namespace {
// Gap between frames so linear filtering never pulls in a neighbour.
constexpr int kPadding = 2;
constexpr int kMaxAtlasSide = 4096;
}  // namespace

TrimBox TrimToPixels(const tk::Canvas& picture) {
    const unsigned char* data = picture.Pixels();
    const int stride = picture.Stride();
    // The box starts inside out, so the first visible pixel sets all four sides; x1 still at -1
    // afterwards means nothing was visible.
    int x0 = picture.width(), y0 = picture.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < picture.width(); ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

AtlasBuilder::AtlasBuilder(int frameWidth, int frameHeight) : frameW_(frameWidth), frameH_(frameHeight) {
    if (frameW_ < 1 || frameH_ < 1) throw std::runtime_error("atlas frames need a positive size");
}

std::unique_ptr<tk::Canvas> AtlasBuilder::NewFrame() const { return std::make_unique<tk::Canvas>(frameW_, frameH_); }

void AtlasBuilder::Add(std::string name, std::unique_ptr<tk::Canvas> picture) {
    if (!picture || picture->width() != frameW_ || picture->height() != frameH_)
        throw std::runtime_error("atlas frame " + name + " is not " + std::to_string(frameW_) + " x " +
                                 std::to_string(frameH_));
    // Names become the keys of the JSON hash, so they have to be unique.
    for (auto& f : frames_)
        if (f.first == name) throw std::runtime_error("atlas frame name used twice: " + name);
    frames_.emplace_back(std::move(name), std::move(picture));
}

AtlasLayout AtlasBuilder::Pack(std::unique_ptr<tk::Canvas>* out) const {
    AtlasLayout layout;
    layout.sourceWidth = frameW_;
    layout.sourceHeight = frameH_;
    std::vector<TrimBox> boxes;
    boxes.reserve(frames_.size());
    long area = 0;
    int widest = 1;
    for (auto& f : frames_) {
        boxes.push_back(TrimToPixels(*f.second));
        area += long(boxes.back().w + kPadding) * (boxes.back().h + kPadding);
        // Padding on both sides is counted because a shelf starts at kPadding and needs another
        // gap after the frame.
        widest = std::max(widest, boxes.back().w + 2 * kPadding);
    }
    // Shelves of frames sorted tallest first; the index breaks ties so the
    // layout never depends on the sort's whims.
    std::vector<size_t> order(frames_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (boxes[a].h != boxes[b].h) return boxes[a].h > boxes[b].h;
        return a < b;
    });
    // Doubling from 64 keeps the width a power of two. The target leaves a tenth for wasted shelf
    // space: an area of 10000 asks for 11000, which 64 x 64 misses and 128 x 128 meets.
    int width = 64;
    while (width < kMaxAtlasSide && (long(width) * width < area * 11 / 10 || width < widest)) width *= 2;
    layout.width = width;
    layout.frames.resize(frames_.size());
    int x = kPadding, y = kPadding, shelf = 0;
    for (size_t i : order) {
        const TrimBox& b = boxes[i];
        // At width 64, a 30 pixel frame at x = 2 moves x to 34; a second one would need 34 + 30 +
        // 2 = 66, so it opens a new shelf.
        if (x + b.w + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        // Indexed by the frame's original number, not its place in the sort, so the description
        // keeps the order of Add.
        PackedFrame& p = layout.frames[i];
        p.name = frames_[i].first;
        p.x = x;
        p.y = y;
        p.w = b.w;
        p.h = b.h;
        p.sx = b.x;
        p.sy = b.y;
        x += b.w + kPadding;
        shelf = std::max(shelf, b.h);
    }
    layout.height = y + shelf + kPadding;
    if (layout.height > kMaxAtlasSide)
        throw std::runtime_error("atlas would be " + std::to_string(layout.height) + " pixels high");
    if (out) {
        *out = std::make_unique<tk::Canvas>(layout.width, layout.height);
        cairo_t* cr = (*out)->cr();
        for (size_t i = 0; i < frames_.size(); ++i) {
            const PackedFrame& p = layout.frames[i];
            cairo_save(cr);
            cairo_rectangle(cr, p.x, p.y, p.w, p.h);
            cairo_clip(cr);
            // Shifts the picture so its pixel (sx, sy) lands on (x, y): with x = 34 and sx = 10
            // its left edge goes to 24, and the clip drops whatever lies outside the crop.
            cairo_set_source_surface(cr, frames_[i].second->surface(), p.x - p.sx, p.y - p.sy);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    return layout;
}

std::string AtlasDescription(const AtlasLayout& layout, const std::string& imageName) {
    std::ostringstream o;
    o << "{\"frames\": {\n";
    for (size_t i = 0; i < layout.frames.size(); ++i) {
        const PackedFrame& f = layout.frames[i];
        // Size alone decides, since a box as large as the picture can only sit at 0, 0.
        const bool trimmed = f.w != layout.sourceWidth || f.h != layout.sourceHeight;
        o << "\t\"" << f.name << "\": {\"frame\": {\"x\": " << f.x << ", \"y\": " << f.y << ", \"w\": " << f.w
          << ", \"h\": " << f.h << "}, \"rotated\": false, \"trimmed\": " << (trimmed ? "true" : "false")
          << ", \"spriteSourceSize\": {\"x\": " << f.sx << ", \"y\": " << f.sy << ", \"w\": " << f.w
          << ", \"h\": " << f.h << "}, \"sourceSize\": {\"w\": " << layout.sourceWidth
          << ", \"h\": " << layout.sourceHeight << "}}" << (i + 1 < layout.frames.size() ? "," : "") << "\n";
    }
    o << "},\n\"meta\": {\"app\": \"Wraithly assetgen\", \"version\": \"1.0\", \"image\": \"" << imageName
      << "\", \"format\": \"RGBA8888\", \"size\": {\"w\": " << layout.width << ", \"h\": " << layout.height
      << "}, \"scale\": \"1\"}\n}\n";
    return o.str();
}

AtlasLayout AtlasBuilder::Write(const std::filesystem::path& png, const std::filesystem::path& json) const {
    std::unique_ptr<tk::Canvas> atlas;
    // Packing comes first, so a layout that is too high throws before either file is touched.
    AtlasLayout layout = Pack(&atlas);
    atlas->Save(png);
    std::filesystem::create_directories(json.parent_path());
    std::ofstream f(json, std::ios::binary);
    f << AtlasDescription(layout, png.filename().string());
    if (!f) throw std::runtime_error("cannot write " + json.string());
    return layout;
}

}  // namespace assetgen::world
