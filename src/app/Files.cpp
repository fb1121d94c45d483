/*
 * Joins a file name straight onto the asset or save directory, adding no separator, and reads or
 * writes the whole file there. Both writers go through WriteWhole, but only WriteSaveFile writes
 * beside the target and renames; WriteAssetFile overwrites in place, so a failed write can leave a
 * partial file.
 */
#include "app/Files.h"

#include <cstdio>
#include <filesystem>

#include "platform/ProgramDirectory.h"
#include "platform/RegularFile.h"

namespace fs = std::filesystem;

namespace {
// Only a regular file counts: a FIFO or device of the name would block or
// never end when read.
bool IsPlainFile(const std::string& path) { return IsRegularFile(path); }

// Nothing the game saves comes near this.
constexpr size_t MaxSaveFileBytes = size_t(64) << 20;

bool WriteWhole(const std::string& path, const void* bytes, size_t length) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty file skips fwrite, since the data pointer of an empty vector may be null.
    bool ok = length == 0 || std::fwrite(bytes, 1, length, f) == length;
    // fflush and fclose stand before "&& ok" so that both run after an earlier failure too: the
    // handle is always closed, and an error that shows only when buffered bytes go out still
    // counts.
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}
}  // namespace

std::string AssetPath(const std::string& fileName) {
    std::string path = AssetDirectory() + fileName;
    if (!IsPlainFile(path)) {
        ShowProblem(path + " is missing from the Asset Directory");
        return "null";
    }
    return path;
}

bool WriteAssetFile(const std::string& fileName, const void* bytes, size_t length) {
    return WriteWhole(AssetDirectory() + fileName, bytes, length);
}

bool WriteSaveFile(const std::string& fileName, const std::vector<unsigned char>& bytes) {
    std::string path = SaveDirectory() + fileName;
    // Same directory as the target, so the rename stays on one file system.
    std::string temporary = path + ".tmp";
    if (!WriteWhole(temporary, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "could not write the save file %s\n", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        std::fprintf(stderr, "could not write the save file %s: %s\n", path.c_str(), ec.message().c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadSaveFile(const std::string& fileName, std::vector<unsigned char>& bytes) {
    return ReadRegularFile(SaveDirectory() + fileName, MaxSaveFileBytes, bytes) == FileReadResult::Read;
}

bool SaveFileExists(const std::string& fileName) { return IsPlainFile(SaveDirectory() + fileName); }
