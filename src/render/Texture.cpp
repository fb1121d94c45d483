/*
 * Turns decoded pictures into GL textures and makes, frees and reads back off-screen targets. The
 * one-call loaders decode a path, create a texture, upload into it and free the surface
 * themselves. The split route decodes first, then hands a surface the caller still owns either to
 * a whole upload or to a start followed by repeated bands until one answers true. The texture
 * functions work through the GL_TEXTURE_2D binding and leave their texture bound there, so they
 * need a current GL context and replace whatever the caller had bound.
 */
#include "render/Texture.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/Files.h"
#include "app/FrameStats.h"
#include "data/PictureOutline.h"
#include "platform/CrashComment.h"
#include "platform/RegularFile.h"
#include "render/PictureDecodeAhead.h"

namespace {

constexpr int PlaceholderSize = 32;

// Acts on whichever texture is bound, so the bind must come first. The linear minifying filter is
// required, not just a matter of looks: GL's default one expects mipmaps, and with only level 0
// uploaded the texture would be incomplete.
void SetSampling(bool setWrap, bool repeat) {
    if (setWrap) {
        GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Uploads level 0 row for row as the surface stores them. Rows padded by the
// image library are packed first, so GL never reads past a row or skips one.
void UploadPixels(const unsigned char* pixels, int width, int height, int pitch, int bytesPerPixel,
                  GLint internalFormat, GLenum format) {
    int rowBytes = width * bytesPerPixel;
    std::vector<unsigned char> packed;
    // For example, an RGB row 5 pixels wide holds 15 bytes; with a pitch of 16, one padding byte
    // per row is dropped here. Left in, it would shift every later row by one more byte.
    if (pitch != rowBytes) {
        packed.resize(size_t(rowBytes) * size_t(height));
        for (int row = 0; row < height; ++row)
            std::memcpy(packed.data() + size_t(row) * rowBytes, pixels + size_t(row) * pitch, size_t(rowBytes));
        pixels = packed.data();
    }
    // Tightly packed RGB rows can have any length. Under GL's default alignment of 4, a 15-byte
    // row would be read as 16. The default is put back afterwards for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// The alpha bytes of pixels as GL gets them: RGBA and BGRA keep alpha in
// their fourth byte, RGB has none and shows everything.
void ReadAlpha(const unsigned char* pixels, int width, int height, int pitch, int bytesPerPixel, PictureAlpha& alpha) {
    alpha.width = width;
    alpha.height = height;
    // Starts fully opaque, which is already the final answer for pictures without a fourth byte.
    alpha.alpha.assign(size_t(width) * size_t(height), 255);
    if (bytesPerPixel != 4) return;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = pixels + size_t(y) * size_t(pitch);
        uint8_t* out = alpha.alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) out[x] = row[size_t(x) * 4 + 3];
    }
}

// Uploads the surface into the bound texture; false when it could not be
// brought into a format GL takes.
bool UploadSurface(SDL_Surface* surface, PictureAlpha* alpha) {
    SDL_Surface* converted = nullptr;
    // A four-byte surface with red mask 0xFF goes up as RGBA, one with 0x00FF0000 as BGRA, and a
    // one-byte palette surface takes the conversion below.
    UploadFormat format = ChooseUploadFormat(surface->format->BytesPerPixel, surface->format->Rmask);
    if (format == UploadFormat::ConvertToRgba) {
        std::printf("warning: the image is not truecolor..  this will probably break\n");
        // Palette and 16-bit pictures are widened to RGBA, so they show as
        // drawn rather than as garbage.
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) return false;
        // Only the local pointer changes: the caller still owns and frees its own surface, while
        // the copy is freed at the end of this function.
        surface = converted;
        format = UploadFormat::Rgba;
    }
    GLint internalFormat = format == UploadFormat::Rgb ? GL_RGB8 : GL_RGBA8;
    GLenum pixelFormat = format == UploadFormat::Rgb ? GL_RGB : format == UploadFormat::Bgra ? GL_BGRA : GL_RGBA;
    // Such a surface has valid pixels only while locked, so both the upload and the alpha read
    // stay inside the lock. GL copies the bytes before the upload call returns, so the surface may
    // be freed afterwards.
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    UploadPixels(static_cast<const unsigned char*>(surface->pixels), surface->w, surface->h, surface->pitch,
                 surface->format->BytesPerPixel, internalFormat, pixelFormat);
    if (alpha)
        ReadAlpha(static_cast<const unsigned char*>(surface->pixels), surface->w, surface->h, surface->pitch,
                  surface->format->BytesPerPixel, *alpha);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (converted) SDL_FreeSurface(converted);
    return true;
}

// The worker's surface when it decoded the picture already, else decoded
// here (which also gives the image library's reason for a failure). A
// FIFO or device named like a picture is not read: the read would wait for
// ever.
SDL_Surface* DecodePicture(const std::string& path) {
    SDL_Surface* surface = TakeDecodedPicture(path);
    if (surface != nullptr) return surface;
    if (IsSomethingElseThanAFile(path)) {
        std::fprintf(stderr, "%s is not a regular file: the picture is left out\n", path.c_str());
        std::fflush(stderr);
        // Sets the reason that ReportDecodeFailure prints; without it the message would carry
        // whatever error was set last.
        IMG_SetError("not a regular file");
        return nullptr;
    }
    return IMG_Load(path.c_str());
}

void ReportDecodeFailure() { std::printf("SDL could not load image.bmp: %s\n", IMG_GetError()); }

}  // namespace

