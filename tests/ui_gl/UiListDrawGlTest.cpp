// An interface list drawn for real: items drawn alike go out together and
// look exactly as they do drawn one by one, and a rebuilt list shows the
// pictures it names now.
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "app/View.h"
#include "platform/ProgramDirectory.h"
#include "render/ProgramState.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "support/GlTestContext.h"
#include "ui/UiList.h"
#include "ui/UiListDraw.h"

namespace fs = std::filesystem;

namespace {

constexpr int Side = 128;  // pixels of the square target; 200 units across

class UiListDrawGl : public GlTest {
protected:
    fs::path dir = fs::temp_directory_path() / ("wraithly-uilist-gl-" + std::to_string(::getpid()));
    RenderTarget target;

    // A 4 x 4 picture, its left half one colour and its right half another.
    static void Picture(const fs::path& path, SDL_Color left, SDL_Color right) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect l{0, 0, 2, 4}, r{2, 0, 2, 4};
        SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
        IMG_SavePNG(s, path.string().c_str());
        SDL_FreeSurface(s);
    }

    void SetUp() override {
        GlTest::SetUp();
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(WRAITHLY_SOURCE_DIR "/content/shaders"))
            fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
        Picture(dir / "ListTestHalves.png", {230, 30, 30, 200}, {30, 200, 60, 140});
        Picture(dir / "ListTestBlue.png", {20, 40, 240, 255}, {20, 40, 240, 255});
        Picture(dir / "ListTestYellow.png", {240, 220, 20, 255}, {240, 220, 20, 255});
        OverrideAssetDirectory(dir.string());
        ForgetShaderPrograms();
        ViewHalfWidth = ViewHalfHeight = 100.0;
        ASSERT_TRUE(CreateRenderTarget(target, Side, Side));
        glViewport(0, 0, Side, Side);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ActiveProgramState = StateNone;
    }

    void TearDown() override {
        DestroyRenderTarget(target);
        glDisable(GL_BLEND);
        fs::remove_all(dir);
    }

    std::vector<unsigned char> Frame() { return ReadRenderTarget(target); }

    void ClearTarget() {
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
    }
};

using Step = std::function<void(UiDrawList&)>;

// Overlapping items, so that any change of order, of picture or of setting
// within a call shows in the blend.
std::vector<Step> CrowdedSteps() {
    const Rgba grey{0.5f, 0.5f, 0.5f, 0.6f}, green{0.1f, 0.9f, 0.2f, 0.5f};
    std::vector<Step> steps;
    // Fills: two of one colour, then one of another.
    steps.push_back([=](UiDrawList& l) { l.Fill({-90, -90, 10, 10}, grey); });
    steps.push_back([=](UiDrawList& l) { l.Fill({-60, -60, 40, 40}, grey); });
    steps.push_back([=](UiDrawList& l) { l.Fill({-30, -30, 70, 70}, green); });
    // One picture, its halves crossing over each other half-transparently.
    for (int k = 0; k < 4; ++k)
        steps.push_back([=](UiDrawList& l) {
            const float u = k % 2 ? 0.5f : 0.0f;
            l.Quad({-80.0 + 15 * k, -20, -20.0 + 15 * k, 50}, "ListTestHalves.png", UiShade::HalfAlpha, u, 0.0f,
                   u + 0.5f, 1.0f);
        });
    // An empty fan between items drawn alike.
    steps.push_back([](UiDrawList& l) { l.Fan({}, {1, 1, 1, 1}); });
    steps.push_back([](UiDrawList& l) { l.Quad({-50, 0, 0, 60}, "ListTestHalves.png", UiShade::HalfAlpha); });
    // The same picture at two strengths.
    steps.push_back([](UiDrawList& l) { l.Quad({0, -80, 60, -10}, "ListTestBlue.png", UiShade::Alpha).param = 0.3f; });
    steps.push_back([](UiDrawList& l) { l.Quad({20, -70, 80, 0}, "ListTestBlue.png", UiShade::Alpha).param = 0.3f; });
    steps.push_back([](UiDrawList& l) { l.Quad({40, -60, 95, 10}, "ListTestBlue.png", UiShade::Alpha).param = 0.8f; });
    // Pictures taking turns, and one repeating.
    steps.push_back([](UiDrawList& l) { l.Quad({-95, 60, -55, 95}, "ListTestYellow.png"); });
    steps.push_back([](UiDrawList& l) { l.Quad({-70, 55, -30, 90}, "ListTestBlue.png"); });
    steps.push_back([](UiDrawList& l) { l.Quad({-45, 50, -5, 85}, "ListTestYellow.png"); });
    steps.push_back([](UiDrawList& l) {
        l.Quad({0, 50, 60, 95}, "ListTestHalves.png", UiShade::Normal, 0.0f, 0.0f, 3.0f, 1.0f).repeat = true;
    });
    steps.push_back([](UiDrawList& l) { l.Quad({30, 40, 90, 80}, "ListTestHalves.png"); });
    return steps;
}

}  // namespace

