// Measuring what a window-sized layer of textured quads costs the renderer
// to fill, not a timed test: with WRAITHLY_MEASURE=1 each way of drawing a
// layer (blended or not, with or without dropping faint texels, the
// texture's byte order and filtering, the stencil test on or off, many
// small quads or one) is drawn over and over on the shown window and the
// median milliseconds a layer are printed. Without the variable it is
// skipped. Under Mesa's software renderer the fill is most of a busy
// frame, and these figures say which drawing it fills cheaply.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Quads and PictureTarget take their size from these two, while the copies at the end and the
// printed heading take it from the shared context, so the two sizes have to agree.
#define WRAITHLY_GL_TEST_WIDTH 1280
#define WRAITHLY_GL_TEST_HEIGHT 720
#include "platform/Counter.h"
#include "support/GlTestContext.h"

namespace {
// Looks at the first character alone: "1" and "10" both switch measuring on, while an unset or
// empty variable leaves it off.
bool Measuring() {
    const char* v = std::getenv("WRAITHLY_MEASURE");
    return v != nullptr && v[0] == '1';
}

// Positions arrive already in clip space, -1 to 1, because Quads converts them, so no matrix or
// other vertex work is mixed into the fill cost.
const char* VertexSource = R"(#version 140
in vec2 Position;
in vec2 TexCoordIn;
out vec2 TexCoord;
void main() {
    TexCoord = TexCoordIn;
    gl_Position = vec4(Position, 0.0, 1.0);
})";

// With 8-bit alpha the limit lies at 0.05 x 255 = 12.75, so a texel of alpha 12 is dropped and one
// of 13 is written. A dropped texel is neither blended nor stored.
const char* DropFaint = R"(#version 140
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;
void main() {
    vec4 colour = texture(Texture, TexCoord);
    if (colour.a <= 0.05) discard;
    FragColor = colour;
})";

const char* Plain = R"(#version 140
in vec2 TexCoord;
out vec4 FragColor;
uniform sampler2D Texture;
void main() {
    FragColor = texture(Texture, TexCoord);
})";

// Reads no texture, which leaves the bare cost of writing a pixel, or of blending it at alpha 0.5,
// to compare the textured ways with.
const char* Flat = R"(#version 140
out vec4 FragColor;
void main() {
    FragColor = vec4(0.2, 0.1, 0.3, 0.5);
})";

// Does not ask whether the source compiled: a program with a shader that did not compile cannot
// link, so the check in Program reports that too.
unsigned Compile(unsigned stage, const char* source) {
    const unsigned s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

unsigned Program(const char* fragment) {
    const unsigned p = glCreateProgram();
    glAttachShader(p, Compile(GL_VERTEX_SHADER, VertexSource));
    glAttachShader(p, Compile(GL_FRAGMENT_SHADER, fragment));
    // Attribute places take effect only at the next link, so both are bound before it. The numbers
    // 0 and 1 are the ones Quads feeds.
    glBindAttribLocation(p, 0, "Position");
    glBindAttribLocation(p, 1, "TexCoordIn");
    glLinkProgram(p);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE) << "a measuring program did not link";
    return p;
}

// A 256 x 256 picture like a sprite's: a third fully opaque, a third
// clear, the rest part see-through.
std::vector<unsigned char> SpriteLikePixels() {
    std::vector<unsigned char> px(256 * 256 * 4);
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same pixels in
    // each run and for each texture.
    unsigned seed = 7;
    for (size_t i = 0; i < px.size(); i += 4) {
        seed = seed * 1103515245u + 12345u;
        px[i] = (unsigned char)(seed >> 8);
        px[i + 1] = (unsigned char)(seed >> 16);
        px[i + 2] = (unsigned char)(seed >> 24);
        const size_t x = (i / 4) % 256, y = (i / 4) / 256;
        // Squares of 32 texels in diagonal bands. Texel (40, 70) gives 1 + 2 = 3, band 0, opaque;
        // (32, 0) gives band 1, clear; (64, 0) gives band 2, mixed alpha. Of the 64 squares 21 are
        // opaque, 22 clear and 21 mixed.
        const int band = int((x / 32 + y / 32) % 3);
        px[i + 3] = band == 0 ? 255 : band == 1 ? 0 : (unsigned char)(seed >> 4);
    }
    return px;
}

