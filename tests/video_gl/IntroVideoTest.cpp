/*
 * Plays small movies made for the purpose through the intro player and checks the pictures, their
 * timing, their place on screen and what happens with bad files. The suite's setup encodes or
 * finds the movies, then makes one hidden OpenGL window for all tests. A test calls Open, which
 * copies a movie to the name the game looks for, and then NextVideoFrame until it answers false;
 * the current picture is read back from the texture or from an offscreen drawing.
 */
#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/View.h"
#include "platform/ProblemBox.h"
#include "platform/ProgramDirectory.h"
#include "render/Shaders.h"
#include "video/IntroVideo.h"

namespace fs = std::filesystem;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {
struct Rgb {
    int r, g, b;
};

// Compares channel by channel, with room for what the lossy encoding and the change to YUV and
// back do to a colour.
bool Near(Rgb got, Rgb want, int tolerance = 12) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

std::string Show(Rgb c) {
    // Three ints of at most 11 characters and the 7 around them make 40, so 48 bytes hold any
    // colour with its closing zero.
    char text[48];
    std::snprintf(text, sizeof text, " (%d, %d, %d)", c.r, c.g, c.b);
    return text;
}

// A hidden window with the game's kind of context, and the movies the
// tests play, made with the ffmpeg command-line tool. Encoding takes a few
// seconds, and every test runs in a process of its own, so the encoded
// movies are kept in the build tree, named by their encoding.
class IntroVideo : public ::testing::Test {
protected:
    // Static, because the setup and teardown of a suite are static and the tests share one window
    // and context.
    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext context = nullptr;
    static inline fs::path root;
    static inline fs::path movies;
    // From the short name a test uses to the file behind it, either in the kept cache or in this
    // run's own directory.
    static inline std::map<std::string, fs::path> Movies;

    static void Encode(const std::string& name, const std::string& arguments) {
        fs::path cache = fs::path(WRAITHLY_BUILD_DIR) / "tests" / "video-movies";
        fs::create_directories(cache);
        // The hash of the arguments is part of the file name, so changed arguments lead to a new
        // file and an old movie is not taken for the new one.
        char key[32];
        std::snprintf(key, sizeof key, "-%016zx.mp4", std::hash<std::string>{}(arguments));
        fs::path file = cache / (fs::path(name).stem().string() + key);
        Movies[name] = file;
        if (fs::exists(file)) return;
        // Written aside and renamed, so a test running beside this one never
        // finds half a movie.
        fs::path partial = cache / (file.stem().string() + "." + std::to_string(::getpid()) + ".mp4");
        // The partial file still ends in .mp4, as ffmpeg picks the container by the ending. The -y
        // lets it write over a leftover without asking.
        std::string command = "ffmpeg -hide_banner -loglevel error -y " + arguments + " \"" + partial.string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        fs::rename(partial, file);
    }

    // A damaged copy of a movie: its first `bytes` bytes.
    static void Cut(const std::string& name, const std::string& from, uintmax_t bytes) {
        // Cut copies live in this run's directory, not in the cache, and go away with it. The
        // movie they come from must have been encoded before.
        Movies[name] = movies / name;
        fs::copy_file(Movies[from], Movies[name]);
        // The length must not be more than the file has, or resize_file would pad it with zeros
        // instead of cutting.
        fs::resize_file(Movies[name], bytes);
    }

    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("wraithly-video-" + std::to_string(::getpid()));
        movies = root / "movies";
        fs::remove_all(root);
        fs::create_directories(movies);
        fs::create_directories(root / "Assets");

        // 70 pixels a row is 210 bytes: rows do not end on four-byte
        // boundaries. Left half red, right half blue, green counts frames;
        // B-frames make the decoder hold pictures back until the end.
        Encode("frames.mp4",
               "-f lavfi -i \"nullsrc=s=70x40:r=30,format=gbrp,geq=r='if(lt(X,35),220,30)':g='10+18*N':"
               "b='if(lt(X,35),40,200)'\" -frames:v 12 -c:v mpeg4 -q:v 2 -bf 2 -pix_fmt yuv420p");
        // Four coloured quarters, to see where the picture lands on screen.
        Encode("quarters.mp4",
               "-f lavfi -i "
               "\"nullsrc=s=64x36:r=30,format=gbrp,geq=r='if(lt(Y,18),if(lt(X,32),230,20),if(lt(X,32),20,230))':"
               "g='if(lt(X,32),20,230)':b='if(lt(Y,18),20,230)'\" "
               "-frames:v 4 -c:v mpeg4 -q:v 2 -pix_fmt yuv420p");
        // As many frames as the rate, so each of these movies lasts exactly one second.
        for (int fps : {24, 30, 60}) {
            Encode("second" + std::to_string(fps) + ".mp4", "-f lavfi -i \"testsrc=s=32x18:r=" + std::to_string(fps) +
                                                                "\" -frames:v " + std::to_string(fps) +
                                                                " -c:v mpeg4 -pix_fmt yuv420p");
        }
        Encode("sound.mp4", "-f lavfi -i \"sine=frequency=440:duration=1\" -c:a aac");
        Encode("faststart.mp4",
               "-f lavfi -i \"testsrc=s=64x36:r=30\" -frames:v 60 -c:v mpeg4 -pix_fmt yuv420p -movflags +faststart");
        // With faststart the index stands at the front, so half the file can still be opened and
        // played up to the cut.
        Cut("cut.mp4", "faststart.mp4", fs::file_size(Movies["faststart.mp4"]) / 2);
        Cut("headless.mp4", "second30.mp4", 1024);  // the index sits at the end and is lost
        Movies["garbage.mp4"] = movies / "garbage.mp4";
        std::ofstream garbage(Movies["garbage.mp4"], std::ios::binary);
        // Worked out from i and not random, so the bytes are the same in every run.
        for (int i = 0; i < 4096; ++i) garbage.put(char((i * 7919) ^ (i >> 3)));
        garbage.close();

