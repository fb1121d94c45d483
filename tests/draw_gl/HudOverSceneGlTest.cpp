// The head-up display over the busiest scene the game makes: the busy
// house with its crowd, a row of birches before it and a bulldozer on the
// way, at 1280 x 720 and at 1920 x 1080. Every counter must stay readable
// on its plate whatever lies behind it; the paused banner, the help page's
// scroll bar and the options' labels are checked the same way, by the
// pixels where they are drawn. The pictures are kept under
// <build>/draw-shots to be looked at.
#include <algorithm>
#include <cmath>

#include "BusyScene.h"
#include "WorldScene.h"
#include "app/Commands.h"
#include "app/ScrollingPage.h"
#include "audio/Sound.h"
#include "haunting/Bulldozer.h"
#include "haunting/EconomyState.h"
#include "save/IntroducedTraits.h"
#include "text/TextMesh.h"
#include "tutorial/Guide.h"
#include "tutorial/TutorialState.h"
#include "ui/Finders.h"
#include "ui/HudCounters.h"
#include "ui/HudLayout.h"
#include "ui/Menu.h"
#include "ui/Messages.h"
#include "ui/Options.h"
#include "world/World.h"

namespace {

// A rectangle in screen units as window pixels (origin bottom left).
struct PixelBox {
    int x0, y0, x1, y1;
};
PixelBox PixelsOf(double left, double bottom, double right, double top) {
    GlTestContext& c = SharedGlContext();
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    auto px = [&](double x) { return std::clamp(int((x + W) / (2.0 * W) * c.width), 0, c.width - 1); };
    auto py = [&](double y) { return std::clamp(int((y + H) / (2.0 * H) * c.height), 0, c.height - 1); };
    return {px(left), py(bottom), px(right), py(top)};
}
PixelBox PixelsOf(const UiRect& r) { return PixelsOf(r.left, r.bottom, r.right, r.top); }
PixelBox PixelsOf(const TextBounds& b) { return PixelsOf(b.left, b.bottom, b.right, b.top); }

struct Tally {
    int pixels = 0;
    int bright = 0;     // some channel above 200: the ink of a text
    int brightest = 0;  // the largest channel seen
};
Tally Count(const scene::Frame& f, const PixelBox& b) {
    Tally t;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            const auto p = f.At({x, y});
            const int most = std::max({p[0], p[1], p[2]});
            ++t.pixels;
            t.bright += most > 200;
            t.brightest = std::max(t.brightest, most);
        }
    return t;
}

class HudOverScene : public WorldScene {
protected:
    void SetUp() override {
        WorldScene::SetUp();
        if (IsSkipped()) return;
        GuideVisible = false;
        GuideSlide = -2.0f;
        GuideHelp = false;
        TutorialStep = 0;
        Paused = false;
        MenuPanel = PanelRoot;
        ClearMessages();
    }
    void TearDown() override {
        Paused = false;
        MenuPanel = PanelRoot;
        GuideHelp = true;
        Pointer.interfaceX = Pointer.interfaceY = 0.0;
        RemoveAllBulldozers();
        Resize(1280, 720);
        WorldScene::TearDown();
    }

    // A larger screen than the test window: the frame is drawn into a
    // picture of that size with the depth and stencil the walls need, read
    // back from it like the window.
    static void Resize(int width, int height) {
        static GLuint framebuffer = 0, colour = 0, depthStencil = 0;
        GlTestContext& c = SharedGlContext();
        if (c.width == width && c.height == height) return;
        if (framebuffer != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteTextures(1, &colour);
            glDeleteRenderbuffers(1, &depthStencil);
            framebuffer = colour = depthStencil = 0;
        }
        c.width = width;
        c.height = height;
        if (width == WRAITHLY_GL_TEST_WIDTH && height == WRAITHLY_GL_TEST_HEIGHT) return;
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }

    // The busy house, birches along its east wall, a bulldozer coming in
    // on its row, and the view on the corner where they all meet.
    static void BuildBusiestScene() {
        ASSERT_NO_FATAL_FAILURE(busy::BuildBusyHouse());
        SpriteType* birch = nullptr;
        for (const auto& entry : Catalogue.SpriteTypes)
            if (entry.second->IsTree && entry.second->Name.find("Birch") != std::string::npos)
                birch = entry.second.get();
        ASSERT_NE(birch, nullptr);
        int birches = 0;
        for (int row = busy::HouseRow; row < busy::HouseRow + 40; row += 2)
            for (int col = busy::HouseColumn + 41; col < busy::HouseColumn + 47; col += 2)
                birches += PlaceProp(scene::CellIndex(col, row), birch) != nullptr;
        EXPECT_GT(birches, 20);
        SendBulldozer();
        ASSERT_FALSE(Bulldozers.empty());
        Sprite& dozer = *Bulldozers.begin()->second.sprite;
        scene::LookAt(CellCentre(busy::HouseColumn + 38, busy::HouseRow + 2), 1.0);
        // In among the birches, right of the middle of the view.
        dozer.position = {-CameraX + 0.5 * ViewHalfWidth, -CameraY + 0.1 * ViewHalfHeight};
        // Money running short, the public far past what the house hides,
        // and the pointer resting on the awareness counter.
        GameWorld.PropValue = std::max(GameWorld.PropValue, 120.0);
        Energy = 180.0;
        Awareness = 2.1 * GameWorld.PropValue;
    }

    // Every counter sits on a dark plate and its number is drawn in bright
    // ink on it.
    static void ExpectReadableCounters(const scene::Frame& f, const char* what) {
        const double s = 0.04 * ViewHalfWidth;
        for (int r = 0; r < 4; ++r) {
            const UiRect plate = CounterPlates[r];
            ASSERT_LT(plate.left, plate.right) << what << " row " << r;
            // The strip along the plate's foot, under the icon and the
            // number: nothing but the plate's own face.
            const PixelBox foot =
                PixelsOf(plate.left + 0.2 * s, plate.bottom + 0.15 * s, plate.right - 0.2 * s, plate.bottom + 0.22 * s);
            const Tally face = Count(f, foot);
            EXPECT_LT(face.brightest, 90) << what << " row " << r << ": the plate lets the scene through";
            // The number: a good share of bright ink.
            const double xr = ViewHalfWidth - s - s / 10.0, middle = ViewHalfHeight - s - 2.5 * r * s;
            const Tally ink = Count(f, PixelsOf(plate.left, middle - 0.6 * s, xr - 1.3 * s, middle + 0.6 * s));
            EXPECT_GT(ink.bright, 30) << what << " row " << r << ": the number is not bright on its plate";
        }
    }
};

}  // namespace

TEST_F(HudOverScene, EveryCounterIsReadableOverTheBusiestScene) {
    ASSERT_NO_FATAL_FAILURE(BuildBusiestScene());
    for (const auto& size : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        const std::string name = std::to_string(size.first) + "x" + std::to_string(size.second);
        Resize(size.first, size.second);
        scene::Frame f = scene::Render();
        // The plates are known once a frame is laid out; the pointer then
        // rests on the awareness counter.
        Pointer.interfaceX = CounterPlates[1].CentreX();
        Pointer.interfaceY = CounterPlates[1].CentreY();
        f = scene::Render();
        scene::Save(f, "hud_busiest_" + name);
        ExpectReadableCounters(f, name.c_str());

        // The same corner over another part of the scene (the crowd in
        // the house): the plates look the same.
        const double x = CameraX, y = CameraY;
        scene::LookAt(CellCentre(busy::HouseColumn + 20, busy::HouseRow + 20), 2.0);
        const scene::Frame crowd = scene::Render();
        scene::Save(crowd, "hud_crowd_" + name);
        ExpectReadableCounters(crowd, (name + " over the crowd").c_str());
        CameraX = x;
        CameraY = y;
        CameraZoom = 1.0;
        Pointer.interfaceX = Pointer.interfaceY = 0.0;
    }
}