unsigned Texture(bool bgra, bool nearest) {
    const std::vector<unsigned char> px = SpriteLikePixels();
    unsigned t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The minifying filter has to be set: its default reads mipmaps, and with only level 0 loaded
    // the texture would count as incomplete.
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // The coordinates run past 1: 1280 pixels over 256 texels go up to 5, and up to 10 at two
    // texels a pixel, so the picture has to repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The flag changes only how the given bytes are read; the format asked for inside is GL_RGBA8
    // both times. The same bytes therefore show red and blue exchanged, which does not matter for
    // timing.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, bgra ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return t;
}

// The window in tiles x tiles quads, texels one to a pixel.
unsigned Quads(int tilesX, int tilesY, float texelsPerPixel, int& vertexCount) {
    const int w = WRAITHLY_GL_TEST_WIDTH, h = WRAITHLY_GL_TEST_HEIGHT;
    std::vector<float> v;
    for (int ty = 0; ty < tilesY; ++ty)
        for (int tx = 0; tx < tilesX; ++tx) {
            // A quad's right edge is worked out by the same expression as its neighbour's left
            // edge, so the quads meet exactly and each layer covers the window once, however many
            // quads it has.
            const float x0 = float(w) * tx / tilesX, x1 = float(w) * (tx + 1) / tilesX;
            const float y0 = float(h) * ty / tilesY, y1 = float(h) * (ty + 1) / tilesY;
            // Two triangles, six corners a quad. The separate draws in MeasureLayer step through
            // the buffer by six and rely on this.
            const float corners[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
            for (const auto& c : corners) {
                // For example x = 64 of 1280 becomes 64 / 1280 x 2 - 1 = -0.9, with texture
                // coordinate 64 / 256 = 0.25 at one texel a pixel.
                v.push_back(c[0] / w * 2.0f - 1.0f);
                v.push_back(c[1] / h * 2.0f - 1.0f);
                v.push_back(c[0] * texelsPerPixel / 256.0f);
                v.push_back(c[1] * texelsPerPixel / 256.0f);
            }
        }
    unsigned vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each corner is four floats, 16 bytes: the position first, then the texture coordinate at
    // byte 8. The vertex array remembers the buffer and this layout, so binding it is enough to
    // draw.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    vertexCount = int(v.size() / 4);
    return vao;
}

// The table in WindowLayers fills these by position, and its rows may stop early where the
// defaults fit. A new field belongs at the end with a default; put elsewhere it would shift the
// values of the rows.
struct Way {
    const char* name;
    const char* fragment;
    bool blend, bgra, nearest, stencil;
    int tilesX, tilesY;
    int target = 0;               // 0 the window, 1 an RGBA picture, 2 a BGRA picture, neither with depth or stencil
    bool premultiplied = false;   // blended as pictures whose colours are already multiplied by their alpha
    float texelsPerPixel = 1.0f;  // 2: the picture drawn at half its size, as the busy house's zoom has it
    bool drawEach = false;        // each quad a draw of its own, the picture switched between two at each
};

// An off-screen picture of the window's size with no depth or stencil.
unsigned PictureTarget(bool bgra, unsigned& texture) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Only storage is asked for, with no pixels to convert, so the two kinds of picture differ in
    // nothing but the byte order named here.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, WRAITHLY_GL_TEST_WIDTH, WRAITHLY_GL_TEST_HEIGHT, 0,
                 bgra ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    unsigned fb = 0;
    glGenFramebuffers(1, &fb);
    // The new framebuffer stays bound for drawing and its texture stays bound too; callers bind
    // what they need afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    return fb;
}

// The counter values are unsigned, so the earlier one must come first, or the difference wraps to
// a huge number. At a frequency of 1,000,000,000, a difference of 5,000,000 is 5 ms.
double Milliseconds(uint64_t from, uint64_t to) {
    return 1000.0 * double(to - from) / double(PlatformCounterFrequency());
}

