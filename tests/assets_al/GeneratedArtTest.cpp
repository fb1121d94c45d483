// The interface pictures, the guide's pieces and the intro movie as the
// build generates them: each one must be in Assets/, decode with the same
// libraries the game uses, and have the shape of the rectangle the game
// draws it into, so nothing on screen is stretched.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path AssetDir() { return fs::path(WRAITHLY_BUILD_DIR) / "Assets"; }

bool AssetsGenerated() {
#if WRAITHLY_ASSETS_GENERATED
    return true;
#else
    return false;
#endif
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads with SDL_image and converts to 8-bit RGBA for pixel checks.
Surface LoadRgba(const fs::path& file) {
    Surface raw(IMG_Load(file.string().c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

const unsigned char* Pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4;
}

// How different two columns (or rows) of a picture are, per channel.
double LineDifference(const SDL_Surface* s, bool columns, int a, int b) {
    const int n = columns ? s->h : s->w;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned char* p = columns ? Pixel(s, a, i) : Pixel(s, i, a);
        const unsigned char* q = columns ? Pixel(s, b, i) : Pixel(s, i, b);
        for (int c = 0; c < 4; ++c) sum += std::abs(p[c] - q[c]);
    }
    return sum / (n * 4.0);
}

// A tile repeats seamlessly when its last line runs on into its first no
// more abruptly than neighbouring lines usually run into each other. The
// 90th percentile leaves room for a pattern's own sharp edges.
void ExpectSeamless(const SDL_Surface* s, bool columns, const std::string& name) {
    const int n = columns ? s->w : s->h;
    std::vector<double> steps;
    for (int i = 0; i + 1 < n; ++i) steps.push_back(LineDifference(s, columns, i, i + 1));
    std::sort(steps.begin(), steps.end());
    const double usual = steps[steps.size() * 9 / 10];
    const double seam = LineDifference(s, columns, n - 1, 0);
    EXPECT_LE(seam, usual * 2 + 1.5) << name
                                     << (columns ? " has a visible vertical seam" : " has a visible horizontal seam")
                                     << " (seam " << seam << ", usual step " << usual << ")";
}

class GeneratedArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
    static void TearDownTestSuite() { IMG_Quit(); }
    void SetUp() override {
        if (!AssetsGenerated()) GTEST_SKIP() << "this build does not generate assets (WRAITHLY_ASSETS=OFF)";
    }
};

struct Shape {
    const char* file;
    double aspect;    // width / height; 0 = any
    int minLongSide;  // crispness floor in pixels
};

// Width : height of every rectangle the game draws these pictures into.
const Shape kShapes[] = {
    // window and screens
    {"BackgroundGame.png", 120.0 / 100.0, 256},  // 5 x 6 repeats over a 600 x 600 quad
    {"BackgroundPattern.png", 1.0, 256},
    {"GHOSTLoadScreen.png", 523.0 / 592.0, 1024},
    {"Triangle.png", 523.0 / 592.0, 1024},
    {"EYES-01.png", 1.0, 256},
    {"EYES-02.png", 1.0, 256},
    {"EYES-03.png", 1.0, 256},
    {"EYES-04.png", 1.0, 256},
    {"WindowBorder.png", 0, 256},
    {"BottomBorder.png", 0, 256},
    {"Gameover.png", 1.0, 1024},
    {"CreditScreen.png", 1.0 / 2.9345703125, 1024},
    {"HelpScreenScroll.png", 1.0 / 2.0, 1024},
    {"NewGame.png", 1.0, 256},
    // main menu
    {"FreePlay.png", 2.884, 256},
    {"Scenerio.png", 2.884, 256},
    {"Mods.png", 2.884, 256},
    {"Credits.png", 2.884, 256},
    {"OptionButton.png", 1.0, 256},
    {"BackButton.png", 1.0, 256},
    {"PlayButton.png", 442.0 / 256.0, 256},
    {"DeleteButton.png", 256.0 / 283.0, 256},
    {"ModActivate.png", 256.0 / 283.0, 256},  // shares the delete button's rectangle
    {"SaveGame.png", 1.0, 256},
    {"NoSaveGame.png", 1.0, 256},
    // HUD
    {"GhostButton.png", 1.0, 256},
    {"TrapButton.png", 1.0, 256},
    {"PropButton.png", 1.0, 256},
    {"TileChangeButton.png", 1.0, 256},
    {"DoorButton.png", 1.0, 256},
    {"SpriteButton.png", 1.0, 256},
    {"ArrowL.png", 1.0, 256},
    {"ArrowR.png", 1.0, 256},
    {"IconPlace.png", 0.7, 256},  // slot: 0.7 x 0.32 H wide, 0.32 H high
    {"OptionEND.png", 0.7, 256},
    {"HeaderUIBar.png", 0, 256},
    {"EnergyButtonIcon.png", 1.0, 256},
    {"AwarenessButtonIcon.png", 1.0, 256},
    {"TrapButtonIcon.png", 1.0, 256},
    {"TileButtonIcon.png", 1.0, 256},
    {"MoveSpriteIcon.png", 1.0, 256},
    {"CircleToFindThings.png", 1.0, 256},
    {"overlayForText.png", 1.568 / 0.18, 256},  // the message box, 1.568 W by 0.18 W
    {"PokeArrow.png", 1.0, 256},
    {"MusicButton.png", 1.0, 256},
    {"AudioButton.png", 1.0, 256},
    // status icons
    {"Police_Shield.png", 1.0, 256},
    {"GhostHunterIcon.png", 1.0, 256},
    {"DoctorAura.png", 1.0, 256},
};

TEST_F(GeneratedArt, EveryInterfacePictureDecodesWithItsRectanglesShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.file);
        Surface img = LoadRgba(AssetDir() / s.file);
        ASSERT_TRUE(img) << "SDL_image cannot load " << s.file << ": " << IMG_GetError();
        const double aspect = img->w / static_cast<double>(img->h);
        if (s.aspect > 0) EXPECT_NEAR(aspect, s.aspect, s.aspect * 0.006) << img->w << " x " << img->h;
        EXPECT_GE(std::max(img->w, img->h), s.minLongSide) << "too small to stay sharp in a 1080p window";
    }
}

