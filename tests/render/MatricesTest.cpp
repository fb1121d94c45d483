#include <gtest/gtest.h>

#include "render/Matrices.h"
#include "render/Texture.h"

namespace {

struct MatricesTest : ::testing::Test {
    void SetUp() override {
        CameraX = 0.0;
        CameraY = 0.0;
        CameraZoom = 1.0;
        ViewHalfWidth = 100.0;
        ViewHalfHeight = 75.0;
    }
};

// Where a point lands in clip space through both shared matrices.
void Project(double x, double y, float& cx, float& cy) {
    float wx = ModelviewMatrix[0] * float(x) + ModelviewMatrix[4] * float(y) + ModelviewMatrix[12];
    float wy = ModelviewMatrix[1] * float(x) + ModelviewMatrix[5] * float(y) + ModelviewMatrix[13];
    cx = ProjectionMatrix[0] * wx + ProjectionMatrix[4] * wy + ProjectionMatrix[12];
    cy = ProjectionMatrix[1] * wx + ProjectionMatrix[5] * wy + ProjectionMatrix[13];
}

TEST_F(MatricesTest, OrthographicElements) {
    float m[16];
    OrthographicProjection(m, -100, 100, -75, 75, 1, -1);
    const float expected[16] = {0.01f, 0, 0, 0, 0, 2.0f / 150.0f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f, 1};
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], expected[i]) << "element " << i;

    OrthographicProjection(m, -1350, 1350, -50, 1300, 1, -1);
    EXPECT_FLOAT_EQ(m[0], 2.0f / 2700.0f);
    EXPECT_FLOAT_EQ(m[13], -1250.0f / 1350.0f);
}

TEST_F(MatricesTest, WorldAndScreenMapTheViewEdges) {
    CameraX = 40.0;
    CameraY = -20.0;
    float cx, cy;
    SetWorldMatrices(float(CameraX), float(CameraY));
    // The world point at the view's centre is (-CameraX, -CameraY).
    Project(-40.0, 20.0, cx, cy);
    EXPECT_NEAR(cx, 0.0f, 1e-6);
    EXPECT_NEAR(cy, 0.0f, 1e-6);
    Project(60.0, 95.0, cx, cy);
    EXPECT_NEAR(cx, 1.0f, 1e-6);
    EXPECT_NEAR(cy, 1.0f, 1e-6);

    CameraZoom = 2.0;
    SetWorldMatrices(float(CameraX), float(CameraY));
    Project(160.0, 170.0, cx, cy);  // twice as far from the centre
    EXPECT_NEAR(cx, 1.0f, 1e-6);
    EXPECT_NEAR(cy, 1.0f, 1e-6);

    SetScreenMatrices(0.0f, 0.0f);
    Project(-100.0, -75.0, cx, cy);
    EXPECT_NEAR(cx, -1.0f, 1e-6);
    EXPECT_NEAR(cy, -1.0f, 1e-6);

    SetFixedMatricesA();
    Project(1350.0, -50.0, cx, cy);
    EXPECT_NEAR(cx, 1.0f, 1e-6);
    EXPECT_NEAR(cy, -1.0f, 1e-6);
    SetFixedMatricesB();
    Project(-100.0, 100.0, cx, cy);
    EXPECT_NEAR(cx, -1.0f, 1e-6);
    EXPECT_NEAR(cy, 1.0f, 1e-6);
}

TEST_F(MatricesTest, WorldRectTouchingTheEdgeIsVisible) {
    CameraX = 10.0;
    CameraZoom = 1.5;
    // The view spans x from -160 to 140 and y from -112.5 to 112.5.
    struct Case {
        double xMin, yMin, xMax, yMax;
        bool visible;
    };
    const Case cases[] = {
        {140.0, 0.0, 150.0, 1.0, true},                                             // touches the right edge
        {140.001, 0.0, 150.0, 1.0, false},   {-170.0, 0.0, -160.0, 1.0, true},      // touches the left edge
        {-170.0, 0.0, -160.001, 1.0, false}, {0.0, 112.5, 1.0, 120.0, true},        // touches the top
        {0.0, -130.0, 1.0, -112.6, false},   {-500.0, -500.0, 500.0, 500.0, true},  // covers the view
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWorldRectVisible(c.xMin, c.yMin, c.xMax, c.yMax), c.visible)
            << c.xMin << "," << c.yMin << " - " << c.xMax << "," << c.yMax;
}

TEST_F(MatricesTest, TileOnScreenUsesStrictBounds) {
    ViewHalfWidth = 100.0;
    ViewHalfHeight = 100.0;
    // Cell (column 10, row 0) lies at x = 100, y = 50.34; the view grown by
    // a tenth reaches x = 110 - CameraX. The camera is placed so the bound
    // falls exactly on the cell (worked out as the test itself does).
    const int cell = 10;
    const double exactlyOnBound = 1.1 * CameraZoom * ViewHalfWidth - 100.0;
    CameraX = 0.0;
    EXPECT_TRUE(IsTileOnScreen(cell));
    CameraX = exactlyOnBound;
    EXPECT_FALSE(IsTileOnScreen(cell)) << "a cell exactly on a bound is not on screen";
    CameraX = exactlyOnBound - 0.001;
    EXPECT_TRUE(IsTileOnScreen(cell));
    // The left bound: cell (0, 10) at x = -100.
    CameraX = -exactlyOnBound;
    EXPECT_FALSE(IsTileOnScreen(10 * GridSize));
    // Row comes from the index: cell (0, 20) at x = -200 is off to the left
    // until the zoom doubles the view.
    CameraX = 0.0;
    EXPECT_FALSE(IsTileOnScreen(20 * GridSize));
    CameraZoom = 2.0;
    EXPECT_TRUE(IsTileOnScreen(20 * GridSize));
}

TEST(UploadFormat, FollowsBytesPerPixelAndRedMask) {
    struct Case {
        int bytes;
        uint32_t redMask;
        UploadFormat format;
    };
    const Case cases[] = {
        {4, 0x000000FF, UploadFormat::Rgba},      {4, 0x00FF0000, UploadFormat::Bgra},
        {4, 0xFF000000, UploadFormat::Bgra},      {3, 0x000000FF, UploadFormat::Rgb},
        {3, 0x00FF0000, UploadFormat::Rgb},       {1, 0, UploadFormat::ConvertToRgba},
        {2, 0xF800, UploadFormat::ConvertToRgba},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseUploadFormat(c.bytes, c.redMask), c.format) << c.bytes << " bytes, mask " << c.redMask;
}

}  // namespace
