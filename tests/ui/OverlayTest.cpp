/*
 * Checks the message box and the hint line by their computed geometry and text, without drawing
 * anything. The layout tests put up a message, have LayOutMessage fill its vertices and compare
 * these with the rectangle in which clicks are taken. The hint tests set the global game figures,
 * call UpdateHintLine and read the text it picks. Catalogue entries changed here last until the
 * fixture reloads the catalogue for the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "UiFixture.h"
#include "app/Commands.h"
#include "sprites/Registries.h"
#include "ui/HintLine.h"
#include "ui/Interface.h"

namespace {

using MessageBoxTest = UiTest;

}  // namespace

TEST_F(MessageBoxTest, TheCloseSquareClearsTopAndBottomBoxes) {
    // 800 x 600: W 100, c 18, d 3.6; the box runs from -78.4 to 78.4.
    struct Case {
        bool bottom;
        double left, bottom_, right, top;
    };
    // The close square is 3.6 on a side and sits in the box's outer right corner: 78.4 - 3.6 =
    // 74.8 across and 71.4 - 3.6 = 67.8 up. The bottom box mirrors this, so its square is in the
    // lower corner.
    const Case cases[] = {{false, 74.8, 67.8, 78.4, 71.4}, {true, 74.8, -71.4, 78.4, -67.8}};
    for (const Case& c : cases) {
        ClearMessages();
        if (c.bottom)
            ShowMessageAtBottom("Mind the walls", 90000);
        else
            ShowMessageAtTop("Mind the walls", 90000);
        OverlayMessage& m = *CurrentMessage();
        // Has to run before the vertices and textMesh are read. 800 pixels cover 200 units, so 18
        // pixels a line come to 18 * 0.25 = 4.5 units.
        LayOutMessage(m);
        const UiRect square = MessageCloseSquare(m);
        EXPECT_NEAR(square.left, c.left, 1e-9) << c.bottom;
        EXPECT_NEAR(square.bottom, c.bottom_, 1e-9) << c.bottom;
        EXPECT_NEAR(square.right, c.right, 1e-9) << c.bottom;
        EXPECT_NEAR(square.top, c.top, 1e-9) << c.bottom;
        // The uploaded close square is the same rectangle.
        EXPECT_FLOAT_EQ(m.vertices[32], float(c.left));
        // A vertex takes four floats, x and y first, and a quad sixteen, so the third quad starts
        // at 32. Its first vertex is the top left corner and its last, at 44, the bottom right
        // one.
        EXPECT_FLOAT_EQ(m.vertices[33], float(c.top));
        EXPECT_FLOAT_EQ(m.vertices[44], float(c.right));
        EXPECT_FLOAT_EQ(m.vertices[45], float(c.bottom_));
        // Text inside the box, left-aligned two squares in.
        EXPECT_FLOAT_EQ(m.textMesh.x, float(-78.4 + 7.2));
        // At least 18 pixels a line in the smallest window.
        EXPECT_FLOAT_EQ(m.textMesh.size, 4.5f);

        // This click misses by 0.1 to the left and must leave the message up. The next lands just
        // inside the lower left corner and must both be reported as taken and remove the message.
        InterfaceClick(MouseRelease, MouseLeft, c.left - 0.1, c.top);
        EXPECT_NE(CurrentMessage(), nullptr) << "just outside";
        EXPECT_TRUE(InterfaceClick(MouseRelease, MouseRight, c.left + 1e-9, c.bottom_ + 1e-9)) << "corner, any button";
        EXPECT_EQ(CurrentMessage(), nullptr);
    }
}

TEST_F(MessageBoxTest, ALongTextWrapsInsideTheBox) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "boo hoo ";
    for (bool atBottom : {true, false}) {
        ClearMessages();
        if (atBottom)
            ShowMessageAtBottom(text, 90000);
        else
            ShowMessageAtTop(text, 90000);
        OverlayMessage& m = *CurrentMessage();
        LayOutMessage(m);
        const UiRect square = MessageCloseSquare(m);
        // Without vertices the loop below would leave right and top at -1e9, and the checks
        // against the square and the box top would pass without testing anything.
        ASSERT_GT(m.textMesh.vertexCount, 0);
        double right = -1e9, bottom = 1e9, top = -1e9;
        for (size_t i = 0; i + 1 < m.textMesh.vertices.size(); i += 4) {
            right = std::max(right, double(m.textMesh.vertices[i]));
            bottom = std::min(bottom, double(m.textMesh.vertices[i + 1]));
            top = std::max(top, double(m.textMesh.vertices[i + 1]));
        }
        EXPECT_LT(right, square.left) << atBottom;
        EXPECT_LE(bottom, m.textMesh.y - 3.0 * m.textMesh.size + 1e-4) << "more than three lines";
        // The box drawn (its corners are the first quad) holds every line,
        // and the close square stays in its corner of it.
        const double boxTop = m.vertices[1], boxBottom = m.vertices[5];
        EXPECT_GT(bottom, boxBottom) << atBottom;
        EXPECT_LT(top, boxTop) << atBottom;
        // The square belongs to the edge nearer the window's border. It is compared with the drawn
        // box, not with a fixed 71.4, so the check holds whatever height the wrapped text needs.
        EXPECT_NEAR(atBottom ? square.bottom : square.top, atBottom ? boxBottom : boxTop, 1e-4) << atBottom;
    }
}

// One point is tried three times. The final hit proves that it lies in the box, so the two misses
// before it come from the hidden flag and the menu mode, not from a wrong position.
TEST_F(MessageBoxTest, AnInvisibleBoxCatchesNoClicks) {
    ShowMessageAtTop("Hello", 20);
    const UiRect square = MessageCloseSquare(*CurrentMessage());
    MessagesVisible = false;
    EXPECT_FALSE(MessageOverlayHit(square.CentreX(), square.CentreY()));
    MessagesVisible = true;
    ScreenMode = ModeMainMenu;
    EXPECT_FALSE(MessageOverlayHit(square.CentreX(), square.CentreY()));
    ScreenMode = ModeGhost;
    EXPECT_TRUE(MessageOverlayHit(square.CentreX(), square.CentreY()));
}

TEST_F(MessageBoxTest, APictureSitsAtTheRightEndOfATopBox) {
    SpriteType* type = FindSpriteType(17);
    ASSERT_NE(type, nullptr);
    // An invented texture number is enough, since the box is only laid out here and not drawn.
    type->Texture = 42;
    MessagePicture picture{nullptr, type};
    // A bottom message is already up when the picture message arrives, so the checks below also
    // prove that the newer one becomes current and takes the top position.
    ShowMessageAtBottom("x", 5);
    ShowMessageWithPicture("The police!", 90000, &picture);
    OverlayMessage& m = *CurrentMessage();
    LayOutMessage(m);
    EXPECT_EQ(m.pictureTexture, 42u);
    // Centred at (R - c/2, middle of the top box), its farthest corner 0.4 c out.
    double farthest = 0.0;
    // Floats 16 to 31 are the second quad, the picture. Its centre is 78.4 - 18 / 2 = 69.4 across
    // and 71.4 - 18 / 2 = 62.4 up. The larger of dx and dy measures only the longer side: 0.4 * 18
    // = 7.2.
    for (int i = 0; i < 4; ++i) {
        const double dx = m.vertices[16 + 4 * i] - (78.4 - 9.0), dy = m.vertices[17 + 4 * i] - 62.4;
        farthest = std::max({farthest, std::fabs(dx), std::fabs(dy)});
    }
    EXPECT_NEAR(farthest, 7.2, 1e-4);
    EXPECT_NEAR(MessageCloseSquare(m).top, 71.4, 1e-9);
}

TEST_F(MessageBoxTest, HintLineWarnsInOrderOfDanger) {
    Catalogue.TranslationMatrix["ENERGY_GETTING_LOW"] = "low";
    Catalogue.TranslationMatrix["BULLDOZER_BE_COMING"] = "dozer";
    Catalogue.TranslationMatrix["COPS_BE_COMING"] = "cops";
    Catalogue.TranslationMatrix["AWARENESS_ALMOST_TO_HIGH"] = "almost";
    Catalogue.TranslationMatrix["NEED_SPEND_MORE_ON_TILES"] = "tiles %d";
    Catalogue.TranslationMatrix["NEED_MORE_TRAPS_A"] = "traps %d";
    Catalogue.TranslationMatrix["NEED_MORE_PROP_VALUE"] = "props %d of %d";
    GameWorld.PropValue = 100.0;
    CurrentHouseValue = 40;
    CurrentTraps = 2;
    // With no next level the target is out of reach, yet the hint still subtracts from it: 999999
    // - 40 gives the 999959 expected for tiles, and 999999 - 2 the 999997 for traps.
    NextHouseValue = NoNextLevel;
    NextTraps = NoNextLevel;
    struct Case {
        double energy, awareness;
        int mode;
        const char* hint;
    };
    // Danger outranks the mode's advice, and low energy outranks awareness: the first row has the
    // awareness that gives "cops" in the third. Awareness 10.9 is printed as 10, so the fraction
    // is dropped.
    const Case cases[] = {
        {150, 150, ModeTile, "low"},
        {1000, 201, ModeTile, "dozer"},
        {1000, 150, ModeTile, "cops"},
        {1000, 81, ModeTile, "almost"},
        {1000, 10, ModeTile, "tiles 999959"},
        {1000, 10, ModeScareTrap, "traps 999997"},
        {1000, 10.9, ModeProp, "props 10 of 100"},
    };
    for (const Case& c : cases) {
        Energy = c.energy;
        Awareness = c.awareness;
        ScreenMode = c.mode;
        UpdateHintLine();
        EXPECT_EQ(HintLine.text, c.hint) << c.energy << " " << c.awareness << " " << c.mode;
    }
    // Ghost mode has no advice of its own: the line keeps its last text and
    // is not shown while nothing is wrong.
    ScreenMode = ModeGhost;
    Awareness = 10;
    UpdateHintLine();
    EXPECT_EQ(HintLine.text, "props 10 of 100");
    EXPECT_FALSE(HintLineShown());
    Energy = 150;
    EXPECT_TRUE(HintLineShown());
    // Energy is still 150, so a lesson hides even an urgent warning.
    TutorialStep = 4;
    EXPECT_FALSE(HintLineShown()) << "never during a lesson";

    // Sits just above the item bar, centred, as wide as the screen.
    EXPECT_FLOAT_EQ(HintLine.y, float(-75.0 + 24.0 + 2.0 + 6.0));
    EXPECT_FLOAT_EQ(HintLine.wrapWidth, 200.0f);
    EXPECT_NEAR((HintLine.bounds.left + HintLine.bounds.right) / 2.0, 0.0, 1e-3);
}

TEST_F(MessageBoxTest, HintLineSaysOnlyWhatIsMissing) {
    Catalogue.TranslationMatrix["NEED_SPEND_MORE_ON_TILES"] = "tiles %d";
    Catalogue.TranslationMatrix["NEED_MORE_TRAPS_A"] = "traps %d";
    GameWorld.PropValue = 100.0;
    Awareness = 0.0;
    NextTraps = 3;
    NextHouseValue = 500;
    struct Case {
        int mode, traps, value;
        const char* hint;
    };
    // The number is the target less what is there: 3 - 1 = 2 traps, 500 - 100 = 400 value. The
    // mode's own shortage comes first, then the other one. Reaching a target exactly counts as
    // met, and with both met the text is emptied, unlike in ghost mode.
    const Case cases[] = {
        {ModeScareTrap, 1, 100, "traps 2"}, {ModeTile, 1, 100, "tiles 400"}, {ModeScareTrap, 3, 100, "tiles 400"},
        {ModeTile, 1, 500, "traps 2"},      {ModeScareTrap, 4, 600, ""},     {ModeTile, 3, 500, ""},
    };
    for (const Case& c : cases) {
        ScreenMode = c.mode;
        CurrentTraps = c.traps;
        CurrentHouseValue = c.value;
        UpdateHintLine();
        EXPECT_EQ(HintLine.text, c.hint) << c.mode << " " << c.traps << " " << c.value;
    }
    // One trap short has a sentence of its own where the catalogue has it
    // (a mod's older catalogue may not).
    ScreenMode = ModeScareTrap;
    CurrentTraps = 2;
    // The key is taken out first because the loaded catalogue may have it; the general sentence
    // then has to serve for a single trap too. No row above is exactly one trap short, so none
    // depends on this key.
    Catalogue.TranslationMatrix.erase("NEED_ONE_MORE_TRAP");
    UpdateHintLine();
    EXPECT_EQ(HintLine.text, "traps 1");
    Catalogue.TranslationMatrix["NEED_ONE_MORE_TRAP"] = "one trap";
    UpdateHintLine();
    EXPECT_EQ(HintLine.text, "one trap");
}

// The pattern expands to at least 501 characters with the number last, so the cut falls among the
// x's and the number is lost.
TEST_F(MessageBoxTest, AFormattedHintIsCutAt399Characters) {
    Catalogue.TranslationMatrix["NEED_MORE_TRAPS_A"] = std::string(500, 'x') + "%d";
    NextTraps = 5;  // a trap still missing, so the trap hint is chosen
    ScreenMode = ModeScareTrap;
    UpdateHintLine();
    EXPECT_EQ(HintLine.text.size(), 399u);
}