TEST_F(HudOverScene, APausedGameShowsItsBanner) {
    ASSERT_NO_FATAL_FAILURE(BuildBusiestScene());
    const scene::Frame running = scene::Render();
    Paused = true;
    const scene::Frame paused = scene::Render();
    scene::Save(paused, "hud_paused_1280x720");
    // The banner stands over the middle of the upper screen: bright letters
    // on a dark plate where the running game showed the scene.
    const UiRect banner = PausedBanner;
    ASSERT_LT(banner.left, banner.right);
    EXPECT_NEAR(banner.CentreX(), 0.0, 0.03 * ViewHalfWidth);
    EXPECT_GT(banner.bottom, 0.0);
    EXPECT_GT(Count(paused, PixelsOf(banner)).bright, 300);
    // The plate's left margin, inside its rim, before the letters.
    const double margin = 0.07 * ViewHalfWidth * 0.5;
    const PixelBox inside = PixelsOf(banner.left + 0.3 * margin, banner.bottom + 0.3 * margin,
                                     banner.left + 0.8 * margin, banner.top - 0.3 * margin);
    EXPECT_LT(Count(paused, inside).brightest, 90) << "the banner's plate";
    EXPECT_GT(Count(running, inside).brightest, 90) << "the scene there is brighter without it";
    Paused = false;
    scene::Render();
    EXPECT_LE(PausedBanner.right, PausedBanner.left) << "gone when the game runs again";
}

TEST_F(HudOverScene, TheHelpPageShowsWhereYouAreAndHowToLeave) {
    ScreenMode = ModeHelp;
    Pointer.pageScroll = 0.0;
    scene::Frame top = scene::Render();
    scene::Save(top, "help_page_top_1280x720");
    const PageScrollBar atTop = HelpScrollBar(ViewHalfWidth, ViewHalfHeight, 0.0);
    EXPECT_GT(Count(top, PixelsOf(atTop.thumb)).bright, Count(top, PixelsOf(atTop.thumb)).pixels * 3 / 4);
    // Half way down, the thumb has moved down the track.
    const double limit = PageScrollLimit(ViewHalfWidth, ViewHalfHeight, HelpPageHeight, HelpPageScrollFactor);
    Pointer.pageScroll = limit;
    const scene::Frame bottom = scene::Render();
    scene::Save(bottom, "help_page_bottom_1280x720");
    const PageScrollBar atBottom = HelpScrollBar(ViewHalfWidth, ViewHalfHeight, limit);
    EXPECT_GT(Count(bottom, PixelsOf(atBottom.thumb)).bright, Count(bottom, PixelsOf(atBottom.thumb)).pixels * 3 / 4);
    const UiRect gone = atTop.thumb;
    EXPECT_LT(Count(bottom, PixelsOf(gone.left, gone.bottom + 2, gone.right, gone.top - 2)).bright, 10);
    // The line along the bottom says how to scroll and to leave.
    const double H = ViewHalfHeight, W = ViewHalfWidth;
    EXPECT_GT(Count(bottom, PixelsOf(-0.3 * W, -H + 0.025 * W, 0.3 * W, -H + 0.055 * W)).bright, 200);
    Pointer.pageScroll = 0.0;
}