TEST_F(GeneratedArt, WindowIconIs64Square) {
    Surface img = LoadRgba(AssetDir() / "Icon.png");
    ASSERT_TRUE(img) << IMG_GetError();
    EXPECT_EQ(img->w, 64);
    EXPECT_EQ(img->h, 64);
}

// The guide is assembled from pieces placed at fixed design rectangles whose
// units are the pictures' pixels: any other size would shift his joints.
TEST_F(GeneratedArt, GuidePiecesMatchTheirDesignRectangles) {
    const struct {
        const char* file;
        int w, h;
    } pieces[] = {{"BobBody.png", 669, 1280},    {"BobHead.png", 290, 395},     {"BobLeftArm.png", 212, 326},
                  {"BobLeftHand.png", 182, 212}, {"BobRightArm.png", 208, 362}, {"BobPupil.png", 17, 17},
                  {"BobWink.png", 76, 81}};
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.file);
        Surface img = LoadRgba(AssetDir() / p.file);
        ASSERT_TRUE(img) << IMG_GetError();
        EXPECT_EQ(img->w, p.w);
        EXPECT_EQ(img->h, p.h);
    }
}

// The left arm turns about the shoulder (586, 1114) and carries the hand's
// elbow (480, 1105): both joints must sit on painted pixels of the pieces
// that turn there, or the arm comes apart when he waves.
TEST_F(GeneratedArt, GuideJointsLieOnPaintedPixels) {
    struct Joint {
        const char* file;
        double x0, y1;  // left and top of the piece in design space (y up)
        double jx, jy;
    };
    const Joint joints[] = {
        {"BobLeftHand.png", 369, 1160, 480, 1105}, {"BobLeftArm.png", 456, 1162, 480, 1105},
        {"BobRightArm.png", 918, 1379, 971, 1061}, {"BobBody.png", 425, 1300, 971, 1061},
        {"BobBody.png", 425, 1300, 586, 1114},
    };
    for (const Joint& j : joints) {
        SCOPED_TRACE(std::string(j.file) + " at (" + std::to_string(j.jx) + ", " + std::to_string(j.jy) + ")");
        Surface img = LoadRgba(AssetDir() / j.file);
        ASSERT_TRUE(img) << IMG_GetError();
        const int px = static_cast<int>(j.jx - j.x0), py = static_cast<int>(j.y1 - j.jy);
        ASSERT_TRUE(px >= 0 && py >= 0 && px < img->w && py < img->h);
        EXPECT_EQ(Pixel(img.get(), px, py)[3], 255);
    }
}

