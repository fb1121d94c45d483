// TestFont.bff: DejaVu Sans rasterised by FreeType into a 16 x 16 grid of
// 64-pixel cells, one cell per code 0-255 (base character 0), white with the
// glyph's coverage as alpha, so a colour shift tints the text.
//
// The game draws each character as a square quad whose bottom edge is the
// line's bottom, so the baseline sits inside the cell with room below it for
// descenders; each code's advance is FreeType's unhinted advance, rounded.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Registry.h"

namespace {

constexpr int Cell = 64;
constexpr int Grid = 16;
constexpr int ImageSize = Cell * Grid;
constexpr int EmPixels = 48;
constexpr int BaselineFromTop = 50;  // 2.7 px left under the deepest descender
constexpr int LeftInset = 2;         // keeps left-leaning ink ('j') inside its cell
constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Codes that are control characters in Latin-1 have no picture and no width.
bool IsControl(int code) { return code < 32 || (code >= 127 && code < 160); }

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FreeType() {
        if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType did not start");
        if (FT_New_Face(library, FontFile, 0, &face))
            throw std::runtime_error(std::string("cannot open ") + FontFile + " (package fonts-dejavu-core)");
        if (FT_Set_Pixel_Sizes(face, 0, EmPixels)) throw std::runtime_error("cannot size the font");
    }
    ~FreeType() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Copies one rendered glyph into its cell as alpha; answers its advance.
int DrawGlyph(FT_Face face, int code, std::vector<uint8_t>& rgba) {
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
    if (index == 0) return 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return 0;
    FT_GlyphSlot g = face->glyph;
    int advance = int(std::lround(double(g->linearHoriAdvance) / 65536.0));
    const FT_Bitmap& bitmap = g->bitmap;
    int cellX = (code % Grid) * Cell;
    int cellY = (code / Grid) * Cell;
    int originX = LeftInset + g->bitmap_left;
    int originY = BaselineFromTop - g->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        int y = originY + int(row);
        if (y < 0 || y >= Cell) continue;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            int x = originX + int(col);
            if (x < 0 || x >= Cell) continue;
            uint8_t coverage = bitmap.buffer[row * unsigned(std::abs(bitmap.pitch)) + col];
            size_t at = (size_t(cellY + y) * ImageSize + size_t(cellX + x)) * 4;
            rgba[at + 3] = std::max(rgba[at + 3], coverage);
        }
    }
    return std::min(advance, 255);
}

void GenerateFont(const assetgen::Output& out) {
    FreeType ft;
    std::vector<uint8_t> rgba(size_t(ImageSize) * ImageSize * 4, 0);
    // White everywhere, so filtering at glyph edges never pulls in a dark
    // fringe; only alpha carries the shapes.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    std::array<uint8_t, 256> widths{};
    for (int code = 0; code < 256; ++code) {
        if (IsControl(code)) continue;
        widths[size_t(code)] = uint8_t(DrawGlyph(ft.face, code, rgba));
    }

    std::vector<uint8_t> file{0xBF, 0xF2};
    PutInt32(file, ImageSize);
    PutInt32(file, ImageSize);
    PutInt32(file, Cell);
    PutInt32(file, Cell);
    file.push_back(32);  // bits per pixel
    file.push_back(0);   // base character
    file.insert(file.end(), widths.begin(), widths.end());
    file.insert(file.end(), rgba.begin(), rgba.end());

    std::ofstream f(out.assets / "TestFont.bff", std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    if (!f) throw std::runtime_error("cannot write TestFont.bff");
}

}  // namespace

REGISTER_ASSET_GENERATOR("font", GenerateFont);