std::vector<unsigned char> PlaceholderPixels() {
    std::vector<unsigned char> bytes(PlaceholderSize * PlaceholderSize * 4);
    // Each pixel becomes red 0, green 1, blue 0, alpha 1 out of 255, so it hardly shows when
    // blended.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (unsigned char)(i % 2);
    return bytes;
}

SDL_Surface* DecodePictureNow(const std::string& path) {
    SDL_Surface* surface = DecodePicture(path);
    if (surface == nullptr) ReportDecodeFailure();
    return surface;
}

unsigned TextureFromSurface(SDL_Surface* surface, bool repeat, bool placeholder) {
    // Leaves before a texture name is generated, so there is nothing to delete.
    if (surface == nullptr && !placeholder) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    SetSampling(true, repeat);
    if (surface != nullptr && UploadSurface(surface, nullptr)) return name;
    if (!placeholder) {
        glDeleteTextures(1, &name);
        return 0;
    }
    // Reached with no surface or one that could not be converted; the placeholder goes into the
    // name already created.
    std::vector<unsigned char> bytes = PlaceholderPixels();
    UploadPixels(bytes.data(), PlaceholderSize, PlaceholderSize, PlaceholderSize * 4, 4, GL_RGBA8, GL_RGBA);
    return name;
}

// The surface is passed by reference because conversion frees it and puts the copy in its place.
// Other pointers to the old surface are then invalid, and the bands must be given the new one. If
// conversion fails, the caller's surface is left untouched.
unsigned StartTextureInBands(SDL_Surface*& surface, bool repeat) {
    if (surface == nullptr) return 0;
    const bool convert =
        ChooseUploadFormat(surface->format->BytesPerPixel, surface->format->Rmask) == UploadFormat::ConvertToRgba;
    // A surface that must be locked to be read is copied plain as well.
    if (convert || SDL_MUSTLOCK(surface)) {
        if (convert) std::printf("warning: the image is not truecolor..  this will probably break\n");
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) return 0;
        SDL_FreeSurface(surface);
        surface = converted;
    }
    // Chosen again, since the surface may just have been replaced.
    const UploadFormat format = ChooseUploadFormat(surface->format->BytesPerPixel, surface->format->Rmask);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    SetSampling(true, repeat);
    // The null pointer reserves storage without filling it.
    glTexImage2D(GL_TEXTURE_2D, 0, format == UploadFormat::Rgb ? GL_RGB8 : GL_RGBA8, surface->w, surface->h, 0,
                 format == UploadFormat::Rgb    ? GL_RGB
                 : format == UploadFormat::Bgra ? GL_BGRA
                                                : GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    return name;
}

// The caller keeps rowsDone between calls, starting from 0, and passes the same surface each time.
// A null surface counts as finished.
bool UploadTextureBand(unsigned texture, const SDL_Surface* surface, int& rowsDone, int rows) {
    if (surface == nullptr || rowsDone >= surface->h) return true;
    const UploadFormat format = ChooseUploadFormat(surface->format->BytesPerPixel, surface->format->Rmask);
    const GLenum pixelFormat = format == UploadFormat::Rgb ? GL_RGB : format == UploadFormat::Bgra ? GL_BGRA : GL_RGBA;
    const int bytesPerPixel = surface->format->BytesPerPixel, rowBytes = surface->w * bytesPerPixel;
    // With 100 rows, 96 done and 16 asked for, n is 4. A request of zero or less still uploads one
    // row, so repeated calls always reach the end.
    const int n = std::min(std::max(rows, 1), surface->h - rowsDone);
    const unsigned char* pixels =
        static_cast<const unsigned char*>(surface->pixels) + size_t(rowsDone) * surface->pitch;
    // Rows padded by the image library are packed first, as for a whole
    // upload.
    std::vector<unsigned char> packed;
    if (surface->pitch != rowBytes) {
        packed.resize(size_t(rowBytes) * size_t(n));
        for (int row = 0; row < n; ++row)
            std::memcpy(packed.data() + size_t(row) * rowBytes, pixels + size_t(row) * surface->pitch,
                        size_t(rowBytes));
        pixels = packed.data();
    }
    // Bound anew for each band, since other drawing may have changed the binding in between.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rowsDone, surface->w, n, pixelFormat, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    rowsDone += n;
    return rowsDone >= surface->h;
}

