/*
 * Plays through the menu and the options overlay with simulated mouse releases and checks that an
 * action which would lose a game happens only on a second click of the same button. The first
 * click leaves a pending question in Asked; Escape, a click elsewhere or a change of slot drops
 * it, so the next click asks afresh. The tests set shared globals such as ScreenMode, MenuPanel
 * and ScreenTicks, click at rectangles taken from the layout, then read the globals and the save
 * files back. The last test covers the texts that describe a saved slot.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "UiFixture.h"
#include "app/Commands.h"
#include "app/KeyCodes.h"
#include "save/Autosave.h"
#include "save/SaveGame.h"
#include "ui/Interface.h"
#include "ui/MenuSlotInfo.h"

namespace {

class QuestionsTest : public UiTest {
protected:
    static bool Release(const UiRect& r) { return InterfaceClick(MouseRelease, MouseLeft, r.CentreX(), r.CentreY()); }
    static void Escape() {
        FramePrepared = true;
        KeyCommand(KeyReleased, Keys::Escape);
    }
    // Binary mode keeps line ends untouched, so the result can be compared byte for byte. A file
    // that cannot be opened gives an empty string.
    std::string Bytes(const std::string& name) const {
        std::ifstream in(dir / "SaveFiles" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Into the slots panel with everything risen into place.
    void OpenSlots() {
        ScreenMode = ModeMainMenu;
        MenuPanel = PanelRoot;
        Release(CurrentMenuLayout().RootButton(0));
        // Set after the click, because opening a panel restarts the ticks; by 300 the slide is
        // over.
        ScreenTicks = 300;
    }
    // A game holding something no slot holds: more energy than was saved.
    void ChangeTheGame() {
        // Makes the present state the point of comparison, so the added energy is a real
        // difference.
        MarkGameKept();
        Energy += 250.0;
        // A failed ASSERT returns from this helper only; the calling test goes on, with the
        // failure recorded.
        ASSERT_TRUE(GameHasUnsavedChanges());
    }
};

int Started = 0;
void CountStart() { ++Started; }

}  // namespace

TEST_F(QuestionsTest, OneClickOnMenuDoesNotLoseAGame) {
    ScreenMode = ModeGhost;
    ChangeTheGame();
    MenuPanel = PanelOptions;
    const OptionsLayout l = CurrentOptionsLayout();

    EXPECT_TRUE(Release(l.MenuButton()));
    EXPECT_EQ(ScreenMode, ModeGhost) << "the first click only asks";
    EXPECT_EQ(MenuPanel, PanelOptions);
    EXPECT_EQ(Asked.what, Question::LeaveGame);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the wording free.
    EXPECT_EQ(QuestionText(Asked).rfind("Leave without saving?", 0), 0u);
    UiDrawList list;
    BuildQuestion(list);
    ASSERT_FALSE(list.items.empty()) << "the question is on screen";

    // Escape says no: the next click asks again instead of leaving.
    Escape();
    EXPECT_EQ(Asked.what, Question::None);
    Release(l.MenuButton());
    EXPECT_EQ(ScreenMode, ModeGhost);

    // So does a click anywhere else (here a toggle, which still flips).
    UiDrawList overlay;
    BuildOptionsOverlay(overlay);  // lays out the toggle lines to click on
    const bool hints = MessagesVisible;
    const TextBounds& b = OptionLines[ToggleHints].bounds;
    InterfaceClick(MouseRelease, MouseLeft, (b.left + b.right) / 2.0, (b.bottom + b.top) / 2.0);
    EXPECT_NE(MessagesVisible, hints);
    EXPECT_EQ(Asked.what, Question::None);
    // Had the toggle not dropped the question, this release would answer it and leave the game.
    Release(l.MenuButton());
    EXPECT_EQ(ScreenMode, ModeGhost);

    // The second click on the same button leaves, and the game is kept in
    // the autosave all the same.
    SelectedSlot = 1;
    // Answers the question put by the release just before. The slot was chosen in between, so the
    // autosave has slot 1 to record.
    Release(l.MenuButton());
    EXPECT_EQ(ScreenMode, ModeMainMenu);
    EXPECT_TRUE(SaveFileThere(AutosaveName));
    EXPECT_EQ(AutosaveSlot(), 1);
}

TEST_F(QuestionsTest, DeleteAndQuitAskOnceMore) {
    ASSERT_TRUE(SaveGame("SaveGameB.map"));
    OpenSlots();
    const MenuLayout l = CurrentMenuLayout();
    Release(l.SlotSquare(1, ScreenTicks));
    Release(l.DeleteButton());
    EXPECT_TRUE(SaveFileThere("SaveGameB.map")) << "one click deletes nothing";
    EXPECT_EQ(Asked.what, Question::DeleteSlot);
    EXPECT_EQ(Asked.slot, 1);
    Escape();
    Release(l.DeleteButton());
    EXPECT_TRUE(SaveFileThere("SaveGameB.map")) << "after Escape the question starts over";
    Release(l.DeleteButton());
    EXPECT_FALSE(SaveFileThere("SaveGameB.map"));

    // The question belongs to its slot: asked for A, answered on C is no.
    ASSERT_TRUE(SaveGame("SaveGameA.map"));
    ASSERT_TRUE(SaveGame("SaveGameC.map"));
    // Both files were written after the panel had read the slots, so the old entries are dropped
    // and the slots read again.
    ForgetSlot(0);
    ForgetSlot(2);
    ReadSlots();
    Release(l.SlotSquare(0, ScreenTicks));
    Release(l.DeleteButton());
    Release(l.SlotSquare(2, ScreenTicks));
    // The second press of Delete, but the first one for slot 2: a question that ignored its slot
    // would remove SaveGameC.map here.
    Release(l.DeleteButton());
    EXPECT_TRUE(SaveFileThere("SaveGameA.map"));
    EXPECT_TRUE(SaveFileThere("SaveGameC.map"));

    Release(l.BackButton());
    Release(l.RootButton(1));
    EXPECT_FALSE(QuitRequested);
    Escape();
    Release(l.RootButton(1));
    EXPECT_FALSE(QuitRequested);
    Release(l.RootButton(1));
    EXPECT_TRUE(QuitRequested);
}

TEST_F(QuestionsTest, AGameWithNothingNewLeavesAtOnce) {
    ScreenMode = ModeGhost;
    // Taken before the ticks move, so the 5000 is a difference that the comparison has to pass
    // over.
    MarkGameKept();
    InGameTicks += 5000;  // time alone changes nothing a save keeps
    EXPECT_FALSE(GameHasUnsavedChanges());
    MenuPanel = PanelOptions;
    Release(CurrentOptionsLayout().MenuButton());
    EXPECT_EQ(ScreenMode, ModeMainMenu);
}

TEST_F(QuestionsTest, ADamagedSlotIsNotOverwrittenWithoutASecondClick) {
    StartTutorialHook = CountStart;
    Started = 0;
    const std::string damaged = "Wraithly0.06 and then the disk gave up";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // OpenSlots reads them.
    std::ofstream(dir / "SaveFiles" / "SaveGameA.map", std::ios::binary) << damaged;
    OpenSlots();
    ASSERT_FALSE(SlotProblems[0].empty());
    const MenuLayout l = CurrentMenuLayout();

    Release(l.SlotSquare(0, ScreenTicks));
    Release(l.PlayButton());
    EXPECT_EQ(ScreenMode, ModeMainMenu) << "one click starts nothing";
    EXPECT_EQ(Started, 0);
    EXPECT_EQ(Bytes("SaveGameA.map"), damaged);
    EXPECT_EQ(Asked.what, Question::OverwriteDamaged);
    EXPECT_NE(QuestionText(Asked).find("SaveGameA.map.damaged"), std::string::npos) << QuestionText(Asked);

    // The second release moves the damaged bytes to the name given in the question and starts a
    // new game. The slot then has no file until the next save.
    Release(l.PlayButton());
    EXPECT_EQ(ScreenMode, ModeGhost);
    EXPECT_EQ(Started, 1) << "a new game with its lesson";
    EXPECT_EQ(Bytes("SaveGameA.map.damaged"), damaged) << "the damaged file is kept beside the slot";
    EXPECT_FALSE(SaveFileThere("SaveGameA.map"));
    // The next save goes into the slot as usual.
    EXPECT_TRUE(SaveGame(SlotFileName(SelectedSlot)));
    ForgetSlot(0);
    ReadSlots();
    EXPECT_NE(SlotSaves[0], nullptr);
    EXPECT_TRUE(SlotProblems[0].empty());
}

TEST_F(QuestionsTest, SlotsSayWhatTheyHold) {
    struct Case {
        int ticks;
        const char* text;
    };
    // A minute is 60 * 60 = 3600 ticks. 59 * 3600 + 3599 is one tick short of an hour and still
    // reads 59 min, so parts of a minute are cut off, and 65 minutes become 1 h 05 with a padded
    // zero.
    for (const Case& c : {Case{0, "Under a minute played"}, Case{59 * 60, "Under a minute played"},
                          Case{60 * 60, "1 min played"}, Case{59 * 3600 + 3599, "59 min played"},
                          Case{65 * 3600, "1 h 05 min played"}, Case{-5, "Under a minute played"}})
        EXPECT_EQ(PlayTimeText(c.ticks), c.text) << c.ticks;

    ReputationLevel = 2;
    InGameTicks = 12 * 3600;
    ASSERT_TRUE(SaveGame("SaveGameC.map"));
    OpenSlots();
    ASSERT_NE(SlotSaves[2], nullptr);
    const std::time_t written = SaveFileTime("SaveGameC.map");
    EXPECT_GT(written, 0);
    const std::string summary = SlotSummary(*SlotSaves[2], written);
    EXPECT_EQ(summary.rfind("Reputation level 2\t12 min played\tSaved ", 0), 0u) << summary;
    std::tm local{};
    localtime_r(&written, &local);
    // tm_year counts from 1900. Only the local year is looked for, which leaves the rest of the
    // date format open.
    EXPECT_NE(summary.find(std::to_string(1900 + local.tm_year)), std::string::npos) << summary;

    UiDrawList list;
    BuildMenu(list);
    bool shown = false;
    for (const UiItem& item : list.items) shown |= item.text && item.text->text == summary;
    EXPECT_TRUE(shown) << "the summary is drawn on the slot";
}