        for (const char* shader : {"NormalFast.vsh", "NormalFast.fsh"}) {
            fs::path source = fs::path(WRAITHLY_SOURCE_DIR) / "content" / "shaders" / shader;
            // A shader that is not there is passed over here; the test that draws to the screen
            // asserts that it exists.
            if (fs::exists(source)) fs::copy_file(source, root / "Assets" / shader);
        }
        OverrideAssetDirectory((root / "Assets").string());

        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The version must be asked for before the window and its context are made.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        window = SDL_CreateWindow("video test", 0, 0, 640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        // glewInit needs a current context, which SDL_GL_CreateContext has just provided, and the
        // experimental flag must be set before it.
        glewExperimental = GL_TRUE;
        glewInit();
    }

    static void TearDownTestSuite() {
        // The context goes before its window. Either may be null if the setup stopped early. The
        // encoded movies stay in the build tree for the next run.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        fs::remove_all(root);
    }

    void SetUp() override {
        // If the suite's setup failed, a test stops here and not in an OpenGL call without a
        // context.
        ASSERT_NE(context, nullptr);
        ApplyViewExtents(640, 480);
    }

    // Puts a movie where the game looks for its intro and opens it.
    void Open(const std::string& movie) {
        // The old movie goes first, since copy_file fails on an existing file. An empty name
        // leaves no movie at all.
        fs::remove(root / "Assets" / "OpenVideo.mp4");
        if (!movie.empty()) fs::copy_file(Movies.at(movie), root / "Assets" / "OpenVideo.mp4");
        OpenIntroVideo();
    }

    // How many preparations the movie lasts before it answers false.
    static int PlayToTheEnd(int limit = 2000) {
        // The limit stops a movie that does not end; the longest one here needs 120 calls.
        int calls = 0;
        while (calls < limit && NextVideoFrame()) ++calls;
        return calls;
    }

    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgb;
        // Three bytes a pixel and no gaps between rows, which is how TexturePicture reads them.
        Rgb At(int x, int y) const {
            const unsigned char* p = &rgb[size_t(y * width + x) * 3];
            return {p[0], p[1], p[2]};
        }
    };

    static Picture TexturePicture() {
        Picture picture;
        glBindTexture(GL_TEXTURE_2D, IntroVideoTexture());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &picture.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &picture.height);
        picture.rgb.resize(size_t(picture.width * picture.height) * 3);
        // Without this OpenGL pads rows to four bytes: a row of 70 pixels would take 212 bytes
        // instead of 210, skewing the picture and writing past the end of the vector.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
        return picture;
    }
};
}  // namespace

TEST_F(IntroVideo, DecodesEveryFrameInOrderOnEverySecondPreparation) {
    Open("frames.mp4");
    // Two calls for each of 12 frames, so the movie lasts 24 calls and the 25th answers false.
    for (int frame = 0; frame < 12; ++frame) {
        for (int call = 0; call < 2; ++call) {
            ASSERT_TRUE(NextVideoFrame()) << "frame " << frame << " call " << call;
            // The second call of a pair decodes nothing: the picture stays.
            Picture picture = TexturePicture();
            ASSERT_EQ(picture.width, 70);
            ASSERT_EQ(picture.height, 40);
            // Frame 0 has green 10 and frame 11 has 208. Neighbours are 18 apart, more than the
            // tolerance of 12, so a skipped or repeated frame shows.
            int green = 10 + 18 * frame;
            // Rows near the top, the middle and the bottom, because a wrong row length shifts the
            // picture further with each row. The columns stay clear of the colour edge at 35.
            for (int y : {2, 20, 37}) {
                EXPECT_TRUE(Near(picture.At(8, y), {220, green, 40}))
                    << "frame " << frame << " left at row " << y << " is" << Show(picture.At(8, y));
                EXPECT_TRUE(Near(picture.At(62, y), {30, green, 200}))
                    << "frame " << frame << " right at row " << y << " is" << Show(picture.At(62, y));
            }
        }
    }
    EXPECT_FALSE(NextVideoFrame());
    EXPECT_FALSE(NextVideoFrame());  // and it stays over
}

