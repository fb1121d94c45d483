#pragma once
// The game's one bitmap font, "TestFont.bff": a header with the cell size
// and a width for each of the 256 codes, then one picture holding a grid of
// character cells.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct BitmapFont {
    int imageWidth = 0;
    int imageHeight = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int bitsPerPixel = 0;               // 8 luminance, 24 RGB, 32 RGBA
    int baseCharacter = 0;              // the code drawn in the first cell
    int columns = 0;                    // cells in a row of the picture
    std::array<uint8_t, 256> widths{};  // advance of each code in pixels
    float uPerCell = 0.0f;
    float vPerCell = 0.0f;
    std::vector<uint8_t> pixels;  // rows top first, no padding
};

enum class FontProblem : int {
    None,
    Unreadable,       // cannot be opened or read, or shorter than its header
    WrongIdentifier,  // the first two bytes are not BF F2
    WrongSize,        // the file is not exactly header + picture long
    WrongBitDepth,    // neither 8, 24 nor 32 bits a pixel
    BadCells,         // a picture or cell size that leaves no whole cell
};

inline constexpr size_t FontHeaderSize = 276;

// Checks and unpacks a font file held in memory; `font` is only written
// when the answer is FontProblem::None.
FontProblem ReadFont(const uint8_t* bytes, size_t size, BitmapFont& font);

// The process-wide font the text layouts use.
extern BitmapFont Font;
extern bool FontLoaded;
// Counts successful loads, so the drawing side knows when its texture
// must be made again.
extern int FontGeneration;

// Reads the font file into Font; true when a font is loaded (at once when
// one already is). A refused file leaves FontLoaded clear and prints
// nothing.
bool LoadFont(const std::string& path);

// The layouts' way in: loads "TestFont.bff" from the asset directory the
// first time, and after a failure tries again only once the file has
// changed, so a broken font costs neither a message box nor a file read on
// every layout.
bool EnsureFontLoaded();

// Drops the loaded font (tests, and nothing else).
void ForgetFont();