TEST_F(UiListDrawGl, ItemsDrawnAlikeLookAsTheyDoDrawnOneByOne) {
    const std::vector<Step> steps = CrowdedSteps();

    ClearTarget();
    std::vector<UiDrawList> alone(steps.size());
    for (size_t k = 0; k < steps.size(); ++k) {
        steps[k](alone[k]);
        UploadUiList(alone[k]);
        DrawUiList(alone[k]);
    }
    const std::vector<unsigned char> oneByOne = Frame();

    ClearTarget();
    ActiveProgramState = StateNone;
    UiDrawList together;
    for (const Step& step : steps) step(together);
    UploadUiList(together);
    DrawUiList(together);
    const std::vector<unsigned char> drawnTogether = Frame();

    ASSERT_EQ(oneByOne.size(), drawnTogether.size());
    size_t differing = 0;
    for (size_t i = 0; i < oneByOne.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (oneByOne[i + c] != drawnTogether[i + c]) {
                ++differing;
                break;
            }
    EXPECT_EQ(differing, 0u) << "pixels that differ between the list drawn at once and item by item";

    // The scene shows what it is meant to: the yellow picture in its
    // corner, the green fill over the grey ones.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    const auto At = [](double x, double y) {
        return ReadPixel(int((x + 100.0) / 200.0 * Side), int((y + 100.0) / 200.0 * Side));
    };
    EXPECT_TRUE(PixelNear(At(-90, 90), {240, 220, 20, 255}));
    EXPECT_GT(At(60, 20)[1], 100) << "the green fill";

    for (UiDrawList& list : alone) ReleaseUiList(list);
    ReleaseUiList(together);
}

TEST_F(UiListDrawGl, ARebuiltListShowsThePicturesItNamesNow) {
    UiDrawList list;
    const auto At = [](double x, double y) {
        return ReadPixel(int((x + 100.0) / 200.0 * Side), int((y + 100.0) / 200.0 * Side));
    };
    for (const char* file : {"ListTestBlue.png", "ListTestYellow.png", "ListTestBlue.png"}) {
        ClearTarget();
        list.Clear();
        list.Quad({-50, -50, 50, 50}, file);
        list.Quad({-50, -50, 0, 50}, file);
        UploadUiList(list);
        for (int pass = 0; pass < 2; ++pass) DrawUiList(list);
        const bool blue = std::string(file) == "ListTestBlue.png";
        const std::array<int, 4> want =
            blue ? std::array<int, 4>{20, 40, 240, 255} : std::array<int, 4>{240, 220, 20, 255};
        EXPECT_TRUE(PixelNear(At(25, 0), want)) << file;
        EXPECT_TRUE(PixelNear(At(-25, 0), want)) << file;
    }
    ReleaseUiList(list);
}
