#pragma once
// Pictures into GL textures, and off-screen render targets.
//
// Every picture is decoded once and kept for the run. A picture that cannot
// be decoded becomes a 32 x 32 practically transparent placeholder, so the
// game goes on without it.
#include <cstdint>
#include <string>
#include <vector>

// How a decoded surface goes to GL. Palette and 16-bit pictures are
// converted to RGBA first.
enum class UploadFormat : int { Rgba, Bgra, Rgb, ConvertToRgba };

// RGBA when the red channel sits in the lowest byte, BGRA otherwise; RGB for
// three bytes a pixel whatever their order.
inline UploadFormat ChooseUploadFormat(int bytesPerPixel, uint32_t redMask) {
    if (bytesPerPixel == 4) return redMask == 0xFFu ? UploadFormat::Rgba : UploadFormat::Bgra;
    if (bytesPerPixel == 3) return UploadFormat::Rgb;
    return UploadFormat::ConvertToRgba;
}

struct PictureAlpha;

// Decodes the file and uploads it with linear filtering, repeating or
// clamped at the edges; width and height get the picture's size (32 x 32
// for the placeholder), and alpha, when given, its alpha bytes. Records the
// path in LastLoadedFile.
unsigned LoadTexture(const std::string& path, bool repeat, int& width, int& height, PictureAlpha* alpha = nullptr);
unsigned LoadTextureRepeat(const std::string& path);
unsigned LoadTextureClamp(const std::string& path);

// A catalogue record's picture: the asset of that name, clamped, with its
// pixel size stored into the record's float fields.
unsigned LoadRecordTexture(const std::string& fileName, float& width, float& height);

// Menu pages, large HUD pictures and mod thumbnails: like LoadTexture
// without a wrap mode, but a failure answers 0 and 0 x 0, no placeholder.
unsigned LoadScreenImage(const std::string& path, int& width, int& height);

// For pictures decoded apart from their upload (the screens' pictures):
// the picture of a path decoded now (the worker's, if it decoded it
// already), or null after saying why it could not be; and a decoded
// surface, which the caller keeps, made a texture as LoadTexture makes
// it: 0 when it cannot be brought into a format GL takes, or, with
// placeholder, the placeholder then and for a null surface.
struct SDL_Surface;
SDL_Surface* DecodePictureNow(const std::string& path);
unsigned TextureFromSurface(SDL_Surface* surface, bool repeat, bool placeholder);

// The same made a band of rows at a time, so that no pass spends long on
// a large one. The start makes the texture with room for every row (a
// palette or 16-bit surface is replaced by its RGBA copy first); 0 when
// it cannot be brought into a format GL takes. Each band then uploads up
// to `rows` more rows; true once every row is in. The texture holds
// nothing to show until then.
unsigned StartTextureInBands(SDL_Surface*& surface, bool repeat);
bool UploadTextureBand(unsigned texture, const SDL_Surface* surface, int& rowsDone, int rows);

// The bytes of the placeholder: 32 x 32 RGBA alternating 0 and 1.
std::vector<unsigned char> PlaceholderPixels();

// An off-screen colour + depth target. renderbuffer -1 marks a record that
// was never created; after DestroyRenderTarget it is 0, so a destroyed
// record cannot be created again and a fresh record must be used.
struct RenderTarget {
    unsigned framebuffer = 0;
    unsigned texture = 0;
    int renderbuffer = -1;
    int width = 0;
    int height = 0;
};

// Creates the target and leaves its framebuffer bound, cleared to
// transparent black, for the caller's drawing. False when the record was
// already created.
bool CreateRenderTarget(RenderTarget& target, int width, int height);

// Deletes the target's GL objects and zeroes its names.
void DestroyRenderTarget(RenderTarget& target);
// The same, only for a target that was created.
void DestroyRenderTargetIfCreated(RenderTarget& target);

// width x height x 4 RGBA bytes of the bound framebuffer, bottom row first.
std::vector<unsigned char> ReadRenderTarget(const RenderTarget& target);