TEST_F(HudOverScene, TheOptionsLabelTheirSlidersAndSwitches) {
    ASSERT_NO_FATAL_FAILURE(BuildBusiestScene());
    SetChannelVolume("Music", 0.75f);
    ShowMessageAtTop("A zombie is scaring away your visitors!", 900000);
    MenuPanel = PanelOptions;
    ScreenTicks = 500;
    const scene::Frame f = scene::Render();
    scene::Save(f, "options_1280x720");
    const OptionsLayout l = CurrentOptionsLayout();
    const double size = 0.045 * l.W;
    // "Music" before the track, "75%" after it, both in bright letters.
    const PixelBox label = PixelsOf(-0.45 * l.W - 1.5 * l.u - 4.0 * size, l.MusicRow() - 0.5 * size,
                                    -0.45 * l.W - 1.5 * l.u, l.MusicRow() + 0.5 * size);
    const PixelBox value = PixelsOf(0.45 * l.W + 1.5 * l.u, l.MusicRow() - 0.5 * size,
                                    0.45 * l.W + 1.5 * l.u + 3.0 * size, l.MusicRow() + 0.5 * size);
    EXPECT_GT(Count(f, label).bright, 40);
    EXPECT_GT(Count(f, value).bright, 30);
    // Every switch line says ON or OFF: its text is the longer for it.
    for (int t = 0; t < ToggleCount; ++t) {
        if (t == ToggleScrollSpeed) continue;
        EXPECT_GT(Count(f, PixelsOf(OptionLines[t].bounds)).bright, 40) << t;
        EXPECT_TRUE(OptionLines[t].text.ends_with(": ON") || OptionLines[t].text.ends_with(": OFF")) << t;
    }
    // The close button is drawn, and the message box is not drawn over the
    // music slider: the knob's row reads the same as without a message.
    EXPECT_GT(Count(f, PixelsOf(l.CloseButton())).brightest, 60);
    ClearMessages();
    const scene::Frame without = scene::Render();
    EXPECT_EQ(scene::Compare(f, without).pixels, 0) << "no message box over the open options";
}

// A dangerous visitor beyond the top right corner of the view: its finder
// circle would sit on the counters, and goes below or beside them instead.
TEST_F(HudOverScene, AFinderCircleKeepsClearOfTheCounters) {
    ASSERT_NO_FATAL_FAILURE(BuildBusiestScene());
    ASSERT_FALSE(HostileSprites.empty()) << "the crowd has no dangerous visitor";
    const Sprite& target = *HostileSprites.begin()->second;
    UpdateFinders();
    ASSERT_TRUE(FinderList.count(target.id));
    // The view moved so the visitor stands far off beyond the top right
    // corner.
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    CameraZoom = 1.0;
    CameraX = 1.6 * W - target.position.x;
    CameraY = 1.6 * H - target.position.y;
    scene::Frame f = scene::Render();
    f = scene::Render();  // the finders are placed after the counters of the same frame
    scene::Save(f, "hud_finder_clear_1280x720");
    const Finder& finder = FinderList.at(target.id);
    ASSERT_TRUE(finder.visible);
    const double half = W / 10.0;
    EXPECT_TRUE(finder.x + half <= CounterArea.left + 1e-9 || finder.y + half <= CounterArea.bottom + 1e-9)
        << finder.x << ", " << finder.y;
    // Still at the edge on the visitor's side: the top or the right.
    EXPECT_TRUE(finder.x >= W - half - 1e-9 || finder.y >= H - half - 1e-9) << finder.x << ", " << finder.y;
    ExpectReadableCounters(f, "with a finder in the corner");

    // Beyond the top left corner its circle keeps off the options gear.
    CameraX = -1.6 * W - target.position.x;
    scene::Render();
    f = scene::Render();
    scene::Save(f, "hud_finder_clear_of_gear_1280x720");
    const UiRect gear = CurrentHudLayout().OptionsButton();
    const Finder& left = FinderList.at(target.id);
    ASSERT_TRUE(left.visible);
    EXPECT_TRUE(left.x - half >= gear.right - 1e-9 || left.y + half <= gear.bottom + 1e-9) << left.x << ", " << left.y;
    EXPECT_TRUE(left.x <= -W + half + 1e-9 || left.y >= H - half - 1e-9) << left.x << ", " << left.y;
}
