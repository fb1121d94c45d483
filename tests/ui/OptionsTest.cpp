/*
 * Checks the options overlay control by control: the toggle lines, the two volume sliders, the
 * save, menu and close buttons, and a release that hits none of them. Every test starts with the
 * overlay open and fully risen. BuildOptionsOverlay has to run before a line is clicked or its
 * text read, because it fills OptionLines with texts and bounds; button and slider positions come
 * from CurrentOptionsLayout. The effects show in global settings, channel volumes, the draw list
 * and the save files.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "save/Autosave.h"
#include "app/Commands.h"
#include "audio/Sound.h"
#include "ui/HintLine.h"
#include "ui/Interface.h"

namespace {

class OptionsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // This call opens the overlay and a second one would close it. The ticks are raised before
        // Layout, so the stored bounds are those of the risen overlay.
        ToggleOptionsOverlay();
        ScreenTicks = 200;  // risen into place
        Layout();
    }
    // Lays the overlay out as a frame would, so its texts have bounds.
    UiDrawList list;
    void Layout() {
        // Without this, items from earlier layouts would pile up and spoil the searches and item
        // counts in the tests.
        list.Clear();
        BuildOptionsOverlay(list);
    }
    static bool Release(double x, double y) { return InterfaceClick(MouseRelease, MouseLeft, x, y); }
    // Aims at the middle of the bounds stored by the last layout, so the line must have been laid
    // out before it can be hit.
    static bool ReleaseOnLine(int toggle) {
        const TextBounds& b = OptionLines[toggle].bounds;
        return Release((b.left + b.right) / 2.0, (b.bottom + b.top) / 2.0);
    }
};

}  // namespace

TEST_F(OptionsTest, TogglesFlipOnTheirText) {
    ASSERT_EQ(MenuPanel, PanelOptions);
    // The first four settings start out true and flip to false; WallTransparency goes the other
    // way, from false to true.
    EXPECT_TRUE(ReleaseOnLine(ToggleHints));
    EXPECT_FALSE(MessagesVisible);
    EXPECT_TRUE(ReleaseOnLine(ToggleFinders));
    EXPECT_FALSE(FindersVisible);
    EXPECT_TRUE(ReleaseOnLine(ToggleGuideHelp));
    EXPECT_FALSE(GuideHelp);
    EXPECT_TRUE(ReleaseOnLine(ToggleEdgeScrolling));
    EXPECT_FALSE(CameraScroll.edgeScrolling);
    EXPECT_TRUE(ReleaseOnLine(ToggleWallTransparency));
    EXPECT_TRUE(WallTransparency);
    EXPECT_EQ(MenuPanel, PanelOptions) << "a toggle keeps the overlay open";

    Layout();
    const Rgba grey{0.7f, 0.68f, 0.86f, 1.0f}, bright{0.976f, 0.914f, 0.871f, 1.0f};
    EXPECT_EQ(OptionColour(ToggleHints), grey);
    EXPECT_EQ(OptionColour(ToggleScrollSpeed), bright);
    // Wall transparency is on at this point and its line is grey, whereas the hints line is grey
    // because hints are off. Grey therefore does not mean "off" on every line.
    EXPECT_EQ(OptionColour(ToggleWallTransparency), grey);
    ReleaseOnLine(ToggleHints);
    // Read without a new layout: the colour follows the setting itself, not the drawn list.
    EXPECT_EQ(OptionColour(ToggleHints), bright);

    CameraScroll.scrollSpeed = 5.0;
    Layout();
    EXPECT_EQ(OptionLines[ToggleScrollSpeed].text, "Scroll Speed = 5X");
    // At 5 the speed wraps round to 1 instead of climbing further.
    ReleaseOnLine(ToggleScrollSpeed);
    Layout();
    EXPECT_EQ(OptionLines[ToggleScrollSpeed].text, "Scroll Speed = 1X");
    EXPECT_DOUBLE_EQ(CameraScroll.scrollSpeed, 1.0);
}

TEST_F(OptionsTest, SlidersFollowTheDraggedKnob) {
    const OptionsLayout l = CurrentOptionsLayout();
    // Both channels start at one half, so the knob rectangles asked for at 0.5 are where the knobs
    // really stand. Slider 0 is the music and slider 1 the effects.
    SetChannelVolume("Music", 0.5f);
    SetChannelVolume("Effect", 0.5f);
    const UiRect knob = l.Knob(0, 0.5);
    EXPECT_TRUE(InterfaceClick(MousePress, MouseLeft, knob.CentreX(), knob.CentreY()));
    EXPECT_EQ(SliderDrag, 0);
    const double row = l.MusicRow();
    // The track ends at 0.45 of W, so 0.9 of W is well beyond it and the volume stops at 1.
    EXPECT_TRUE(InterfaceClick(MouseDrag, MouseLeft, 0.9 * l.W, row));
    EXPECT_FLOAT_EQ(GetChannelVolume("Music"), 1.0f) << "past the track's end";
    // The track starts at -0.45 W and is 0.9 W long, so a quarter of the way along is -0.225 W and
    // gives 0.25. Being half a u off the row still counts as on the slider.
    InterfaceClick(MouseDrag, MouseLeft, -0.45 * l.W + 0.9 * l.W * 0.25, row + 0.5 * l.u);
    EXPECT_NEAR(GetChannelVolume("Music"), 0.25f, 1e-6);
    // Out of the band the volume waits for the pointer to come back.
    InterfaceClick(MouseDrag, MouseLeft, 0.0, row + 2.0 * l.u);
    // The pointer stood at x = 0, the middle of the track, which would have given 0.5. The
    // unchanged 0.25 shows that 2 u off the row is too far.
    EXPECT_NEAR(GetChannelVolume("Music"), 0.25f, 1e-6);
    // The drag ends even though the pointer is off the slider's band.
    EXPECT_TRUE(Release(0.0, row + 2.0 * l.u));
    EXPECT_EQ(SliderDrag, -1);
    EXPECT_EQ(MenuPanel, PanelOptions) << "ending a drag does not close the overlay";
    EXPECT_FLOAT_EQ(GetChannelVolume("Effect"), 0.5f);

    // The effect knob answers at once.
    const UiRect effect = l.Knob(1, 0.5);
    // This point is left of the knob's centre, so the press alone lowers the volume, with no drag
    // needed.
    InterfaceClick(MousePress, MouseLeft, effect.left + 0.1, effect.CentreY());
    EXPECT_EQ(SliderDrag, 1);
    EXPECT_LT(GetChannelVolume("Effect"), 0.5f);
    EXPECT_DOUBLE_EQ(SliderVolume(-1000.0, 100.0), 0.0);
}

TEST_F(OptionsTest, AReleaseOutsideEveryControlCloses) {
    const OptionsLayout l = CurrentOptionsLayout();
    InterfaceClick(MouseMotion, MouseLeft, l.SaveButton().CentreX(), l.SaveButton().CentreY());
    // OverlayHover numbers the buttons: 0 is save, 1 is menu, and 2 is close.
    EXPECT_EQ(OverlayHover, 0);
    InterfaceClick(MouseMotion, MouseLeft, l.MenuButton().CentreX(), l.MenuButton().CentreY());
    EXPECT_EQ(OverlayHover, 1);
    // Nothing under the overlay is pressed.
    EXPECT_TRUE(InterfaceClick(MousePress, MouseLeft, 0.8 * l.W, -0.8 * l.H));
    // The point lies inside the panel, which reaches to 0.9 of W and H, but on no control. The
    // overlay closes without a click beyond its edge.
    EXPECT_TRUE(Release(0.8 * l.W, -0.8 * l.H));
    EXPECT_EQ(MenuPanel, PanelRoot);
    EXPECT_EQ(ScreenTicks, 1);
}

TEST_F(OptionsTest, SavingWritesOnlyIntoTheChosenSlot) {
    const OptionsLayout l = CurrentOptionsLayout();
    ASSERT_EQ(SelectedSlot, -1);
    EXPECT_TRUE(Release(l.SaveButton().CentreX(), l.SaveButton().CentreY()));
    EXPECT_EQ(MenuPanel, PanelRoot);
    EXPECT_EQ(SaveFileCount(), 0);
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_EQ(CurrentMessage()->text, "No slot is chosen, so the game was not saved.");

    SelectedSlot = 1;
    // A record is put here so that the null check after saving can show that the old entry was
    // dropped.
    SlotSaves[1] = std::make_unique<SaveRecord>();
    // The failed save closed the overlay too, so it is opened again and its rise skipped.
    ToggleOptionsOverlay();
    ScreenTicks = 200;
    Release(l.SaveButton().CentreX(), l.SaveButton().CentreY());
    EXPECT_TRUE(SaveFileThere("SaveGameB.map"));
    EXPECT_EQ(SaveFileCount(), 1);
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_EQ(CurrentMessage()->text, "Game saved in slot B") << "the slot's own letter";
    EXPECT_EQ(SlotSaves[1], nullptr) << "the slot reads its new file next time";

    // Over the main menu there is no game to save.
    std::filesystem::remove(dir / "SaveFiles" / "SaveGameB.map");
    // Slot 1 is still chosen and its file has just been removed, so only the mode can keep this
    // click from writing one.
    ScreenMode = ModeMainMenu;
    ToggleOptionsOverlay();
    ScreenTicks = 200;
    Release(l.SaveButton().CentreX(), l.SaveButton().CentreY());
    EXPECT_EQ(SaveFileCount(), 0);
}

TEST_F(OptionsTest, TheMenuButtonLeavesTheGameAndItsLesson) {
    // Any step other than 0 would do; leaving the game must set it back.
    TutorialStep = 12;
    MarkGameKept();  // nothing to lose: the button leaves at once
    const OptionsLayout l = CurrentOptionsLayout();
    EXPECT_TRUE(Release(l.MenuButton().CentreX(), l.MenuButton().CentreY()));
    EXPECT_EQ(ScreenMode, ModeMainMenu);
    EXPECT_EQ(MenuPanel, PanelRoot);
    EXPECT_EQ(TutorialStep, 0);
    // Only the three slot files are checked, so this says nothing about an autosave.
    EXPECT_FALSE(SaveFileThere("SaveGameA.map") || SaveFileThere("SaveGameB.map") || SaveFileThere("SaveGameC.map"))
        << "no slot is written";
}

TEST_F(OptionsTest, TheHelpLineRisesWithTheOverlay) {
    // Set before the layout, so the expected text does not depend on which translations are
    // loaded.
    Catalogue.TranslationMatrix["PRESS_F1_FOR"] = "F1 for help";
    ScreenTicks = 1;
    Layout();
    EXPECT_EQ(HintLine.text, "F1 for help");
    EXPECT_NEAR(HintLine.y, HintLineY() + SlideOffset(0, 1), 1e-4);
    const UiItem* save = list.Find("SaveGame.png");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->shade, UiShade::Deselect);
    // The button rests a quarter of H below the middle, with H being 75 here. At tick 1 that gives
    // about -145.5 - 18.75 = -164.3, using the same offset as the help line.
    EXPECT_NEAR(list.Bounds(*save).CentreY(), SlideOffset(0, 1) - 0.25 * 75.0, 1e-4);
}

// On a wide window the lines come down onto the buttons' usual place; the
// buttons and the help line step down instead, and a click on the save
// button saves rather than flipping the line that would lie over it.
TEST_F(OptionsTest, OnAWideWindowTheButtonsStayClearOfTheLines) {
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 720}, std::pair{1280, 800}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The size must change before Layout and CurrentOptionsLayout are called, or lines and
        // buttons would be compared at different window sizes.
        Window(width, height);
        Layout();
        const OptionsLayout l = CurrentOptionsLayout();
        for (const UiRect& button : {l.SaveButton(), l.MenuButton()}) {
            // y grows upwards, so a button is clear of a line when its top is lower than the
            // line's bottom.
            for (int t = 0; t < ToggleCount; ++t)
                EXPECT_LT(button.top, OptionLines[t].bounds.bottom) << "line " << t;
            EXPECT_GT(button.bottom, HintLine.bounds.top) << "the help line stays below";
            EXPECT_GT(HintLine.bounds.bottom, -0.9 * l.H) << "and inside the panel";
        }
        if (width == 800) EXPECT_DOUBLE_EQ(l.SaveButton().CentreY(), -0.25 * l.H) << "room enough: usual place";
    }
    SelectedSlot = 0;
    SlotSaves[0] = std::make_unique<SaveRecord>();
    // The window still has the loop's last size, 1280 by 800, so the click below tests a wide
    // layout.
    const OptionsLayout l = CurrentOptionsLayout();
    const bool wallsBefore = WallTransparency;
    EXPECT_TRUE(Release(l.SaveButton().CentreX(), l.SaveButton().CentreY()));
    EXPECT_TRUE(SaveFileThere("SaveGameA.map"));
    // Unchanged walls show that the click reached the save button and not a line over it.
    EXPECT_EQ(WallTransparency, wallsBefore);
}

TEST_F(OptionsTest, SlidersAndSwitchesSayWhatTheyAreInWords) {
    SetChannelVolume("Music", 0.75f);
    SetChannelVolume("Effect", 0.0f);
    MessagesVisible = true;
    FindersVisible = false;
    WallTransparency = false;
    Layout();
    // Copies the texts out of the member list, so it shows whatever the last Layout call drew.
    auto texts = [this] {
        std::vector<std::string> out;
        for (const UiItem& item : list.items)
            if (item.kind == UiKind::Text) out.push_back(item.text->text);
        return out;
    };
    const std::vector<std::string> shown = texts();
    // The scroll speed is not set in this test, so 2X is the value the fixture starts with.
    for (const char* want : {"Music", "75%", "Sound effects", "0%", "Toggle Hints: ON", "Toggle Finders: OFF",
                             "Toggle Wall Transparency: OFF", "Scroll Speed = 2X"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), want), shown.end()) << want;

    // The label ends left of its track and the value starts right of it,
    // both on the slider's row.
    const OptionsLayout l = CurrentOptionsLayout();
    for (const UiItem& item : list.items) {
        if (item.kind != UiKind::Text) continue;
        const TextBounds& b = item.text->bounds;
        if (item.text->text == "Music") {
            EXPECT_LT(b.right, l.Track(0).left);
            // The row has to lie between the text's top and bottom, which puts the label beside
            // its track.
            EXPECT_GT(b.top, l.MusicRow());
            EXPECT_LT(b.bottom, l.MusicRow());
        }
        // The whole text is compared, so "75%" cannot match; this is the effect volume of 0 set
        // above.
        if (item.text->text == "0%") {
            EXPECT_GT(b.left, l.Track(1).right);
            EXPECT_GT(b.top, l.EffectRow());
            EXPECT_LT(b.bottom, l.EffectRow());
        }
    }

    // Flipping a switch changes its word at once.
    ReleaseOnLine(ToggleFinders);
    // The click changes only the setting at this point in the check; the line's wording is made
    // anew by the layout.
    Layout();
    EXPECT_EQ(OptionLines[ToggleFinders].text, "Toggle Finders: ON");
}

TEST_F(OptionsTest, TheCloseButtonClosesTheOverlay) {
    const OptionsLayout l = CurrentOptionsLayout();
    const UiRect close = l.CloseButton();
    // Inside the panel, clear of the sliders, the lines and the buttons.
    EXPECT_LE(close.right, 0.9 * l.W);
    EXPECT_GE(close.bottom, -0.9 * l.H);
    EXPECT_GT(close.left, l.MenuButton().right);
    for (int t = 0; t < ToggleCount; ++t) EXPECT_LT(close.top, OptionLines[t].bounds.bottom) << t;
    // Counted before the pointer arrives, to show that lighting the button recolours an item and
    // adds none.
    const size_t unlit = list.items.size();
    InterfaceClick(MouseMotion, MouseLeft, close.CentreX(), close.CentreY());
    EXPECT_EQ(OverlayHover, 2);
    Layout();
    EXPECT_EQ(list.items.size(), unlit);
    bool lit = false;  // its rim turns white under the pointer
    for (const UiItem& item : list.items)
        if (item.shade == UiShade::Colour && item.colour == Rgba{1.0f, 1.0f, 1.0f, 1.0f}) lit = true;
    EXPECT_TRUE(lit);
    EXPECT_TRUE(Release(close.CentreX(), close.CentreY()));
    EXPECT_EQ(MenuPanel, PanelRoot);
    EXPECT_EQ(SaveFileCount(), 0);
}

TEST_F(OptionsTest, AMessageTakesNoClicksUnderTheOpenOverlay) {
    ShowMessageAtTop("A zombie is scaring away your visitors!", 20);
    // The same point is tried with the overlay open and then closed, so only the overlay can make
    // the difference.
    const UiRect square = MessageCloseSquare(*CurrentMessage());
    EXPECT_FALSE(MessageOverlayHit(square.CentreX(), square.CentreY()));
    ToggleOptionsOverlay();  // closed
    EXPECT_TRUE(MessageOverlayHit(square.CentreX(), square.CentreY()));
}
