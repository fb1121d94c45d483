/*
 * Checks where the full-screen pictures and the finders, circles pointing at visitors out of view,
 * end up for several window shapes and target positions. The picture tests set globals, build a
 * UiDrawList and measure its items. The finder tests depend on an order of calls: UpdateFinders
 * gives a registered hostile sprite its entry in FinderList, PlaceFinders sets the entry's
 * position and visibility from the camera and the sprite's rectangle, and BuildFinders turns
 * entries into draw items.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiFixture.h"
#include "render/Matrices.h"
#include "sprites/Registries.h"
#include "sprites/TraitBehaviour.h"
#include "ui/Finders.h"
#include "ui/Hud.h"
#include "ui/HudCounters.h"
#include "ui/HudLayout.h"
#include "ui/MessageOverlay.h"
#include "ui/Messages.h"
#include "ui/Screens.h"

namespace {

using ScreensTest = UiTest;

}  // namespace

TEST_F(ScreensTest, GameOverPictureRisesIntoTheMiddle) {
    Window(1600, 900);  // W 100, H 56.25
    UiDrawList list;
    EXPECT_FALSE(BuildGameOverPicture(list));
    EXPECT_TRUE(list.items.empty());

    GameLost = true;
    // The picture is 2 * 56.25 = 112.5 wide and starts that far below the middle. The rise slows
    // towards its end: at tick 50 an eighth of the way is left, 112.5 / 8 = 14.0625. From tick 100
    // on it rests at 0.
    for (const auto& [tick, centre] : {std::pair{0, -112.5}, {50, -14.0625}, {100, 0.0}, {300, 0.0}}) {
        ScreenTicks = tick;
        // items[0] has to be this tick's picture, so the previous one is emptied out first.
        list.Clear();
        ASSERT_TRUE(BuildGameOverPicture(list));
        const UiRect r = list.Bounds(list.items[0]);
        EXPECT_NEAR(r.Width(), 112.5, 1e-4) << tick;
        EXPECT_NEAR(r.CentreY(), centre, 1e-4) << tick;
    }
}

TEST_F(ScreensTest, LoadingScreenFollowsTheWindow) {
    struct Case {
        int width, height;
        double pictureWidth;
    };
    for (const Case& c : {Case{1600, 900, 70.0}, Case{600, 800, 52.5}, Case{800, 200, 40.0}}) {
        Window(c.width, c.height);
        UiDrawList list;
        BuildLoadingScreen(list);
        const UiItem* picture = list.Find("GHOSTLoadScreen.png");
        ASSERT_NE(picture, nullptr);
        const UiRect r = list.Bounds(*picture);
        EXPECT_NEAR(r.Width(), c.pictureWidth, 1e-4) << c.width;
        // The proportions stay 523 to 592 at any size; a width of 70 gives a height of about 79.2.
        EXPECT_NEAR(r.Height(), c.pictureWidth * 592.0 / 523.0, 1e-3) << c.width;
        EXPECT_NEAR(r.CentreX(), -ViewHalfWidth / 2.0, 1e-4);
        const UiRect background = list.Bounds(*list.Find("BackgroundPattern.png"));
        EXPECT_NEAR(background.right, ViewHalfWidth, 1e-4);
        EXPECT_NEAR(background.top, ViewHalfHeight, 1e-4);
        // The background repeats once every 16 units.
        const UiItem& pattern = *list.Find("BackgroundPattern.png");
        EXPECT_TRUE(pattern.repeat);
        // With four floats a vertex, offsets 2 and 10 are the horizontal texture coordinates of
        // the quad's first and third vertices, on opposite sides. At a half width of 100 they
        // differ by 200 / 16 = 12.5 repeats.
        EXPECT_NEAR(list.vertices[size_t(pattern.first) * 4 + 10] - list.vertices[size_t(pattern.first) * 4 + 2],
                    2.0 * ViewHalfWidth / 16.0, 1e-4);
    }
}

TEST_F(ScreensTest, AFinderShowsOnlyWhileItsTargetIsOutOfView) {
    const SpriteType* police = FindSpriteType(17);
    ASSERT_NE(police, nullptr);
    Sprite* p = EnterSprite(CreateSprite(17, 500.0, 300.0, true));
    ASSERT_NE(p, nullptr);
    HostileSprites[p->id] = p;
    UpdateFinders();
    ASSERT_EQ(FinderList.count(p->id), 1u);

    // Moves the visitor by hand, position and rectangle together, since no game step runs here to
    // keep them in line. The finder is returned as a copy, so a later call does not change an
    // earlier result.
    auto place = [&](double x) {
        p->position = {x, 300.0};
        p->screenRect[0] = x - 5;
        p->screenRect[1] = 300.0;
        p->screenRect[2] = x + 5;
        p->screenRect[3] = 320.0;
        PlaceFinders();
        return FinderList[p->id];
    };
    // The camera holds the negated world point, so (500, 300) is now mid-screen and the view spans
    // x 400 to 600. 560 is therefore in view and 1000 is not.
    CameraX = -500.0;
    CameraY = -300.0;
    EXPECT_FALSE(place(500.0).visible);
    // The circle's half size is a tenth of the half width, here 10, so against buttons starting at
    // 91 its centre stops at 91 - 10 = 81.
    Finder f = place(1000.0);
    EXPECT_TRUE(f.visible);
    // Held inside the screen's edge, left of the mode buttons (x 91 to
    // 100, up to y 0), which would hide half of it.
    EXPECT_NEAR(f.x, 81.0, 1e-9);
    EXPECT_NEAR(f.y, 0.0, 1e-9);
    EXPECT_NEAR(f.angle, 0.0, 1e-9) << "points right, at the visitor";
    EXPECT_FALSE(place(560.0).visible) << "back in view";

    // The last placement hid the finder, so the visitor goes out of view again before anything is
    // built.
    place(1000.0);
    UiDrawList list;
    BuildFinders(list);
    ASSERT_NE(list.Find("CircleToFindThings.png"), nullptr);
    EXPECT_EQ(list.Find("CircleToFindThings.png")->shade, UiShade::Normal);
    Announce(*p);
    list.Clear();
    BuildFinders(list);
    EXPECT_EQ(list.Find("CircleToFindThings.png")->shade, UiShade::Select) << "announced visitors glow";

    // A friendly visitor announced in the house (Gilda) has no finder and
    // is given none.
    int gildaType = -1;
    // Keeps the first type with this trait and skips null entries. If there is none, the -1 fails
    // the assertion below.
    for (const auto& [index, type] : Catalogue.SpriteTypes)
        if (gildaType < 0 && type && type->Trait == TraitKind::Gilda) gildaType = index;
    ASSERT_GE(gildaType, 0);
    Sprite* gilda = EnterSprite(CreateSprite(gildaType, 600.0, 300.0, true));
    ASSERT_NE(gilda, nullptr);
    Announce(*gilda);
    // count() only looks; FinderList[gilda->id] would itself add the entry that must not exist.
    EXPECT_EQ(FinderList.count(gilda->id), 0u);

    // Copied beforehand because p must not be read once the sprite is removed. Its finder has to
    // go with it.
    const int id = p->id;
    RemoveSprite(p);
    EXPECT_EQ(FinderList.count(id), 0u);
}

// Whichever way the visitor is, its circle stays clear of what the display
// draws over it or beside it: the counters, the options gear, the mode
// buttons, the item bar and a message box at the top or the bottom.
TEST_F(ScreensTest, AFinderKeepsClearOfEveryPartOfTheDisplay) {
    Sprite* p = EnterSprite(CreateSprite(17, 500.0, 300.0, true));
    ASSERT_NE(p, nullptr);
    HostileSprites[p->id] = p;
    UpdateFinders();
    ASSERT_EQ(FinderList.count(p->id), 1u);
    CameraX = -500.0;
    CameraY = -300.0;
    // The second number picks the message: 0 none, 1 at the top, 2 at the bottom.
    for (const auto& [size, message] : {std::pair{std::pair{800, 600}, 0},
                                        {{1280, 720}, 0},
                                        {{1920, 1080}, 0},
                                        {{1280, 720}, 1},
                                        {{1280, 720}, 2},
                                        {{800, 600}, 1}}) {
        Window(size.first, size.second);
        ClearMessages();
        if (message == 1) ShowMessageAtTop("New floors have to touch the house.", 90000);
        if (message == 2) ShowMessageAtBottom("A zombie is scaring away your visitors!", 90000);
        UiRect box;
        // The box has to be laid out for this window size before its rectangle is asked for. With
        // no message, box stays unused.
        if (message != 0) LayOutMessage(*CurrentMessage());
        ASSERT_EQ(ShownMessageBox(box), message != 0);
        UiDrawList hud;
        // Needed before PlaceFinders as well: CounterArea is filled here, and the finders have to
        // avoid it.
        BuildHud(hud);  // lays the counters out
        const HudLayout l = CurrentHudLayout();
        const double half = ViewHalfWidth / 10.0;
        const UiRect modes{l.W - l.B, l.yBase, l.W, l.ModeButton(4).top};
        // Two rectangles are apart if a gap separates them on at least one axis. Touching counts
        // as clear, with 1e-9 for rounding: at 800 x 600 a circle centred at 81 ends exactly where
        // the buttons begin, at 91.
        auto clear = [&](const Finder& f, const UiRect& r) {
            return f.x + half <= r.left + 1e-9 || f.x - half >= r.right - 1e-9 || f.y + half <= r.bottom + 1e-9 ||
                   f.y - half >= r.top - 1e-9;
        };
        // 48 steps of 7.5 degrees go once round the screen's centre. At a distance of 3000 the
        // visitor is far outside the view in every direction, so the finder must be visible each
        // time.
        for (int step = 0; step < 48; ++step) {
            const double a = step * 2.0 * 3.14159265358979 / 48.0;
            const double x = 500.0 + 3000.0 * std::cos(a), y = 300.0 + 3000.0 * std::sin(a);
            p->position = {x, y};
            p->screenRect[0] = x - 5;
            p->screenRect[1] = y;
            p->screenRect[2] = x + 5;
            p->screenRect[3] = y + 20;
            PlaceFinders();
            const Finder& f = FinderList[p->id];
            ASSERT_TRUE(f.visible);
            const std::string where = std::to_string(size.first) + " with message " + std::to_string(message) +
                                      " at step " + std::to_string(step);
            EXPECT_TRUE(clear(f, CounterArea)) << where;
            EXPECT_TRUE(clear(f, l.OptionsButton())) << where;
            EXPECT_TRUE(clear(f, modes)) << where;
            // Only the height matters for the item bar: the circle's lower edge may touch the
            // bar's top but not go below it.
            EXPECT_GE(f.y - half, l.barTop - 1e-9) << where;
            if (message != 0) EXPECT_TRUE(clear(f, box)) << where;
        }
    }
}
