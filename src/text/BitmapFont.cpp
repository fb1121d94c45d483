#include "text/BitmapFont.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/Files.h"
#include "platform/ProgramDirectory.h"

BitmapFont Font;
bool FontLoaded = false;
int FontGeneration = 0;

namespace {

int32_t ReadInt32(const uint8_t* p) {
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return int32_t(v);
}

// What the last failed attempt saw of the file, so an unchanged file is not
// read again.
struct FileStamp {
    bool valid = false;
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    stamp.valid = true;
    std::error_code ec;
    stamp.exists = std::filesystem::is_regular_file(path, ec);
    if (stamp.exists) {
        stamp.size = std::filesystem::file_size(path, ec);
        stamp.written = std::filesystem::last_write_time(path, ec);
    }
    return stamp;
}

bool FirstAttemptMade = false;
FileStamp FailedStamp;

}  // namespace

FontProblem ReadFont(const uint8_t* bytes, size_t size, BitmapFont& font) {
    if (!bytes || size < FontHeaderSize) return FontProblem::Unreadable;
    if (bytes[0] != 0xBF || bytes[1] != 0xF2) return FontProblem::WrongIdentifier;
    int32_t width = ReadInt32(bytes + 2);
    int32_t height = ReadInt32(bytes + 6);
    int32_t cellWidth = ReadInt32(bytes + 10);
    int32_t cellHeight = ReadInt32(bytes + 14);
    int bits = bytes[18];
    // Header fields are untrusted: negative sides, and sides whose product
    // times the pixel size overflows even 64 bits, must not slip through, so
    // the pixel count is compared with what the file can hold first.
    if (width <= 0 || height <= 0) return FontProblem::WrongSize;
    const uint64_t pictureBytes = size - FontHeaderSize;
    const uint64_t pixelCount = uint64_t(width) * uint64_t(height);
    const uint64_t bytesPerPixel = uint64_t(bits / 8);
    if (bytesPerPixel == 0 ? pictureBytes != 0
                           : pixelCount > pictureBytes / bytesPerPixel || pixelCount * bytesPerPixel != pictureBytes)
        return FontProblem::WrongSize;
    if (bits != 8 && bits != 24 && bits != 32) return FontProblem::WrongBitDepth;
    // Cells wider or taller than the picture would leave no column to
    // divide by.
    if (cellWidth <= 0 || cellHeight <= 0 || cellWidth > width || cellHeight > height) return FontProblem::BadCells;

    font.imageWidth = width;
    font.imageHeight = height;
    font.cellWidth = cellWidth;
    font.cellHeight = cellHeight;
    font.bitsPerPixel = bits;
    font.baseCharacter = bytes[19];
    font.columns = width / cellWidth;
    std::memcpy(font.widths.data(), bytes + 20, 256);
    font.uPerCell = float(cellWidth) / float(width);
    font.vPerCell = float(cellHeight) / float(height);
    font.pixels.assign(bytes + FontHeaderSize, bytes + size);
    return FontProblem::None;
}

bool LoadFont(const std::string& path) {
    if (FontLoaded) return true;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
    BitmapFont loaded;
    if (ReadFont(bytes.data(), bytes.size(), loaded) != FontProblem::None) return false;
    Font = std::move(loaded);
    FontLoaded = true;
    ++FontGeneration;
    return true;
}

bool EnsureFontLoaded() {
    if (FontLoaded) return true;
    std::string path;
    if (!FirstAttemptMade) {
        FirstAttemptMade = true;
        // The first attempt tells the player when the file is missing.
        path = AssetPath("TestFont.bff");
    } else {
        path = AssetDirectory() + "TestFont.bff";
        if (StampOf(path) == FailedStamp) return false;
    }
    if (LoadFont(path)) return true;
    FailedStamp = StampOf(AssetDirectory() + "TestFont.bff");
    return false;
}

void ForgetFont() {
    Font = BitmapFont{};
    FontLoaded = false;
    FirstAttemptMade = false;
    FailedStamp = FileStamp{};
}
