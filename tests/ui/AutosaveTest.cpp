/*
 * Checks that a running game is saved on a timer, that a failed write keeps the previous save
 * readable, and that playing the autosave from the menu returns the player to the slot the game
 * came from. The tests set globals such as ScreenMode, Energy and SelectedSlot directly, call the
 * save functions or click through InterfaceClick, then judge the outcome by the save file and the
 * globals. ScreenMode must leave the main menu first, since WriteAutosave refuses to write from
 * there.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "UiFixture.h"
#include "app/Commands.h"
#include "save/Autosave.h"
#include "save/SaveGame.h"
#include "ui/Interface.h"

namespace fs = std::filesystem;

namespace {

class AutosaveTest : public UiTest {
protected:
    static bool Release(const UiRect& r) { return InterfaceClick(MouseRelease, MouseLeft, r.CentreX(), r.CentreY()); }
    fs::path File() const { return dir / "SaveFiles" / AutosaveName; }
};

}  // namespace

TEST_F(AutosaveTest, WrittenEveryFiveMinutesOfPlay) {
    ScreenMode = ModeGhost;
    MarkGameKept();
    // Starting at 1, the loop makes one call fewer than AutosaveIntervalTicks, so the single call
    // after it is the one that falls due.
    for (int t = 1; t < AutosaveIntervalTicks; ++t) AutosaveTick(2);
    EXPECT_FALSE(fs::exists(File())) << "not before five minutes";
    AutosaveTick(2);
    ASSERT_TRUE(fs::exists(File()));
    EXPECT_EQ(AutosaveSlot(), 2);
    EXPECT_EQ(TicksSinceAutosave, 0);
    SaveRecord record;
    ASSERT_TRUE(ReadSave(record, AutosaveName)) << record.Problem;

    // Nothing is written from the menu or for a lost game.
    fs::remove(File());
    for (const bool lost : {false, true}) {
        // The first pass tries the menu with the game not lost, the second a lost game in a
        // playing mode, so each refusal has a single cause.
        ScreenMode = lost ? ModeGhost : ModeMainMenu;
        GameLost = lost;
        EXPECT_FALSE(WriteAutosave(0));
        EXPECT_FALSE(fs::exists(File()));
    }
    GameLost = false;
}

TEST_F(AutosaveTest, AFailedWriteLeavesTheOldAutosaveWhole) {
    ScreenMode = ModeGhost;
    Energy = 1111.0;
    ASSERT_TRUE(WriteAutosave(0));
    SaveRecord before;
    ASSERT_TRUE(ReadSave(before, AutosaveName));

    // The temporary file cannot be made: the write fails and the old
    // autosave is untouched.
    fs::create_directories(dir / "SaveFiles" / (std::string(AutosaveName) + ".tmp"));
    Energy = 2222.0;
    EXPECT_FALSE(WriteAutosave(0));
    SaveRecord after;
    ASSERT_TRUE(ReadSave(after, AutosaveName));
    EXPECT_EQ(after.Energy, 1111u);
    EXPECT_EQ(after.Buffer, before.Buffer);
}

TEST_F(AutosaveTest, TheAutosaveSlotPlaysIntoTheSlotItCameFrom) {
    ScreenMode = ModeGhost;
    Energy = 4321.0;
    SelectedSlot = 1;
    AutosaveOnLeaving();
    // Spoils the value in memory, so the 4321 seen after Play can only come from the file.
    Energy = 5.0;

    ScreenMode = ModeMainMenu;
    SelectedSlot = -1;
    Release(CurrentMenuLayout().RootButton(0));
    ScreenTicks = 300;
    ASSERT_NE(AutosaveSave, nullptr) << "a fourth slot";
    EXPECT_EQ(AutosaveOrigin, 1);
    UiDrawList list;
    BuildMenu(list);
    bool named = false;
    // Searching backwards from position 0 matches only at the start of the text, so whatever
    // follows the slot's letter may vary.
    for (const UiItem& item : list.items) named |= item.text && item.text->text.rfind("Autosave of slot B", 0) == 0;
    EXPECT_TRUE(named);

    const MenuLayout l = CurrentMenuLayout();
    Release(l.SlotSquare(AutosaveSlotIndex, ScreenTicks));
    EXPECT_EQ(SelectedSlot, AutosaveSlotIndex);
    // Read-only: there is no Delete, and its place does nothing.
    list.Clear();
    BuildMenu(list);
    EXPECT_EQ(list.Find("DeleteButton.png"), nullptr);
    Release(l.DeleteButton());
    EXPECT_TRUE(SaveFileThere(AutosaveName));

    Release(l.PlayButton());
    EXPECT_EQ(ScreenMode, ModeGhost);
    EXPECT_DOUBLE_EQ(Energy, 4321.0);
    EXPECT_EQ(SelectedSlot, 1) << "the game goes on in slot B";
    EXPECT_TRUE(GameHasUnsavedChanges()) << "slot B does not hold it yet";
    EXPECT_FALSE(SaveFileThere("SaveGameB.map"));
}
