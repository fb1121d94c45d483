#pragma once
// The one way the game reads a file that someone other than the game may
// have put there (saves, mods, achievements, caches): only a regular file
// is opened (a FIFO, device or socket would block or never end), and only
// up to a size the reader names, checked before a byte is allocated. The
// open never waits, so a FIFO is refused at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class FileReadResult {
    Read,        // the whole file is in the buffer
    Missing,     // nothing of that name
    NotRegular,  // a directory, FIFO, device or socket
    TooLarge,    // larger than the reader allows
    Unreadable,  // there, but the read failed
};

// Reads the whole file. On anything but Read the buffer is untouched and
// `why` (when given) says in a few words what was wrong, naming the path.
FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<unsigned char>& bytes,
                               std::string* why = nullptr);
FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string& text, std::string* why = nullptr);

// The first `count` bytes of a regular file (fewer when it is shorter), for
// readers that look at a header before deciding to read the rest.
FileReadResult ReadRegularFileStart(const std::string& path, size_t count, std::vector<unsigned char>& bytes,
                                    std::string* why = nullptr);

// Whether the path names a regular file (symlinks followed).
bool IsRegularFile(const std::string& path);
// Whether something that is not a regular file (a directory, FIFO, device
// or socket) stands at the path: false for a regular file and for nothing.
bool IsSomethingElseThanAFile(const std::string& path);

// Whether the file, with every symlink followed, lies inside the folder
// (also followed). False when either does not exist.
bool ResolvesInside(const std::string& file, const std::string& folder);

// Writes bytes to a file, creating or replacing it; false when the file
// could not be written whole.
bool WriteWholeFile(const std::string& path, const void* bytes, size_t length);
