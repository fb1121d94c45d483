// The bitmap font ("TestFont.bff"). A refused file must leave the font
// untouched; an accepted one must hold exactly its picture, a whole cell at
// least, and be usable by every text layout without reading outside the
// picture or the width table.
#include <cstdint>
#include <cstdlib>

#include "text/BitmapFont.h"
#include "text/TextMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BitmapFont font;
    font.imageWidth = -5;
    const FontProblem problem = ReadFont(data, size, font);
    if (problem != FontProblem::None) {
        if (font.imageWidth != -5 || !font.pixels.empty()) std::abort();
        return 0;
    }
    const uint64_t expected = uint64_t(font.imageWidth) * uint64_t(font.imageHeight) * uint64_t(font.bitsPerPixel / 8);
    if (font.pixels.size() != expected || font.columns < 1 || font.cellWidth < 1 || font.cellHeight < 1 ||
        font.cellWidth > font.imageWidth || font.cellHeight > font.imageHeight)
        std::abort();

    Font = font;
    FontLoaded = true;
    TextMesh mesh;
    mesh.size = 16.0f;
    mesh.wrapWidth = 40.0f;
    // Every code once, with a tab and line breaks for the wrapping layouts.
    std::string text;
    for (int c = 0; c < 256; ++c) text.push_back(char(c));
    text += "\tA longer line of words to wrap\nand another";
    SetText(mesh, text);
    LayoutTextWrapped(mesh);
    mesh.rebuildRequest = true;
    LayoutTextWrappedCentred(mesh);
    mesh.rebuildRequest = true;
    LayoutTextRightMiddle(mesh);
    for (float v : mesh.vertices)
        if (v != v) std::abort();
    return 0;
}
