/*
 * Resolves file names against the asset and save directories and does the reading and writing.
 * Both writers share one routine that reports success only if writing, flushing and closing all
 * succeed; a save also passes through a temporary name and a rename.
 */
#include "app/Files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/ProgramDirectory.h"

namespace fs = std::filesystem;

namespace {
// The error_code overload reports trouble instead of throwing, so a path that cannot be examined
// simply gives false.
bool IsPlainFile(const std::string& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool WriteWhole(const std::string& path, const void* bytes, size_t length) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = length == 0 || std::fwrite(bytes, 1, length, f) == length;
    // The calls stand left of && so that they run even after a failed write; the other way round,
    // a failure would leave the file open.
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
    // Kept beside the target, so the rename stays within one directory and need not copy between
    // disks.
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
    std::string path = SaveDirectory() + fileName;
    if (!IsPlainFile(path)) return false;
    // Opened at its end, so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    // Filled apart from the caller's vector, which keeps its old contents if the read fails.
    std::vector<unsigned char> buffer(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(buffer.data()), size)) return false;
    bytes = std::move(buffer);
    return true;
}

bool SaveFileExists(const std::string& fileName) { return IsPlainFile(SaveDirectory() + fileName); }
