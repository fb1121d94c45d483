// The atlas packer must put every frame's pixels where the game's reader
// will look for them: trimmed to their pixels, with the offset that puts
// them back in place, in the order the frames were added.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "data/Atlas.h"
#include "world/AtlasPacker.h"

using assetgen::tk::Canvas;
using assetgen::world::AtlasBuilder;
using assetgen::world::AtlasDescription;

namespace {

// A frame with one opaque rectangle of a colour that encodes the frame.
std::unique_ptr<Canvas> FrameWithBlock(const AtlasBuilder& b, int x, int y, int w, int h, double red) {
    auto c = b.NewFrame();
    cairo_rectangle(c->cr(), x, y, w, h);
    cairo_set_source_rgba(c->cr(), red, 0.5, 0.25, 1.0);
    cairo_fill(c->cr());
    return c;
}

std::uint32_t PixelOf(const Canvas& c, int x, int y) {
    return *reinterpret_cast<const std::uint32_t*>(c.Pixels() + y * c.Stride() + x * 4);
}

}  // namespace

TEST(AtlasPacker, FramesComeBackWhereTheyWereDrawn) {
    AtlasBuilder b(40, 60);
    struct Block {
        int x, y, w, h;
    };
    const Block blocks[] = {{5, 7, 4, 3}, {0, 0, 40, 60}, {30, 50, 10, 10}, {12, 20, 1, 1}};
    for (int i = 0; i < 4; ++i)
        b.Add("F" + std::to_string(i),
              FrameWithBlock(b, blocks[i].x, blocks[i].y, blocks[i].w, blocks[i].h, 0.2 + 0.2 * i));
    b.Add("Empty", b.NewFrame());

    std::unique_ptr<Canvas> atlasPicture;
    auto layout = b.Pack(&atlasPicture);
    AtlasFrames atlas;
    std::string error;
    ASSERT_TRUE(ParseAtlasText(AtlasDescription(layout, "Test.png"), atlas, error)) << error;
    ASSERT_EQ(atlas.FrameCount(), 5);
    EXPECT_EQ(atlas.AtlasWidth, atlasPicture->width());
    EXPECT_EQ(atlas.AtlasHeight, atlasPicture->height());
    EXPECT_EQ(atlas.UntrimmedWidth, 40);
    EXPECT_EQ(atlas.UntrimmedHeight, 60);

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        AtlasFrame f = FrameAt(atlas, i);
        // trimmed to the block, remembering where it sat
        EXPECT_EQ(f.SourceX, blocks[i].x);
        EXPECT_EQ(f.SourceY, blocks[i].y);
        EXPECT_EQ(f.FrameW, blocks[i].w);
        EXPECT_EQ(f.FrameH, blocks[i].h);
        EXPECT_EQ(f.SourceW, f.FrameW);
        EXPECT_EQ(f.SourceH, f.FrameH);
        // and the atlas holds this frame's colour at both corners of the rectangle
        std::uint32_t expected =
            PixelOf(*FrameWithBlock(b, blocks[i].x, blocks[i].y, blocks[i].w, blocks[i].h, 0.2 + 0.2 * i), blocks[i].x,
                    blocks[i].y);
        EXPECT_EQ(PixelOf(*atlasPicture, int(f.FrameX), int(f.FrameY)), expected);
        EXPECT_EQ(PixelOf(*atlasPicture, int(f.FrameX + f.FrameW - 1), int(f.FrameY + f.FrameH - 1)), expected);
    }
    // A frame with nothing in it still gets a (transparent) rectangle.
    AtlasFrame empty = FrameAt(atlas, 4);
    EXPECT_EQ(empty.FrameW, 1);
    EXPECT_EQ(empty.FrameH, 1);
    EXPECT_EQ(PixelOf(*atlasPicture, int(empty.FrameX), int(empty.FrameY)) >> 24, 0u);

    // No two frames overlap, padding included.
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) {
            AtlasFrame a = FrameAt(atlas, i), c = FrameAt(atlas, j);
            bool apart = a.FrameX + a.FrameW + 1 < c.FrameX || c.FrameX + c.FrameW + 1 < a.FrameX ||
                         a.FrameY + a.FrameH + 1 < c.FrameY || c.FrameY + c.FrameH + 1 < a.FrameY;
            EXPECT_TRUE(apart) << "frames " << i << " and " << j << " touch";
        }
}

TEST(AtlasPacker, RefusesFramesOfAnotherSizeAndRepeatedNames) {
    AtlasBuilder b(16, 16);
    b.Add("A", b.NewFrame());
    EXPECT_THROW(b.Add("A", b.NewFrame()), std::runtime_error);
    EXPECT_THROW(b.Add("B", std::make_unique<Canvas>(16, 17)), std::runtime_error);
    EXPECT_EQ(b.frameCount(), 1);
}
