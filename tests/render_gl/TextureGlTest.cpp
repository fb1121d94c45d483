/*
 * Checks that picture files become textures with the right pixels, size, wrapping and filtering,
 * and that a render target can be created and destroyed once. The fixture writes small pictures
 * into a temporary folder, and the tests load them through the renderer's own functions and read
 * the textures back from GL. Expected computes each pixel's colour from its position, so the
 * writing and the checking side need no stored image. The test of decoding ahead first loads every
 * file without the worker and uses those results as the reference for the second round. All of it
 * needs the GL context that the base fixture sets up.
 */
#include <SDL2/SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/CrashComment.h"
#include "render/PictureDecodeAhead.h"
#include "render/Texture.h"
#include "support/GlTestContext.h"

namespace fs = std::filesystem;

namespace {

struct Pixel {
    int r, g, b, a;
};

// A distinct colour for each pixel, so a swapped channel, a skipped row or a
// shifted row all show.
Pixel Expected(int x, int y, bool alpha) { return {10 + 40 * x, 20 + 60 * y, 230 - 35 * x, alpha ? 90 + 50 * y : 255}; }

class TextureGl : public GlTest {
protected:
    // The process id keeps test programs that run side by side out of each other's folder. Tests
    // within one process share the name, which works because TearDown removes the folder after
    // each.
    fs::path dir = fs::temp_directory_path() / ("wraithly-texture-gl-" + std::to_string(::getpid()));
    void SetUp() override {
        GlTest::SetUp();
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A 5 x 3 picture in the given pixel format, saved as PNG or BMP.
    std::string MakePicture(const char* name, Uint32 format, bool alpha, bool png) {
        // SDL takes the pixel size from the format and not from the depth of 32, so an RGB24
        // surface has three bytes a pixel.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, format);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                Pixel p = Expected(x, y, alpha);
                Uint32 v = SDL_MapRGBA(s->format, Uint8(p.r), Uint8(p.g), Uint8(p.b), Uint8(p.a));
                // Rows are reached through the pitch because SDL may pad them: five RGB24 pixels
                // are 15 bytes, but the row takes 16.
                auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
                // Copies just as many bytes as the pixel has. With three, the low bytes of the
                // mapped value are taken, which holds on a little-endian machine.
                std::memcpy(row + x * s->format->BytesPerPixel, &v, s->format->BytesPerPixel);
            }
        std::string path = (dir / name).string();
        if (png)
            IMG_SavePNG(s, path.c_str());
        else
            SDL_SaveBMP(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }

    static std::vector<unsigned char> TextureBytes(unsigned texture, int width, int height) {
        std::vector<unsigned char> bytes(size_t(width) * height * 4);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Asks for RGBA whatever the texture stores. A texture without alpha reads back as 255,
        // the value Expected gives when alpha is false.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        return bytes;
    }

    static GLint TextureParameter(unsigned texture, GLenum which) {
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint v = 0;
        // The internal format belongs to one mipmap level, while wrapping and filtering belong to
        // the whole texture, so GL has a separate query for each.
        if (which == GL_TEXTURE_INTERNAL_FORMAT)
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &v);
        else
            glGetTexParameteriv(GL_TEXTURE_2D, which, &v);
        return v;
    }
};

TEST_F(TextureGl, UploadFormatFollowsTheDecodedSurface) {
    // The format is what the picture is written from; decodedBytes is the pixel size after
    // loading, which the upload branch is chosen by.
    struct Case {
        const char* name;
        Uint32 format;
        bool png;
        int decodedBytes;       // what the image library hands us
        UploadFormat expected;  // the branch this picture takes
        GLint internalFormat;
        bool alpha;
    };
    const Case cases[] = {
        {"rgb24.png", SDL_PIXELFORMAT_RGB24, true, 3, UploadFormat::Rgb, GL_RGB8, false},
        {"rgba32.png", SDL_PIXELFORMAT_RGBA32, true, 4, UploadFormat::Rgba, GL_RGBA8, true},
        // PNG decodes always put red first; a 32-bit BMP decodes with blue
        // in the lowest byte and takes the BGRA branch.
        {"bgra32.bmp", SDL_PIXELFORMAT_ARGB8888, false, 4, UploadFormat::Bgra, GL_RGBA8, true},
        {"palette.bmp", SDL_PIXELFORMAT_INDEX8, false, 1, UploadFormat::ConvertToRgba, GL_RGBA8, false},
    };
    for (const Case& c : cases) {
        std::string path;
        // MakePicture stores colours directly, so a picture of palette indices is built here.
        // Pixel (2, 1) gets index 7, and entry 7 holds Expected(2, 1), that is 90, 80, 160.
        if (c.format == SDL_PIXELFORMAT_INDEX8) {
            // A palette picture with one colour per pixel.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 8, c.format);
            SDL_Color colours[15];
            for (int i = 0; i < 15; ++i) {
                Pixel p = Expected(i % 5, i / 5, false);
                colours[i] = {Uint8(p.r), Uint8(p.g), Uint8(p.b), 255};
                static_cast<Uint8*>(s->pixels)[(i / 5) * s->pitch + i % 5] = Uint8(i);
            }
            SDL_SetPaletteColors(s->format->palette, colours, 0, 15);
            path = (dir / c.name).string();
            SDL_SaveBMP(s, path.c_str());
            SDL_FreeSurface(s);
        } else {
            path = MakePicture(c.name, c.format, c.alpha, c.png);
        }
        // Decoded once separately, so that a change in what the image library returns shows up
        // here and not as a puzzling wrong colour further down.
        SDL_Surface* decoded = IMG_Load(path.c_str());
        ASSERT_NE(decoded, nullptr) << c.name;
        ASSERT_EQ(decoded->format->BytesPerPixel, c.decodedBytes) << c.name;
        ASSERT_EQ(ChooseUploadFormat(decoded->format->BytesPerPixel, decoded->format->Rmask), c.expected) << c.name;
        SDL_FreeSurface(decoded);

        int w = 0, h = 0;
        unsigned texture = LoadTexture(path, false, w, h);
        EXPECT_STREQ(LastLoadedFile, path.c_str());
        ASSERT_NE(texture, 0u);
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 3);
        EXPECT_EQ(TextureParameter(texture, GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat) << c.name;
        std::vector<unsigned char> bytes = TextureBytes(texture, 5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                Pixel p = Expected(x, y, c.alpha);
                const unsigned char* got = &bytes[size_t(y * 5 + x) * 4];
                EXPECT_EQ(got[0], p.r) << c.name << " at " << x << "," << y;
                EXPECT_EQ(got[1], p.g) << c.name << " at " << x << "," << y;
                EXPECT_EQ(got[2], p.b) << c.name << " at " << x << "," << y;
                EXPECT_EQ(got[3], p.a) << c.name << " at " << x << "," << y;
            }
    }
}

TEST_F(TextureGl, WrapAndFilterAsAsked) {
    std::string path = MakePicture("wrap.png", SDL_PIXELFORMAT_RGBA32, true, true);
    // Both textures are made from one file before either is queried, so if the two calls shared a
    // texture, the first would show the clamping of the second.
    unsigned repeat = LoadTextureRepeat(path);
    unsigned clamp = LoadTextureClamp(path);
    EXPECT_EQ(TextureParameter(repeat, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(TextureParameter(repeat, GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(TextureParameter(clamp, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(TextureParameter(clamp, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureParameter(clamp, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

TEST_F(TextureGl, MissingPictureGivesThePlaceholderOrNothing) {
    int w = 0, h = 0;
    // No such file exists, yet the caller gets a usable texture and the placeholder's size. 32 x
    // 32 pixels of four bytes make the 4096 checked below.
    unsigned texture = LoadTexture("null", false, w, h);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(TextureBytes(texture, 32, 32), PlaceholderPixels());
    EXPECT_EQ(PlaceholderPixels().size(), 4096u);
    EXPECT_EQ(PlaceholderPixels()[1], 1);

    float fw = 0, fh = 0;
    EXPECT_NE(LoadRecordTexture("no-such-picture.png", fw, fh), 0u);
    EXPECT_EQ(fw, 32.0f);
    EXPECT_EQ(fh, 32.0f);

    // Starts from 7 to show that a failed load writes 0 to both sizes and does not leave them
    // alone. Unlike LoadTexture, this function gives no placeholder.
    w = h = 7;
    EXPECT_EQ(LoadScreenImage((dir / "absent.png").string(), w, h), 0u);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    // The path is recorded even though the load failed.
    EXPECT_STREQ(LastLoadedFile, (dir / "absent.png").string().c_str());

    std::string page = MakePicture("page.png", SDL_PIXELFORMAT_RGBA32, true, true);
    unsigned pageTexture = LoadScreenImage(page, w, h);
    EXPECT_NE(pageTexture, 0u);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(TextureParameter(pageTexture, GL_TEXTURE_WRAP_S), GL_REPEAT) << "the GL default stays";
}

// Pictures decoded on the worker must become the very textures decoding
// them on the spot gives, whichever of them the main thread comes to first
// and whether or not the worker got to it, a broken file included.
TEST_F(TextureGl, PicturesDecodedAheadUploadAsDecodedOnTheSpot) {
    std::vector<std::string> paths;
    for (int k = 0; k < 8; ++k) {
        // The widths all differ, from 37 for the first picture to 240 for the last, so a result
        // handed to the wrong path shows in its size already.
        const int w = 37 + 29 * k, h = 23 + 17 * (k % 3);
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, k % 2 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The casts wrap at 256, so in the first picture red at x = 40 is 280 - 256 = 24.
                // Adding k makes the colours differ between pictures as well.
                const Uint32 v =
                    SDL_MapRGBA(s->format, Uint8(x * 7 + k), Uint8(y * 11 + 3 * k), Uint8(x ^ y), Uint8(x + y + k));
                std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel, &v,
                            s->format->BytesPerPixel);
            }
        paths.push_back((dir / ("ahead" + std::to_string(k) + ".png")).string());
        ASSERT_EQ(IMG_SavePNG(s, paths.back().c_str()), 0);
        SDL_FreeSurface(s);
    }
    const std::string broken = (dir / "broken.png").string();
    {
        // Begins like a PNG and then breaks off into plain text, so the decoder has to fail on the
        // contents and not on a missing file.
        std::FILE* f = std::fopen(broken.c_str(), "wb");
        std::fputs("\x89PNG not really", f);
        std::fclose(f);
    }
    // Put in at index 3, which moves the later pictures up by one: ahead3.png is at 4 and
    // ahead7.png at 8. The FIFO added below gets index 9. The checks and the order further down
    // count on these places.
    paths.insert(paths.begin() + 3, broken);
    // A FIFO named like a picture: reading it would wait for a writer.
    const std::string fifo = (dir / "fifo.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    paths.push_back(fifo);

    struct Loaded {
        int w = 0, h = 0;
        std::vector<unsigned char> bytes;
    };
    // Loads, reads back and deletes the texture, so each call starts from the path again and
    // leaves nothing in GL.
    auto load = [](const std::string& path) {
        Loaded l;
        const unsigned texture = LoadTexture(path, false, l.w, l.h);
        EXPECT_STREQ(LastLoadedFile, path.c_str());
        l.bytes = TextureBytes(texture, l.w, l.h);
        glDeleteTextures(1, &texture);
        return l;
    };
    std::vector<Loaded> fresh;
    // Runs before DecodeAhead is called, so these results come from decoding on the spot.
    for (const std::string& path : paths) fresh.push_back(load(path));
    EXPECT_EQ(fresh[3].bytes, PlaceholderPixels());
    EXPECT_EQ(fresh[9].bytes, PlaceholderPixels());

    // One near the end first (the worker has not begun it), then from the start,
    // some of them twice (the second time there is nothing decoded left).
    const std::vector<size_t> order = {8, 0, 1, 1, 2, 3, 4, 5, 6, 7, 9, 0};
    // Given in list order but asked for in another. Every index is loaded at least once, with 1
    // repeated at once and 0 again at the end.
    DecodeAhead(paths);
    for (size_t i : order) {
        const Loaded l = load(paths[i]);
        EXPECT_EQ(l.w, fresh[i].w) << paths[i];
        EXPECT_EQ(l.h, fresh[i].h) << paths[i];
        EXPECT_TRUE(l.bytes == fresh[i].bytes) << paths[i];
    }
    StopDecodingAhead();
    // What is given again after a stop is decoded again.
    DecodeAhead({paths[5]});
    EXPECT_TRUE(load(paths[5]).bytes == fresh[5].bytes);
    // Stopped before TearDown removes the folder these paths lie in.
    StopDecodingAhead();
}

TEST_F(TextureGl, RenderTargetLifecycle) {
    RenderTarget target;
    // The renderbuffer number also tells the stage of the record: -1 before creation, 0 after
    // destruction. Creation succeeds here only from -1.
    EXPECT_EQ(target.renderbuffer, -1);
    DestroyRenderTargetIfCreated(target);  // never created: nothing happens
    EXPECT_EQ(target.renderbuffer, -1);

    ASSERT_TRUE(CreateRenderTarget(target, 256, 256));
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // Asks for another size, so the width check after it shows that the refused call changed
    // nothing.
    EXPECT_FALSE(CreateRenderTarget(target, 64, 64)) << "a created target is not made again";
    EXPECT_EQ(target.width, 256);

    std::vector<unsigned char> cleared = ReadRenderTarget(target);
    ASSERT_EQ(cleared.size(), 262144u);
    EXPECT_EQ(cleared[0] + cleared[1] + cleared[2] + cleared[3], 0) << "starts transparent black";

    // The target is not bound again, so this clear counts on it still being bound after the read
    // above.
    glViewport(0, 0, 256, 256);
    // As bytes these are 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153 and 255, the values
    // compared below.
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> bytes = ReadRenderTarget(target);
    ASSERT_EQ(bytes.size(), 262144u);
    size_t wrong = 0;
    for (size_t i = 0; i < bytes.size(); i += 4)
        if (bytes[i] != 51 || bytes[i + 1] != 102 || bytes[i + 2] != 153 || bytes[i + 3] != 255) ++wrong;
    EXPECT_EQ(wrong, 0u);

    DestroyRenderTarget(target);
    // Destruction leaves 0 and not -1, which is why the creation below is refused. Another target
    // needs a fresh record.
    EXPECT_EQ(target.renderbuffer, 0);
    EXPECT_EQ(target.framebuffer, 0u);
    EXPECT_FALSE(CreateRenderTarget(target, 256, 256)) << "a destroyed record is not reused";
}

}  // namespace
