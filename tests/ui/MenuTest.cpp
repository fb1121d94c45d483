/*
 * Works the main menu by mouse and checks its panels, the quit question, the three save slots and
 * the mods page. Positions come from CurrentMenuLayout; slot and mod squares also depend on
 * ScreenTicks, which restarts when a panel opens, so the tests raise it before clicking them.
 * Results are read from shared globals such as MenuPanel, SelectedSlot and ActiveMods, from the
 * items BuildMenu draws, and from files in the fixture's directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "app/Commands.h"
#include "mods/Mods.h"
#include "save/SaveGame.h"
#include "save/SaveRecord.h"
#include "ui/Interface.h"

namespace {

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        // The base setup runs first, so the mode set below holds whatever the base leaves behind.
        UiTest::SetUp();
        ScreenMode = ModeMainMenu;
    }
    void TearDown() override {
        // The mod lists are globals and outlive the test object, so they are dropped here before
        // the base fixture cleans up.
        ForgetMods();
        UiTest::TearDown();
    }
    static bool Release(const UiRect& r) { return InterfaceClick(MouseRelease, MouseLeft, r.CentreX(), r.CentreY()); }
    static MenuLayout Layout() { return CurrentMenuLayout(); }

    void WriteMod(const std::string& folder, const std::string& name) {
        // An output stream creates no folders, so the path has to exist first. The name goes into
        // the JSON unescaped and must hold no quotes or backslashes.
        std::filesystem::create_directories(dir / "Mods" / folder);
        std::ofstream(dir / "Mods" / folder / "ModData.json")
            << R"({"Info": {"Name": ")" << name << R"(", "Description": "About )" << name << R"("}})";
    }
};

int Started = 0;
void CountStart() { ++Started; }

}  // namespace

TEST_F(MenuTest, PanelsRiseIntoPlace) {
    // Offsets are negative while an element is below its place and climb to 0. Element 2 is a hair
    // short at tick 114 and exactly in place from 115 on.
    EXPECT_NEAR(SlideOffset(0, 1), -145.5, 0.05);
    EXPECT_NEAR(SlideOffset(2, 114), -0.0, 1e-2);
    EXPECT_LT(SlideOffset(2, 114), 0.0);
    EXPECT_DOUBLE_EQ(SlideOffset(2, 115), 0.0);
    EXPECT_DOUBLE_EQ(SlideOffset(2, 400), 0.0);
    EXPECT_LT(SlideOffset(2, 1), SlideOffset(0, 1)) << "later elements start lower";

    const MenuLayout l = Layout();
    // The squares rest with their centre at 0, so at tick 1 the centre equals the slide offset
    // itself.
    EXPECT_NEAR(l.SlotSquare(0, 1).CentreY(), -145.545, 1e-3);
    EXPECT_NEAR(l.SlotSquare(2, 115).CentreY(), 0.0, 1e-12);
    EXPECT_NEAR(l.SlotSquare(1, 115).Width(), 100.0 / 2.25, 1e-9);
}

TEST_F(MenuTest, RootButtonsOpenPanelsAndQuit) {
    const MenuLayout l = Layout();
    ScreenTicks = 300;
    EXPECT_TRUE(Release(l.RootButton(0)));
    EXPECT_EQ(MenuPanel, PanelSlots);
    // The 300 set above makes the restart visible: a newly opened panel begins its slide at tick
    // 1.
    EXPECT_EQ(ScreenTicks, 1);
    EXPECT_TRUE(Release(l.BackButton()));
    EXPECT_EQ(MenuPanel, PanelRoot);

    EXPECT_TRUE(Release(l.RootButton(2)));
    EXPECT_EQ(MenuPanel, PanelMods);
    EXPECT_TRUE(Release(l.BackButton()));

    EXPECT_TRUE(Release(l.BackButton()));
    EXPECT_EQ(MenuPanel, PanelOptions) << "on the root panel the corner button is Options";

    MenuPanel = PanelRoot;
    EXPECT_TRUE(Release(l.RootButton(3)));
    EXPECT_EQ(ScreenMode, ModeCredits);

    // The credits replaced the main menu, so the mode is put back by hand before the next root
    // button is tried.
    ScreenMode = ModeMainMenu;
    EXPECT_FALSE(QuitRequested);
    EXPECT_TRUE(Release(l.RootButton(1)));
    EXPECT_FALSE(QuitRequested) << "quitting asks first";
    EXPECT_TRUE(Release(l.RootButton(1)));
    EXPECT_TRUE(QuitRequested);

    // Only left releases act.
    QuitRequested = false;
    MenuPanel = PanelRoot;
    // Each of these two clicks is wrong in one respect only: the first has the wrong button, the
    // second is a press instead of a release.
    InterfaceClick(MouseRelease, MouseRight, l.RootButton(0).CentreX(), l.RootButton(0).CentreY());
    InterfaceClick(MousePress, MouseLeft, l.RootButton(1).CentreX(), l.RootButton(1).CentreY());
    EXPECT_EQ(MenuPanel, PanelRoot);
    EXPECT_FALSE(QuitRequested);
}

TEST_F(MenuTest, PlayStartsOrLoadsTheChosenSlot) {
    StartTutorialHook = CountStart;
    Started = 0;
    const MenuLayout l = Layout();
    Release(l.RootButton(0));
    ScreenTicks = 200;

    // Nothing chosen: Play does nothing.
    EXPECT_TRUE(Release(l.PlayButton()));
    EXPECT_EQ(ScreenMode, ModeMainMenu);

    EXPECT_TRUE(Release(l.SlotSquare(0, ScreenTicks)));
    EXPECT_EQ(SelectedSlot, 0);
    // Values a new game would not have, so the checks below can tell that starting one resets
    // both.
    Energy = 5.0;
    InGameTicks = 77;
    EXPECT_TRUE(Release(l.PlayButton()));
    EXPECT_EQ(ScreenMode, ModeGhost);
    EXPECT_EQ(MenuPanel, PanelRoot);
    EXPECT_EQ(Started, 1) << "an empty slot begins with the lesson";
    EXPECT_EQ(InGameTicks, 0);
    EXPECT_DOUBLE_EQ(Energy, Catalogue.Constants.StartingEnergy);
    EXPECT_EQ(SelectedSlot, 0) << "the game remembers its slot";

    // A saved slot is loaded instead.
    Energy = 4321.0;
    ASSERT_TRUE(SaveGame("SaveGameB.map"));
    // Overwritten after saving, so 4321 can come back only from the file.
    Energy = 1.0;
    ScreenMode = ModeMainMenu;
    Release(l.RootButton(0));
    ScreenTicks = 200;
    // Opening the panel read the slots again and found the new file. Slot 0 had a game started in
    // it but never saved, so it still counts as empty.
    ASSERT_NE(SlotSaves[1], nullptr);
    EXPECT_EQ(SlotSaves[0], nullptr);
    Release(l.SlotSquare(1, ScreenTicks));
    Release(l.PlayButton());
    EXPECT_EQ(ScreenMode, ModeGhost);
    EXPECT_DOUBLE_EQ(Energy, 4321.0);
    // Still the one start from the empty slot: loading a game does not begin the lesson.
    EXPECT_EQ(Started, 1);
}

TEST_F(MenuTest, DeleteEmptiesASlot) {
    ASSERT_TRUE(SaveGame("SaveGameC.map"));
    const MenuLayout l = Layout();
    Release(l.RootButton(0));
    ScreenTicks = 200;
    ASSERT_NE(SlotSaves[2], nullptr);

    // There is no file in slot 0 to lose, so a single release of Delete settles it.
    Release(l.SlotSquare(0, ScreenTicks));
    Release(l.DeleteButton());
    EXPECT_EQ(SelectedSlot, -1) << "an empty slot only loses the selection";
    EXPECT_TRUE(SaveFileThere("SaveGameC.map"));

    Release(l.SlotSquare(2, ScreenTicks));
    Release(l.DeleteButton());
    Release(l.DeleteButton());  // the answer to "Delete the game in slot C?"
    EXPECT_EQ(SelectedSlot, -1);
    EXPECT_EQ(SlotSaves[2], nullptr);
    EXPECT_FALSE(SaveFileThere("SaveGameC.map"));
}

TEST_F(MenuTest, ABrokenSlotFileSaysSoOnTheSlot) {
    std::ofstream(dir / "SaveFiles" / "SaveGameA.map") << "Wraithly0.06 but nothing more";
    ReadSlots();
    EXPECT_EQ(SlotSaves[0], nullptr);
    UiDrawList list;
    // BuildMenu draws the panel named here, so no click is needed to reach the slots.
    MenuPanel = PanelSlots;
    BuildMenu(list);
    int newGame = 0;
    const TextMesh* reason = nullptr;
    for (const UiItem& item : list.items) {
        newGame += item.file == "NewGame.png";
        if (item.text && item.text->text.find("The saved game is damaged") != std::string::npos) reason = item.text;
    }
    // The damaged slot shows the new game picture just as the two empty ones do, hence 3 and not
    // 2.
    EXPECT_EQ(newGame, 3);
    ASSERT_NE(reason, nullptr) << "the slot itself tells why it cannot be played";
    // The text's top left corner has to fall inside square 0, which ties the reason to the right
    // slot.
    EXPECT_TRUE(Layout().SlotSquare(0, ScreenTicks).Contains(reason->bounds.left, reason->bounds.top));
    EXPECT_EQ(CurrentMessage(), nullptr) << "no message waits to pop up in the next game";

    // A slot with no file at all is simply empty: nothing to say.
    ForgetSlot(0);
    std::filesystem::remove(dir / "SaveFiles" / "SaveGameA.map");
    // With the entry forgotten and the file gone, the earlier reason must not survive this read.
    ReadSlots();
    EXPECT_TRUE(SlotProblems[0].empty());
}

// The root buttons are drawn first in every panel, under what the panel
// lays over them.
TEST_F(MenuTest, RootButtonsStandBehindEveryPanel) {
    for (int panel : {PanelRoot, PanelSlots, PanelMods, PanelOptions}) {
        MenuPanel = panel;
        UiDrawList list;
        BuildMenu(list);
        std::vector<std::string> firstFour;
        // The size check keeps a panel with fewer than four items from being read past its end;
        // the short list then fails the comparison.
        for (size_t i = 0; i < list.items.size() && i < 4; ++i) firstFour.push_back(list.items[i].file);
        EXPECT_EQ(firstFour, (std::vector<std::string>{"FreePlay.png", "Scenerio.png", "Mods.png", "Credits.png"}))
            << "panel " << panel;
    }
}

TEST_F(MenuTest, ModsPageTogglesAndActivates) {
    // Seven mods fill one page of five and a second of two. Squares 1 to 5 hold the mods, while 0
    // and 6 are the arrows, so square 2 stands for entry 1. The folders must exist before the
    // click that opens the page and fills ModList.
    for (int i = 0; i < 7; ++i) WriteMod("Mod" + std::to_string(i), "Mod " + std::to_string(i));
    const MenuLayout l = Layout();
    Release(l.RootButton(2));
    ScreenTicks = 200;
    ASSERT_EQ(ModList.size(), 7u);

    EXPECT_TRUE(Release(l.ModSquare(0, ScreenTicks)));
    EXPECT_EQ(ModPage, 0) << "no page before the first";
    Release(l.ModSquare(2, ScreenTicks));
    EXPECT_EQ(ActiveMods.size(), 1u);
    EXPECT_TRUE(ModPageEntries(0)[1]->active);

    // Pointing at a mod shows what it is about.
    InterfaceClick(MouseMotion, MouseLeft, l.ModSquare(1, ScreenTicks).CentreX(), l.ModSquare(1, ScreenTicks).CentreY());
    EXPECT_TRUE(ModDescriptionShown);
    EXPECT_EQ(ModDescriptionBox.text, "About Mod 0");

    Release(l.ModSquare(6, ScreenTicks));
    EXPECT_EQ(ModPage, 1);
    EXPECT_EQ(ModPageEntries(1).size(), 2u);
    Release(l.ModSquare(6, ScreenTicks));
    // Page 2 lies past the last mod: the page number has a lower limit but is not held at the last
    // filled page.
    EXPECT_EQ(ModPage, 2) << "the right arrow always advances";
    Release(l.ModSquare(1, ScreenTicks));
    EXPECT_EQ(ActiveMods.size(), 1u) << "an empty page has nothing to toggle";
    Release(l.ModSquare(0, ScreenTicks));
    EXPECT_EQ(ModPage, 1);

    // The active mod is on page 0 while page 1 is showing, so the button reaches beyond the
    // visible page.
    Release(l.DeactivateButton());
    EXPECT_TRUE(ActiveMods.empty());
    EXPECT_EQ(MenuPanel, PanelMods);
}