unsigned LoadTexture(const std::string& path, bool repeat, int& width, int& height, PictureAlpha* alpha) {
    // Recorded before decoding, so a picture that fails is noted too.
    SetLastLoadedFile(path);
    NoteTextureLoaded(path);
    SDL_Surface* surface = DecodePicture(path);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    SetSampling(true, repeat);
    if (surface) {
        bool uploaded = UploadSurface(surface, alpha);
        // The size must be read before the surface is freed. If the upload failed, the
        // placeholder's size replaces it below.
        width = surface->w;
        height = surface->h;
        SDL_FreeSurface(surface);
        if (uploaded) return name;
    } else {
        ReportDecodeFailure();
    }
    std::vector<unsigned char> placeholder = PlaceholderPixels();
    UploadPixels(placeholder.data(), PlaceholderSize, PlaceholderSize, PlaceholderSize * 4, 4, GL_RGBA8, GL_RGBA);
    // Gives alpha 1 for every pixel, matching what was uploaded.
    if (alpha) ReadAlpha(placeholder.data(), PlaceholderSize, PlaceholderSize, PlaceholderSize * 4, 4, *alpha);
    width = PlaceholderSize;
    height = PlaceholderSize;
    return name;
}

unsigned LoadTextureRepeat(const std::string& path) {
    int w, h;
    return LoadTexture(path, true, w, h);
}

unsigned LoadTextureClamp(const std::string& path) {
    int w, h;
    return LoadTexture(path, false, w, h);
}

unsigned LoadRecordTexture(const std::string& fileName, float& width, float& height) {
    int w = 0, h = 0;
    unsigned name = LoadTexture(AssetPath(fileName), false, w, h);
    width = float(w);
    height = float(h);
    return name;
}

unsigned LoadScreenImage(const std::string& path, int& width, int& height) {
    SetLastLoadedFile(path);
    NoteTextureLoaded(path);
    SDL_Surface* surface = DecodePicture(path);
    if (!surface) {
        ReportDecodeFailure();
        width = 0;
        height = 0;
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Leaves the wrap mode at GL's default, which is repeat; the second argument has no effect
    // here.
    SetSampling(false, false);
    bool uploaded = UploadSurface(surface, nullptr);
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    if (!uploaded) {
        glDeleteTextures(1, &name);
        // Clears the size stored above, so both kinds of failure answer alike.
        width = 0;
        height = 0;
        return 0;
    }
    return name;
}

bool CreateRenderTarget(RenderTarget& target, int width, int height) {
    // Also refuses a destroyed record, whose renderbuffer is 0 rather than -1.
    if (target.renderbuffer != -1) return false;
    target.width = width;
    target.height = height;

    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    SetSampling(true, false);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    glGenFramebuffers(1, &target.framebuffer);
    // Stays bound on return, and the clear below relies on it. The viewport is not changed, so the
    // caller sets one that fits the target.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    target.renderbuffer = int(depth);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    return true;
}

// On a record never created this would still set renderbuffer to 0 and so block a later creation;
// DestroyRenderTargetIfCreated avoids that.
void DestroyRenderTarget(RenderTarget& target) {
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &target.texture);
    glDeleteFramebuffers(1, &target.framebuffer);
    // Keeps the -1 mark from being turned into a huge unsigned name. The deletes above need no
    // such test, since GL ignores the name 0.
    if (target.renderbuffer > 0) {
        GLuint depth = GLuint(target.renderbuffer);
        glDeleteRenderbuffers(1, &depth);
    }
    target.framebuffer = 0;
    target.texture = 0;
    target.renderbuffer = 0;
}

void DestroyRenderTargetIfCreated(RenderTarget& target) {
    // A record already destroyed holds 0 and passes this test, but its zeroed names delete
    // nothing.
    if (target.renderbuffer == -1) return;
    DestroyRenderTarget(target);
}

// The record supplies only the size; the pixels come from the framebuffer bound for reading, so
// the target must be bound first.
std::vector<unsigned char> ReadRenderTarget(const RenderTarget& target) {
    if (target.width <= 0 || target.height <= 0) return {};
    std::vector<unsigned char> bytes(size_t(target.width) * size_t(target.height) * 4, 0);
    // Four-byte pixels make each row a multiple of 4, so no padding is written and the buffer fits
    // exactly: 320 x 200 needs 256000 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}
