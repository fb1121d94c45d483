// The options overlay drawn for real over plain grounds, from a white wall
// to the night: every switch line, ON and OFF alike, and the help line must
// stand out from what lies right behind their letters by a contrast of at
// least 4.5 to 1.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/Camera.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "platform/ProgramDirectory.h"
#include "render/ProgramState.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "support/GlTestContext.h"
#include "text/BitmapFont.h"
#include "tutorial/TutorialState.h"
#include "ui/HintLine.h"
#include "ui/Menu.h"
#include "ui/MessageOverlay.h"
#include "ui/Options.h"
#include "ui/UiListDraw.h"
#include "world/WorldDrawOptions.h"

namespace fs = std::filesystem;

namespace {

constexpr int Width = 800;  // the smallest window the game allows
constexpr int Height = 600;

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const unsigned char* p) {
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

class OptionsContrast : public GlTest {
protected:
    RenderTarget target;
    std::vector<unsigned char> pixels;

    void SetUp() override {
        GlTest::SetUp();
        const char* env = std::getenv("WRAITHLY_BUILD_DIR");
        const std::string assets = std::string(env && *env ? env : WRAITHLY_BUILD_DIR) + "/Assets";
        if (!fs::exists(assets + "/TestFont.bff")) GTEST_SKIP() << "the generated assets are not built in " << assets;
        OverrideAssetDirectory(assets);
        ForgetFont();
        ForgetShaderPrograms();
        ViewHalfWidth = 100.0;
        ViewHalfHeight = 75.0;
        ASSERT_TRUE(CreateRenderTarget(target, Width, Height));
        glViewport(0, 0, Width, Height);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ActiveProgramState = StateNone;
        ScreenMode = ModeGhost;
        MenuPanel = PanelOptions;
        ScreenTicks = 500;  // risen into place
        TutorialStep = 0;
    }

    void TearDown() override {
        DestroyRenderTargetIfCreated(target);
        MenuPanel = PanelRoot;
        ScreenMode = ModeIntroVideo;
        MessagesVisible = FindersVisible = GuideHelp = CameraScroll.edgeScrolling = true;
        WallTransparency = false;
    }

    void DrawOver(float grey) {
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        UiDrawList list;
        BuildOptionsOverlay(list);
        UploadUiList(list);
        DrawUiList(list);
        ReleaseUiList(list);
        pixels.assign(size_t(Width) * Height * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }

    // The contrast between a line's letters and what lies behind them:
    // the middle brightness of its box is the backing (letters cover the
    // lesser part of it), the pixel furthest from it the ink.
    double Contrast(const TextBounds& b) const {
        auto px = [](double x) {
            return std::clamp(int((x + ViewHalfWidth) / (2.0 * ViewHalfWidth) * Width), 0, Width - 1);
        };
        auto py = [](double y) {
            return std::clamp(int((y + ViewHalfHeight) / (2.0 * ViewHalfHeight) * Height), 0, Height - 1);
        };
        std::vector<double> seen;
        for (int y = py(b.bottom); y <= py(b.top); ++y)
            for (int x = px(b.left); x <= px(b.right); ++x)
                seen.push_back(Luminance(&pixels[(size_t(y) * Width + x) * 4]));
        if (seen.empty()) return 0.0;
        std::nth_element(seen.begin(), seen.begin() + seen.size() / 2, seen.end());
        const double backing = seen[seen.size() / 2];
        const auto [low, high] = std::minmax_element(seen.begin(), seen.end());
        const double ink = std::abs(*high - backing) > std::abs(*low - backing) ? *high : *low;
        return (std::max(ink, backing) + 0.05) / (std::min(ink, backing) + 0.05);
    }
};

}  // namespace

TEST_F(OptionsContrast, EveryLineReadsOverPaleAndDarkGround) {
    // Half the switches off, so both looks are measured.
    MessagesVisible = true;
    FindersVisible = false;
    GuideHelp = false;
    CameraScroll.edgeScrolling = true;
    WallTransparency = true;
    // A white wall, the light path, the grey stones, the night.
    for (float ground : {1.0f, 0.8f, 0.55f, 0.35f, 0.0f}) {
        DrawOver(ground);
        for (int t = 0; t < ToggleCount; ++t)
            EXPECT_GE(Contrast(OptionLines[t].bounds), 4.5) << OptionLines[t].text << " over " << ground;
        EXPECT_GE(Contrast(HintLine.bounds), 4.5) << HintLine.text << " over " << ground;
    }
}