TEST_F(IntroVideo, FillsTheWidthOfAFourByThreeWindowWithBandsAboveAndBelow) {
    ASSERT_TRUE(fs::exists(root / "Assets" / "NormalFast.vsh")) << "the screen shaders are not in content/shaders";
    EXPECT_DOUBLE_EQ(ViewHalfWidth, 100.0);  // a 200 x 150 view
    EXPECT_DOUBLE_EQ(ViewHalfHeight, 75.0);
    Open("quarters.mp4");
    ASSERT_TRUE(NextVideoFrame());

    // Draws into a framebuffer of its own, because the pixels of a hidden window cannot be relied
    // on when read back.
    GLuint framebuffer = 0, colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 640, 480);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, 640, 480);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The screen shaders must be in use before the frame is drawn.
    UseNormalFastScreen();
    DrawVideoFrame();

    std::vector<unsigned char> pixels(640 * 480 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    // Rows counted from the top of the window.
    auto at = [&](int x, int yFromTop) {
        // OpenGL stores the bottom row first, so row 0 from the top is row 479 in the buffer.
        const unsigned char* p = &pixels[size_t((479 - yFromTop) * 640 + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };

    // 112.5 of 150 units is 360 of 480 rows: 60 black rows above and below.
    for (int x : {0, 100, 320, 639}) {
        // The picture covers rows 60 to 419. Rows 57 and 422 lie three rows outside it, and the
        // corner spots below, at 63 and 416, a few rows inside.
        for (int y : {0, 57, 422, 479})
            EXPECT_TRUE(Near(at(x, y), {0, 0, 0}, 2)) << x << "," << y << " is" << Show(at(x, y));
    }
    struct Spot {
        int x, y;
        Rgb colour;
    };
    // The four quarters have different colours, so a picture flipped either way would put a wrong
    // colour at these spots.
    const Spot spots[] = {
        {4, 63, {230, 20, 20}},    {635, 63, {20, 230, 20}},     // top corners, inside the band edges
        {4, 416, {20, 20, 230}},   {635, 416, {230, 230, 230}},  // bottom corners
        {160, 150, {230, 20, 20}}, {480, 330, {230, 230, 230}},
    };
    for (const Spot& s : spots)
        EXPECT_TRUE(Near(at(s.x, s.y), s.colour, 20)) << s.x << "," << s.y << " is" << Show(at(s.x, s.y));
}

TEST_F(IntroVideo, PlaysThirtyPicturesASecondWhateverTheMoviesRate) {
    // One preparation a tick, 60 ticks a second.
    struct Case {
        const char* movie;
        int framesPerSecond;
        double speed;  // seconds of movie shown per second of play
    };
    // Each frame stays for two ticks whatever the movie's own rate. 24 frames take 48 ticks or 0.8
    // seconds, so one second of movie runs at 1 / 0.8 = 1.25; 60 frames take 2 seconds, which is
    // 0.5.
    const Case cases[] = {{"second24.mp4", 24, 1.25}, {"second30.mp4", 30, 1.0}, {"second60.mp4", 60, 0.5}};
    for (const Case& c : cases) {
        Open(c.movie);
        int ticks = PlayToTheEnd();
        EXPECT_EQ(ticks, 2 * c.framesPerSecond) << c.movie;
        EXPECT_DOUBLE_EQ(1.0 / (ticks / 60.0), c.speed) << c.movie;
    }
}

TEST_F(IntroVideo, AMissingOrDamagedMovieEndsTheIntroAtOnce) {
    struct Case {
        const char* movie;  // "" for none at all
        const char* problem;
    };
    const Case cases[] = {
        {"", "Video Could Not Be Opened"},
        {"garbage.mp4", "Video Could Not Be Opened"},
        {"headless.mp4", "Video Could Not Be Opened"},
        {"sound.mp4", "The Is No Video Stream"},
    };
    for (const Case& c : cases) {
        // The count is taken anew in each round, as it goes on growing through the test.
        int before = ProblemsShown();
        // Captures only while the movie is opened, which is when the problem is reported on the
        // error stream.
        CaptureStderr();
        Open(c.movie);
        std::string err = GetCapturedStderr();
        EXPECT_GT(ProblemsShown(), before) << c.movie;
        EXPECT_NE(err.find(std::string(ProblemCaption) + ": " + c.problem), std::string::npos) << c.movie << err;
        // Asked twice, because a failed movie must stay over and not start on a later call.
        EXPECT_FALSE(NextVideoFrame()) << c.movie;
        EXPECT_FALSE(NextVideoFrame()) << c.movie;
    }
}

TEST_F(IntroVideo, AMovieCutShortPlaysWhatItHasAndEnds) {
    Open("faststart.mp4");
    int whole = PlayToTheEnd();
    // 60 frames at two calls each.
    EXPECT_EQ(whole, 120);

    int before = ProblemsShown();
    Open("cut.mp4");
    int cut = PlayToTheEnd();
    // Running out of data in the middle is treated as the end of the movie and reports no problem.
    EXPECT_EQ(ProblemsShown(), before);
    EXPECT_GT(cut, 0);
    // How many frames survive depends on the encoding, so the test asks only for some, but fewer
    // than the whole.
    EXPECT_LT(cut, whole);
    EXPECT_FALSE(NextVideoFrame());
}