TEST_F(GeneratedArt, RepeatedPicturesJoinWithoutSeams) {
    const struct {
        const char* file;
        bool across, down;
    } tiles[] = {{"BackgroundGame.png", true, true},
                 {"BackgroundPattern.png", true, true},
                 {"WindowBorder.png", true, false},
                 {"BottomBorder.png", true, false}};
    for (const auto& t : tiles) {
        SCOPED_TRACE(t.file);
        Surface img = LoadRgba(AssetDir() / t.file);
        ASSERT_TRUE(img) << IMG_GetError();
        if (t.across) ExpectSeamless(img.get(), true, t.file);
        if (t.down) ExpectSeamless(img.get(), false, t.file);
    }
}

// The seam check itself must notice a seam, or the test above proves nothing.
TEST(SeamCheck, NoticesACutTile) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 64, 8, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(s);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) {
            auto* p = static_cast<unsigned char*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = static_cast<unsigned char>(x * 4);  // a ramp: smooth inside, a jump at the wrap
            p[3] = 255;
        }
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        ExpectSeamless(s.get(), true, "ramp");
    }
    EXPECT_EQ(failures.size(), 1);
}

TEST_F(GeneratedArt, IntroMovieIsMpeg4InMp4At30FramesA16By9) {
    const std::string path = (AssetDir() / "OpenVideo.mp4").string();
    AVFormatContext* format = nullptr;
    ASSERT_EQ(avformat_open_input(&format, path.c_str(), nullptr, nullptr), 0) << path;
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> guard(
        format, [](AVFormatContext* f) { avformat_close_input(&f); });
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    EXPECT_NE(std::string(format->iformat->name).find("mp4"), std::string::npos) << format->iformat->name;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    ASSERT_GE(index, 0);
    const AVStream* stream = format->streams[index];
    const AVCodecParameters* par = stream->codecpar;
    EXPECT_EQ(par->codec_id, AV_CODEC_ID_MPEG4);
    EXPECT_EQ(par->width, 1920);  // full HD: sharp on a 1080p screen
    EXPECT_EQ(par->height, 1080);
    EXPECT_NEAR(av_q2d(stream->avg_frame_rate), 30.0, 0.01);

    // decode it the way the game does: a frame per completed decode, until
    // the reader runs dry
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    ASSERT_TRUE(codec);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> ctxGuard(
        ctx, [](AVCodecContext* c) { avcodec_free_context(&c); });
    ASSERT_GE(avcodec_parameters_to_context(ctx, par), 0);
    ASSERT_EQ(avcodec_open2(ctx, codec, nullptr), 0);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int frames = 0, packets = 0;
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index) ++packets;
        if (packet->stream_index == index && avcodec_send_packet(ctx, packet) >= 0) {
            while (avcodec_receive_frame(ctx, frame) >= 0) {
                EXPECT_EQ(frame->width, 1920);
                ++frames;
            }
        }
        av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    // the game stops at the end of the file without draining the decoder,
    // so every frame must come out while packets are still being read
    EXPECT_EQ(frames, packets);
    const double seconds = frames / 30.0;
    EXPECT_GE(seconds, 6.0);
    EXPECT_LE(seconds, 10.0);
}

}  // namespace
