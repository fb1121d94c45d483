#pragma once
// Pictures decoded on a worker thread ahead of the loader that uploads
// them.
//
// Decoding the PNGs is the largest share of loading, and GL must be fed
// from the main thread. So the loader names the pictures it is about to
// read, a worker decodes them in that order, and the main thread takes
// each decoded surface when it comes to it and only uploads it. A picture
// the worker has not begun yet is left to the main thread, which decodes
// it itself: the two never wait on each other for work either could do.
#include <string>
#include <vector>

struct SDL_Surface;

// Adds pictures (full paths, as LoadTexture gets them) to the worker's
// list, in the order they will be asked for, and starts the worker if it
// is idle. A path already waiting is not added twice.
void DecodeAhead(const std::vector<std::string>& paths);

// The decoded picture of a path given to DecodeAhead, waiting for the
// worker if it is decoding it right now; the caller owns the surface. Null
// when the path was never given, was already taken, has not been begun
// (the caller decodes it itself then) or could not be decoded (the caller
// decodes it again to report why).
SDL_Surface* TakeDecodedPicture(const std::string& path);

// Whether the path is on the worker's list and not decoded yet: a caller
// with other work to do can come back for it later.
bool PictureWaitsAhead(const std::string& path);

// Where a path stands on the worker's list: not on it (never given, taken
// or dropped, or the list was stopped), waiting or being decoded, or
// decoded and ready to be taken without waiting.
enum class AheadState { NotListed, Waiting, Decoded };
AheadState PictureAheadState(const std::string& path);

// Takes a path off the list for good: a decoded picture is freed, one not
// begun is never decoded, one being decoded is freed as soon as it is.
void DropDecodedAhead(const std::string& path);

// How a caller that reads its pictures one at a time fared: it read one,
// left the next for later (PictureWaitsAhead), or has all of them in.
enum class ReadStep { Read, Later, AllIn };

// Waits for the worker to stop and frees what nobody took.
void StopDecodingAhead();

// Decoded bytes the worker may hold before the main thread takes them.
inline constexpr size_t DecodedAheadMaxBytes = size_t(48) << 20;
