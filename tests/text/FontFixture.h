#pragma once
// Small .bff files for the font tests: a 512 x 512 grid of 32-pixel cells
// with chosen widths, written as the game reads them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct FontFileFields {
    uint8_t id0 = 0xBF, id1 = 0xF2;
    int32_t width = 512, height = 512, cellWidth = 32, cellHeight = 32;
    uint8_t bits = 8;
    uint8_t base = 0;
    int extraBytes = 0;  // added to (or, negative, cut from) the picture
};

inline void PutInt32(std::vector<uint8_t>& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// Every code is 16 pixels wide except 'A' (10), 'B' (20) and space (8).
inline std::vector<uint8_t> MakeFontBytes(const FontFileFields& s = {}) {
    std::vector<uint8_t> b{s.id0, s.id1};
    PutInt32(b, s.width);
    PutInt32(b, s.height);
    PutInt32(b, s.cellWidth);
    PutInt32(b, s.cellHeight);
    b.push_back(s.bits);
    b.push_back(s.base);
    for (int c = 0; c < 256; ++c) b.push_back(c == 'A' ? 10 : c == 'B' ? 20 : c == ' ' ? 8 : 16);
    int64_t picture = int64_t(s.width) * s.height * (s.bits / 8) + s.extraBytes;
    if (picture > 0 && picture < (1 << 26)) b.resize(b.size() + size_t(picture), 0x7F);
    return b;
}

inline std::string WriteFontFile(const std::filesystem::path& dir, const std::vector<uint8_t>& bytes,
                                 const std::string& name = "TestFont.bff") {
    std::filesystem::create_directories(dir);
    std::filesystem::path p = dir / name;
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return p.string();
}
