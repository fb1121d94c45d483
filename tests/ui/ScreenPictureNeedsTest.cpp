// Which of the screens' own pictures each screen holds, and that what a
// game being played draws never is one of them (it would vanish from play).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "UiFixture.h"
#include "app/ScrollingPage.h"
#include "ui/Finders.h"
#include "ui/ItemTooltips.h"
#include "ui/ScreenPictureNeeds.h"
#include "ui/Screens.h"

namespace {

using ScreenPictureNeedsTest = UiTest;

std::set<std::string> Files(const std::vector<ScreenPictureName>& names) {
    std::set<std::string> files;
    for (const ScreenPictureName& name : names) EXPECT_TRUE(files.insert(name.file).second) << name.file << " twice";
    return files;
}

// Every picture the list draws that is a screen's own, with its wrap mode.
std::set<std::pair<std::string, bool>> ScreenFilesOf(const UiDrawList& list) {
    std::set<std::pair<std::string, bool>> files;
    for (const UiItem& item : list.items)
        if (!item.file.empty() && IsScreenPicture(item.file)) files.insert({item.file, item.repeat});
    return files;
}

}  // namespace

TEST_F(ScreenPictureNeedsTest, EachScreenHoldsWhatItAndTheNextMayShow) {
    struct Case {
        const char* what;
        int mode, panel;
        bool lost;
        int beforeHelp;
        bool menu, credits, help, gameOver;
    };
    const Case cases[] = {
        {"a game played", ModeGhost, PanelRoot, false, ModeHelp, false, false, false, false},
        {"building", ModeTile, PanelRoot, false, ModeHelp, false, false, false, false},
        {"a retired game", ModeRetired, PanelRoot, false, ModeHelp, false, false, false, false},
        {"the options over a game", ModeGhost, PanelOptions, false, ModeHelp, true, false, false, false},
        {"a lost game", ModeGhost, PanelRoot, true, ModeHelp, true, false, false, true},
        {"the menu", ModeMainMenu, PanelRoot, false, ModeHelp, true, true, false, false},
        {"the menu's slots", ModeMainMenu, PanelSlots, false, ModeHelp, true, true, false, false},
        {"the intro", ModeIntroVideo, PanelRoot, false, ModeHelp, true, true, false, false},
        {"the credits", ModeCredits, PanelRoot, false, ModeHelp, true, true, false, false},
        {"help from a game", ModeHelp, PanelRoot, false, ModeGhost, false, false, true, false},
        {"help from the menu", ModeHelp, PanelRoot, false, ModeMainMenu, true, true, true, false},
        {"help from the options", ModeHelp, PanelOptions, false, ModeGhost, true, false, true, false},
        {"help left for itself", ModeHelp, PanelRoot, false, ModeHelp, true, false, true, false},
    };
    for (const Case& c : cases) {
        const std::set<std::string> files = Files(ScreenPicturesNeeded(c.mode, c.panel, c.lost, c.beforeHelp));
        EXPECT_EQ(files.count("GHOSTLoadScreen.png") == 1, c.menu) << c.what;
        EXPECT_EQ(files.count("FreePlay.png") == 1, c.menu) << c.what;
        EXPECT_EQ(files.count(CreditsPageFile) == 1, c.credits) << c.what;
        EXPECT_EQ(files.count(HelpPageFile) == 1, c.help) << c.what;
        EXPECT_EQ(files.count(GameOverPictureName.file) == 1, c.gameOver) << c.what;
        if (!c.menu && !c.credits && !c.help && !c.gameOver) EXPECT_TRUE(files.empty()) << c.what;
        for (const std::string& file : files) EXPECT_TRUE(IsScreenPicture(file)) << file;
    }
}

TEST_F(ScreenPictureNeedsTest, NothingAGameDrawsIsAScreensOwn) {
    ScreenMode = ModeGhost;
    UiDrawList list;
    BuildHud(list);
    BuildHudTooltip(list);
    BuildFinders(list);
    MenuPanel = PanelOptions;
    BuildOptionsOverlay(list);
    for (int mode : {int(ModeTile), int(ModeSprite), int(ModeProp), int(ModeScareTrap), int(ModeDoor)}) {
        ScreenMode = mode;
        BuildHud(list);
    }
    ASSERT_GT(list.items.size(), 20u);
    for (const UiItem& item : list.items)
        if (!item.file.empty()) EXPECT_FALSE(IsScreenPicture(item.file)) << item.file;
    // The pictures the game shares with the menu stay the interface's.
    for (const char* shared : {"ArrowL.png", "DeleteButton.png", "OptionButton.png", "overlayForText.png"})
        EXPECT_FALSE(IsScreenPicture(shared)) << shared;
}

TEST_F(ScreenPictureNeedsTest, TheMenuHoldsEveryScreenPictureItDrawsAsItDrawsIt) {
    // Held under another wrap mode, a picture would be read again on the
    // menu's first pass and let go on every other.
    ScreenMode = ModeMainMenu;
    std::set<std::pair<std::string, bool>> drawn;
    UiDrawList list;
    BuildLoadingScreen(list);
    for (int panel : {int(PanelRoot), int(PanelSlots), int(PanelMods), int(PanelOptions)}) {
        MenuPanel = panel;
        BuildMenu(list);
        if (panel == PanelOptions) BuildOptionsOverlay(list);
    }
    drawn = ScreenFilesOf(list);
    std::set<std::pair<std::string, bool>> held;
    for (const ScreenPictureName& name : ScreenPicturesNeeded(ModeMainMenu, PanelRoot, false, ModeHelp))
        held.insert({name.file, name.repeat});
    EXPECT_GE(drawn.size(), 15u);
    for (const auto& file : drawn) EXPECT_EQ(held.count(file), 1u) << file.first << " repeat " << file.second;
    // The lost game's picture, as its quad asks for it.
    GameLost = true;
    UiDrawList over;
    ASSERT_TRUE(BuildGameOverPicture(over, 0));
    ASSERT_EQ(over.items.size(), 1u);
    EXPECT_EQ(over.items[0].file, GameOverPictureName.file);
    EXPECT_EQ(over.items[0].repeat, GameOverPictureName.repeat);
}

TEST_F(ScreenPictureNeedsTest, TheLostGamesPictureRisesOnceItIsIn) {
    // Each pass: the screen's tick and whether the picture is in, and the
    // ticks it has risen for.
    struct Pass {
        bool lost;
        int tick;
        bool in;
        int risen;
    };
    const Pass passes[] = {
        {false, 50, true, 0},                                               // a game played
        {true, 0, false, 0},                                                // lost: the picture is being decoded
        {true, 1, false, 0},  {true, 3, false, 0},  {true, 4, true, 0},     // in: it rises from here
        {true, 5, true, 1},   {true, 54, true, 50}, {true, 60, false, 56},  // once risen it goes on whatever the
                                                                            // picture does
        {false, 61, true, 0},                                               // back in the menu
        {true, 0, true, 0},                                                 // the next loss with the picture in at once
        {true, 30, true, 30}, {false, 31, true, 0}, {true, 0, false, 0},   {true, 10, true, 0},
        {true, 20, true, 10}, {true, 2, true, 0},  // a loss the wait never saw end starts afresh
        {true, 3, true, 1},
    };
    for (const Pass& p : passes) {
        GameLost = p.lost;
        ScreenTicks = p.tick;
        EXPECT_EQ(GameOverRiseTicks(p.in), p.risen) << "tick " << p.tick;
    }
    GameLost = false;
    GameOverRiseTicks(true);
}
