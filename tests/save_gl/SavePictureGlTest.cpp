// The slot picture drawn from the world's own grid buffers: the property in
// its colours on black, bottom row first, and the window's framebuffer and
// viewport given back afterwards.
#include <cstdlib>

#include "support/GlTestContext.h"
#include "data/DataCatalogue.h"
#include "platform/ProgramDirectory.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "save/SaveGame.h"
#include "save/SavePictureGl.h"
#include "save/SaveRecord.h"
#include "sprites/Registries.h"
#include "world/Doors.h"
#include "world/WorldDraw.h"
#include "world/WorldDrawState.h"

namespace {

const char* PictureCatalogue = R"({
  "Trees": [],
  "Tiles": [
    {"Index": 0, "Name": "Ground", "Image": "g.png"},
    {"Index": 1, "Name": "Road", "Image": "r.png"},
    {"Index": 4, "Name": "Wood", "Image": "w.png", "Walls": true, "ImageL": "l.png", "ImageR": "r.png"}
  ],
  "Doors": [{"Index": 1, "Name": "Oak", "Frames": [0, 1, 2, 3]}]
})";

unsigned SolidTexture(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> texels(4 * 4 * 4);
    for (size_t i = 0; i < texels.size(); i += 4) {
        texels[i] = r;
        texels[i + 1] = g;
        texels[i + 2] = b;
        texels[i + 3] = 255;
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return t;
}

enum class Shade { Black, Red, GreenOrBlue, Other };

Shade ShadeAt(const std::vector<unsigned char>& rgba, int x, int yFromBottom) {
    const unsigned char* p = &rgba[(size_t(yFromBottom) * SavePictureSide + size_t(x)) * 4];
    if (p[0] < 8 && p[1] < 8 && p[2] < 8) return Shade::Black;
    if (p[0] > 200 && p[1] < 60 && p[2] < 60) return Shade::Red;
    if (p[0] < 60 && (p[1] > 100 || p[2] > 100)) return Shade::GreenOrBlue;
    return Shade::Other;
}

class SavePictureGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        OverrideAssetDirectory(WRAITHLY_SOURCE_DIR "/content/shaders");
        ResetCatalogue();
        std::string error;
        ASSERT_TRUE(ApplyCatalogueText(PictureCatalogue, false, true, error)) << error;
        RebuildTileTable();
        FindTileType(0)->FloorTexture = SolidTexture(230, 20, 20);
        FindTileType(1)->FloorTexture = SolidTexture(230, 20, 20);
        TileType* wood = FindTileType(4);
        wood->FloorTexture = SolidTexture(20, 200, 20);
        wood->LeftWallTexture = SolidTexture(20, 20, 220);
        wood->RightWallTexture = SolidTexture(20, 20, 220);
        std::srand(1);
        RemoveAllSprites();
        NewWorld();
        ViewportWidth = 64;
        ViewportHeight = 64;
    }
    void TearDown() override {
        RemoveAllSprites();
        RemoveAllDoors();
        ResetCatalogue();
        SetSavePictureDrawer(nullptr);
        OverrideAssetDirectory("");
    }
};

}  // namespace

TEST_F(SavePictureGl, ShowsTheWholePropertyOnBlackBottomRowFirst) {
    std::vector<unsigned char> rgba;
    EXPECT_FALSE(DrawSavePicture(rgba)) << "the grid buffers do not exist before the world is first drawn";

    UpdateWorldGeometry();
    ASSERT_NE(WorldDrawing.floorArray, 0u);
    ASSERT_TRUE(DrawSavePicture(rgba));
    ASSERT_EQ(rgba.size(), SavePictureBytes);

    // Outside the diamond of the grid: the black the picture was cleared to.
    EXPECT_EQ(ShadeAt(rgba, 2, 2), Shade::Black);
    EXPECT_EQ(ShadeAt(rgba, 253, 253), Shade::Black);
    EXPECT_EQ(rgba[(2 * 256 + 2) * 4 + 3], 255);
    // The middle of the grid (cell 64, 64 at world 0, 644) is ground.
    EXPECT_EQ(ShadeAt(rgba, 128, 131), Shade::Red);
    // The house sits low on the map, near world y 390: with the bottom row
    // first it is found in the lower half and nowhere in the upper.
    int houseLow = 0, houseHigh = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (ShadeAt(rgba, x, y) == Shade::GreenOrBlue) ++(y < 128 ? houseLow : houseHigh);
    EXPECT_GT(houseLow, 10);
    EXPECT_EQ(houseHigh, 0);
    EXPECT_EQ(ShadeAt(rgba, 176, 83), Shade::GreenOrBlue);

    // The window is drawn into again afterwards, at its own size.
    GLint framebuffer = -1, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 64);
}

TEST_F(SavePictureGl, TheInstalledDrawingGoesIntoTheSavedRecord) {
    UpdateWorldGeometry();
    InstallSavePictureDrawing();
    SaveRecord r;
    CaptureSave(r);
    ASSERT_EQ(r.Picture.size(), SavePictureBytes);
    EXPECT_EQ(ShadeAt(r.Picture, 128, 131), Shade::Red);
}