// Median milliseconds a layer: ten rounds of twenty layers, each round
// finished before the clock stops.
double MeasureLayer(const Way& way) {
    const unsigned program = Program(way.fragment);
    const unsigned texture = Texture(way.bgra, way.nearest);
    // Holds the same pixels as the first, so switching between them costs a change of texture
    // without changing what is filled. Only the ways with drawEach draw from it.
    const unsigned other = Texture(way.bgra, way.nearest);
    int count = 0;
    const unsigned vao = Quads(way.tilesX, way.tilesY, way.texelsPerPixel, count);
    glBindVertexArray(vao);
    unsigned fb = 0, fbTexture = 0;
    if (way.target != 0) fb = PictureTarget(way.target == 2, fbTexture);
    glUseProgram(program);
    // Has to come after the textures and the target are made, since each of those leaves its own
    // texture bound. Without it an off-screen way would read from the picture it draws into.
    glBindTexture(GL_TEXTURE_2D, texture);
    if (way.blend) {
        glEnable(GL_BLEND);
        // The premultiplied form takes the source colour as it is and scales only the destination;
        // the usual one scales the source by its alpha as well.
        if (way.premultiplied)
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (way.stencil) {
        glEnable(GL_STENCIL_TEST);
        // Passes everywhere, as 0 >= 0 holds on the cleared stencil, and changes nothing there.
        // The same pixels are filled as without it, and only the test itself is added.
        glStencilFunc(GL_GEQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
    std::vector<double> rounds;
    // The first two rounds warm up and are not kept, which leaves ten.
    for (int round = 0; round < 12; ++round) {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Waits for the clear and any earlier work, so that none of it falls inside the measured
        // time.
        glFinish();
        const uint64_t start = PlatformCounter();
        for (int layer = 0; layer < 20; ++layer) {
            if (!way.drawEach) {
                glDrawArrays(GL_TRIANGLES, 0, count);
                continue;
            }
            // A 20 x 5 way has 600 corners and so makes 100 draws a layer, 2000 a round.
            for (int quad = 0; quad * 6 < count; ++quad) {
                glBindTexture(GL_TEXTURE_2D, quad % 2 ? other : texture);
                glDrawArrays(GL_TRIANGLES, quad * 6, 6);
            }
        }
        glFinish();
        if (round >= 2) rounds.push_back(Milliseconds(start, PlatformCounter()) / 20.0);
    }
    // The context is shared and a way only ever switches the stencil test on, so without this the
    // next way would be measured with it too.
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    // A way with target 0 binds no framebuffer and counts on the window being bound, so the window
    // is put back here.
    if (fb != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fb);
        glDeleteTextures(1, &fbTexture);
    }
    glDeleteTextures(1, &texture);
    glDeleteTextures(1, &other);
    glDeleteProgram(program);
    std::sort(rounds.begin(), rounds.end());
    // Of ten sorted rounds this is index 5, the upper of the two middle ones.
    return rounds[rounds.size() / 2];
}

class FillCost : public GlTest {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, so neither GlTest's own preparation nor the test
        // body runs.
        if (!Measuring()) GTEST_SKIP() << "set WRAITHLY_MEASURE=1 to measure";
        GlTest::SetUp();
    }
};

TEST_F(FillCost, WindowLayers) {
    GlTestContext& c = SharedGlContext();
    SDL_ShowWindow(c.window);
    // 1280 / 64 gives 20 columns and 720 / 64 + 1 gives 12 rows. Quads divides the window evenly,
    // so each row is 60 pixels high.
    const int tiles64X = WRAITHLY_GL_TEST_WIDTH / 64, tiles64Y = WRAITHLY_GL_TEST_HEIGHT / 64 + 1;
    // Rows are meant to be read against each other: the first two differ only in the shader, so
    // the difference between their times is the cost of dropping faint texels.
    const Way ways[] = {
        {"as the game: drop faint, blended, RGBA, linear", DropFaint, true, false, false, false, 1, 1},
        {"no drop, blended, RGBA, linear", Plain, true, false, false, false, 1, 1},
        {"drop faint, not blended, RGBA, linear", DropFaint, false, false, false, false, 1, 1},
        {"no drop, not blended, RGBA, linear", Plain, false, false, false, false, 1, 1},
        {"drop faint, blended, BGRA, linear", DropFaint, true, true, false, false, 1, 1},
        {"no drop, blended, BGRA, linear", Plain, true, true, false, false, 1, 1},
        {"no drop, not blended, BGRA, linear", Plain, false, true, false, false, 1, 1},
        {"drop faint, blended, RGBA, nearest", DropFaint, true, false, true, false, 1, 1},
        {"no drop, blended, BGRA, nearest", Plain, true, true, true, false, 1, 1},
        {"no drop, not blended, BGRA, nearest", Plain, false, true, true, false, 1, 1},
        {"drop faint, blended, RGBA, linear, stencil test", DropFaint, true, false, false, true, 1, 1},
        {"no drop, blended, BGRA, linear, stencil test", Plain, true, true, false, true, 1, 1},
        {"drop faint, blended, RGBA, linear, 64 x 64 quads", DropFaint, true, false, false, false, tiles64X, tiles64Y},
        {"no drop, blended, BGRA, linear, 64 x 64 quads", Plain, true, true, false, false, tiles64X, tiles64Y},
        {"picture target RGBA: no drop, not blended, BGRA, linear", Plain, false, true, false, false, 1, 1, 1},
        {"picture target BGRA: no drop, not blended, BGRA, linear", Plain, false, true, false, false, 1, 1, 2},
        {"picture target BGRA: no drop, blended, BGRA, linear", Plain, true, true, false, false, 1, 1, 2},
        {"picture target BGRA: drop faint, blended, RGBA, linear", DropFaint, true, false, false, false, 1, 1, 2},
        {"picture target BGRA: no drop, not blended, BGRA, nearest", Plain, false, true, true, false, 1, 1, 2},
        {"picture target BGRA: no drop, blended, BGRA, nearest", Plain, true, true, true, false, 1, 1, 2},
        {"picture target BGRA: no drop, premultiplied blend, BGRA, linear", Plain, true, true, false, false, 1, 1, 2,
         true},
        {"window: no drop, premultiplied blend, BGRA, linear", Plain, true, true, false, false, 1, 1, 0, true},
        {"as the game, picture at half size", DropFaint, true, false, false, false, 1, 1, 0, false, 2.0f},
        {"as the game, 64 x 160 quads", DropFaint, true, false, false, false, 20, 5},
        {"as the game, 64 x 160 quads at half size", DropFaint, true, false, false, false, 20, 5, 0, false, 2.0f},
        {"as the game, 64 x 160 quads, a draw each, two pictures", DropFaint, true, false, false, false, 20, 5, 0,
         false, 1.0f, true},
        {"as the game, 64 x 160 quads at half size, a draw each", DropFaint, true, false, false, false, 20, 5, 0, false,
         2.0f, true},
        {"flat colour, blended", Flat, true, false, false, false, 1, 1},
        {"flat colour, not blended", Flat, false, false, false, false, 1, 1},
    };
    std::printf("== a %d x %d layer\n", c.width, c.height);
    for (const Way& way : ways) {
        const double ms = MeasureLayer(way);
        // A figure counts only if the layer was drawn as described.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << way.name;
        std::printf("   %-52s %6.2f ms\n", way.name, ms);
    }
    // A kept picture copied back onto the window, as the floors are, and
    // onto another picture of the same byte order.
    for (const int kind : {0, 1, 2, 3}) {
        // Kinds 0 and 1 copy onto the window, 2 and 3 onto a picture; the odd ones are BGRA. The
        // list of names below follows the same order.
        const bool bgra = kind % 2 == 1, onPicture = kind >= 2;
        unsigned texture = 0, toTexture = 0;
        const unsigned fb = PictureTarget(bgra, texture);
        const unsigned to = onPicture ? PictureTarget(bgra, toTexture) : 0;
        // PictureTarget left its last picture bound, so the destination is bound before the clear;
        // 0 stands for the window.
        glBindFramebuffer(GL_FRAMEBUFFER, to);
        glClear(GL_COLOR_BUFFER_BIT);
        std::vector<double> rounds;
        for (int round = 0; round < 12; ++round) {
            glFinish();
            const uint64_t start = PlatformCounter();
            for (int copy = 0; copy < 20; ++copy) {
                // Source and destination are bound apart, as GL_FRAMEBUFFER would set both at
                // once. Binding them for each copy makes the switch part of the measured cost.
                glBindFramebuffer(GL_READ_FRAMEBUFFER, fb);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
                // Both rectangles have the same size, so nothing is scaled.
                glBlitFramebuffer(0, 0, c.width, c.height, 0, 0, c.width, c.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
            glFinish();
            if (round >= 2) rounds.push_back(Milliseconds(start, PlatformCounter()) / 20.0);
        }
        std::sort(rounds.begin(), rounds.end());
        const char* names[] = {"copy of an RGBA picture onto the window", "copy of a BGRA picture onto the window",
                               "copy of an RGBA picture onto an RGBA one", "copy of a BGRA picture onto a BGRA one"};
        std::printf("   %-52s %6.2f ms\n", names[kind], rounds[rounds.size() / 2]);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fb);
        glDeleteTextures(1, &texture);
        // For the window there is no second framebuffer or texture to delete.
        if (onPicture) {
            glDeleteFramebuffers(1, &to);
            glDeleteTextures(1, &toTexture);
        }
    }
    SDL_HideWindow(c.window);
}
}  // namespace
