#include <gtest/gtest.h>

#include "UiFixture.h"
#include "render/Matrices.h"
#include "sprites/Registries.h"
#include "sprites/TraitBehaviour.h"
#include "ui/Finders.h"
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
    for (const auto& [tick, centre] : {std::pair{0, -112.5}, {50, -14.0625}, {100, 0.0}, {300, 0.0}}) {
        ScreenTicks = tick;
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
        EXPECT_NEAR(r.Height(), c.pictureWidth * 592.0 / 523.0, 1e-3) << c.width;
        EXPECT_NEAR(r.CentreX(), -ViewHalfWidth / 2.0, 1e-4);
        const UiRect background = list.Bounds(*list.Find("BackgroundPattern.png"));
        EXPECT_NEAR(background.right, ViewHalfWidth, 1e-4);
        EXPECT_NEAR(background.top, ViewHalfHeight, 1e-4);
        // The background repeats once every 16 units.
        const UiItem& pattern = *list.Find("BackgroundPattern.png");
        EXPECT_TRUE(pattern.repeat);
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

    auto place = [&](double x) {
        p->position = {x, 300.0};
        p->screenRect[0] = x - 5;
        p->screenRect[1] = 300.0;
        p->screenRect[2] = x + 5;
        p->screenRect[3] = 320.0;
        PlaceFinders();
        return FinderList[p->id];
    };
    CameraX = -500.0;
    CameraY = -300.0;
    EXPECT_FALSE(place(500.0).visible);
    Finder f = place(1000.0);
    EXPECT_TRUE(f.visible);
    EXPECT_NEAR(f.x, 90.0, 1e-9) << "held inside the screen's edge";
    EXPECT_NEAR(f.y, 0.0, 1e-9);
    EXPECT_NEAR(f.angle, 0.0, 1e-9) << "points right, at the visitor";
    EXPECT_FALSE(place(560.0).visible) << "back in view";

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
    for (const auto& [index, type] : Catalogue.SpriteTypes)
        if (gildaType < 0 && type && type->Trait == TraitKind::Gilda) gildaType = index;
    ASSERT_GE(gildaType, 0);
    Sprite* gilda = EnterSprite(CreateSprite(gildaType, 600.0, 300.0, true));
    ASSERT_NE(gilda, nullptr);
    Announce(*gilda);
    EXPECT_EQ(FinderList.count(gilda->id), 0u);

    const int id = p->id;
    RemoveSprite(p);
    EXPECT_EQ(FinderList.count(id), 0u);
}
