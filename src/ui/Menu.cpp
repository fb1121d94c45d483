/*
 * Runs the main menu and its panels: finding the saved games, placing the buttons, answering
 * clicks and filling the draw list. MenuPanel decides which panel is clicked and which is built,
 * and both sides take their rectangles from MenuLayout, so a button is hit exactly where it is
 * drawn. ScreenTicks slides the squares in, for the click tests as well. Slot contents are read
 * when the slots panel opens and kept until ForgetSlot drops them, so whatever changes a save file
 * must call it. Play and Delete act on SelectedSlot.
 */
#include "ui/Menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/NewGame.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "audio/Sound.h"
#include "mods/Mods.h"
#include "platform/ProgramDirectory.h"
#include "save/Autosave.h"
#include "save/SaveGame.h"
#include "ui/HudLayout.h"
#include "ui/InterfaceHooks.h"
#include "ui/MenuQuestions.h"
#include "ui/MenuSlotInfo.h"
#include "ui/MessageOverlay.h"
#include "ui/Messages.h"
#include "ui/Options.h"

int MenuPanel = PanelRoot;
int SelectedSlot = -1;
std::unique_ptr<SaveRecord> SlotSaves[3];
unsigned SlotImages[3] = {0, 0, 0};
// A slot has three states: a save in SlotSaves, a problem text here when its file could not be
// used, or neither, which counts as empty.
std::string SlotProblems[3];
long long SlotSavedAt[3] = {0, 0, 0};
std::unique_ptr<SaveRecord> AutosaveSave;
unsigned AutosaveImage = 0;
long long AutosaveSavedAt = 0;
// 0 to 2 for the slot the autosave came from. A negative value names none, and PlayAutosave then
// goes on in slot 0.
int AutosaveOrigin = -1;
int ModPage = 0;
int LastPreparedMode = -1;
OverlayMessage ModDescriptionBox;
bool ModDescriptionShown = false;

// Null outside 0 to 2. Callers that build a string from the name must have checked the slot first.
const char* SlotFileName(int slot) {
    static const char* const names[3] = {"SaveGameA.map", "SaveGameB.map", "SaveGameC.map"};
    return slot >= 0 && slot < 3 ? names[slot] : nullptr;
}

// A cubic ease-out that lifts square k from below to its resting place, each square 7.5 ticks
// after the one before. For k = 0 the offset is -150 at tick 0, -18.75 at tick 50 and 0 from tick
// 100 on. Only the upper end is clamped, so a later square starts lower still: k = 2 begins at
// about -228.
double SlideOffset(int k, int screenTicks) {
    const double t = (screenTicks - 7.5 * k) / 100.0;
    const double e = std::min(t, 1.0) - 1.0;
    return (e * e * e + 1.0) * 150.0 - 150.0;
}

MenuLayout CurrentMenuLayout() {
    MenuLayout l;
    l.W = ViewHalfWidth;
    l.H = ViewHalfHeight;
    return l;
}

UiRect MenuLayout::RootButton(int k) const {
    const double bw = W / 2.0, bh = bw / 2.884;
    if (k == 3) {
        const double w = 0.63265306 * bw, h = 0.63265306 * bh;
        return {0.9 * W - w, -0.85 * H, 0.9 * W, -0.85 * H + h};
    }
    // Buttons 0 to 2 are stacked edge to edge, with button 1 centred on the middle of the view.
    // For W = 400 the height is about 69, so button 1 runs from -35 to 35 and button 0 from 35 to
    // 104.
    const double bottom = (0.5 - k) * bh;
    return {0.25 * W, bottom, 0.75 * W, bottom + bh};
}

// The same square as the display's options button. The root panel draws it and answers it as
// Options, the other panels as Back.
UiRect MenuLayout::BackButton() const { return ComputeHudLayout(W, H).OptionsButton(); }

UiRect MenuLayout::SlotSquare(int slot, int screenTicks) const {
    // For W = 450 the half side is 100 and the centres are at -225, 0 and 225, which leaves gaps
    // of 25.
    const double half = W / 2.25 / 2.0;
    if (slot == AutosaveSlotIndex) {
        // A smaller square above slot B, under the top border.
        const double side = std::max(4.0, std::min(half, 0.9 * H - half - 6.0));
        // At W = 450 and H = 200 the side is min(100, 180 - 106) = 74, so the resting square runs
        // from 103 to 177 and stays under 0.9 H. The floor of 4 keeps the size positive in a very
        // flat window.
        return RectAround(0.0, half + 3.0 + side / 2.0 + SlideOffset(slot, screenTicks), side / 2.0, side / 2.0);
    }
    return RectAround(-W / 2.0 + slot * W / 2.0, SlideOffset(slot, screenTicks), half, half);
}

UiRect MenuLayout::PlayButton() const {
    // RectAround takes half sizes, so the button is W / 4 tall.
    return RectAround(-W / 3.0, -0.75 * H, 0.125 * W * 442.0 / 256.0, 0.125 * W);
}

UiRect MenuLayout::DeleteButton() const {
    return RectAround(W / 3.0, -0.75 * H, 0.125 * W * 256.0 / 283.0, 0.125 * W);
}

UiRect MenuLayout::ModSquare(int k, int screenTicks) const {
    const double half = W / 4.25 / 2.0;
    // Square 0 is the arrow back and square 6 the arrow on, at -0.75 W and 0.75 W; the mods of the
    // page start at square 1.
    return RectAround(-0.75 * W + k * W / 4.0, SlideOffset(k, screenTicks), half, half);
}

UiRect MenuLayout::ActivateButton() const {
    return RectAround(-W / 3.0, -0.75 * H, 0.125 * W * 256.0 / 283.0, 0.125 * W);
}

UiRect MenuLayout::DeactivateButton() const { return DeleteButton(); }

void ReadSlots() {
    for (int slot = 0; slot < 3; ++slot) {
        // A slot already read, well or badly, is left as it is. An empty one is tried again at
        // each opening, so a game saved since then turns up.
        if (SlotSaves[slot] || !SlotProblems[slot].empty()) continue;
        auto record = std::make_unique<SaveRecord>();
        SlotSavedAt[slot] = SaveFileTime(SlotFileName(slot));
        if (ReadSave(*record, SlotFileName(slot)))
            SlotSaves[slot] = std::move(record);
        else
            // The slot shows why on itself, and Play asks before a new
            // game goes over the file.
            SlotProblems[slot] = record->Problem;
    }
    if (!AutosaveSave) {
        auto record = std::make_unique<SaveRecord>();
        // A damaged autosave is only a lost copy: the slot is not shown.
        if (ReadSave(*record, AutosaveName)) {
            AutosaveSave = std::move(record);
            AutosaveSavedAt = SaveFileTime(AutosaveName);
            AutosaveOrigin = AutosaveSlot();
        }
    }
}

// Drops only what is held in memory; the file stays, and the next ReadSlots reads it again. The
// texture must be given back before its number is zeroed, or it could no longer be freed.
void ForgetSlot(int slot) {
    if (slot == AutosaveSlotIndex) {
        AutosaveSave.reset();
        if (AutosaveImage != 0 && DeleteInterfaceTexture) DeleteInterfaceTexture(AutosaveImage);
        AutosaveImage = 0;
        return;
    }
    if (slot < 0 || slot > 2) return;
    SlotSaves[slot].reset();
    SlotProblems[slot].clear();
    SlotSavedAt[slot] = 0;
    if (SlotImages[slot] != 0 && DeleteInterfaceTexture) DeleteInterfaceTexture(SlotImages[slot]);
    SlotImages[slot] = 0;
}

void AutosaveOnLeaving() {
    WriteAutosave(SelectedSlot);
    // ReadSlots skips an autosave it already holds, so the old copy has to go for the new file to
    // be seen.
    ForgetSlot(AutosaveSlotIndex);
}

namespace {

TextMesh ModNames[ModsPerPage];

void OpenPanel(int panel) {
    PlayEffect("Interface_Select.wav");
    // Restarts the slide, so the squares of the new panel rise from below.
    ScreenTicks = 1;
    MenuPanel = panel;
    if (panel == PanelSlots) ReadSlots();
    if (panel == PanelMods) {
        ScanMods();
        ModPage = 0;
    }
    // Comes last, when the panel, its slots and its mods are in place.
    PrepareFrameIfInstalled();
}

void BackToRoot() {
    MenuPanel = PanelRoot;
    PlayEffect("Interface_Wrong.wav");
}

// Play on the chosen slot: a fresh game with its lesson in an empty slot,
// the saved game in a filled one.
void StartNewGame() {
    InGameTicks = 0;
    NewGameReset();
    if (StartTutorialHook) StartTutorialHook();
}

// The damaged file goes beside the slot under its own name, kept for
// whoever wants to look at it; the slot is then empty.
void SetDamagedFileAside(int slot) {
    const std::string name = SlotFileName(slot);
    std::error_code ec;
    // With an error_code the rename reports a failure instead of throwing out of the click.
    std::filesystem::rename(SaveDirectory() + name, SaveDirectory() + name + ".damaged", ec);
    if (ec)
        std::fprintf(stderr, "could not keep %s%s as %s.damaged: %s\n", SaveDirectory().c_str(), name.c_str(),
                     name.c_str(), ec.message().c_str());
    ForgetSlot(slot);
}

void PlayAutosave() {
    PlayEffect("Interface_WellDone.wav");
    // When the autosave does not load, the menu stays open and its square disappears, since the
    // square is drawn only while AutosaveSave is held.
    if (!AutosaveSave || !ApplySave(*AutosaveSave)) {
        ForgetSlot(AutosaveSlotIndex);
        return;
    }
    // The game goes on in the slot it was autosaved from, and its Save
    // writes there. The slot's own file is older: the game counts as
    // unsaved.
    SelectedSlot = AutosaveOrigin >= 0 ? AutosaveOrigin : 0;
    MarkGameKept();
    MarkGameUnsaved();
    ScreenMode = ModeGhost;
    MenuPanel = PanelRoot;
}

void Play(int slot, const UiRect& button) {
    // The first click only puts the question and returns. The confirming click moves the file
    // away, which empties the slot, so the code below finds no save and starts a new game.
    if (!SlotProblems[slot].empty()) {
        if (!AskedTwice(Question::OverwriteDamaged, button, slot)) {
            PlayEffect("Interface_Select.wav");
            return;
        }
        SetDamagedFileAside(slot);
    }
    PlayEffect("Interface_WellDone.wav");
    bool loaded = false;
    if (SlotSaves[slot]) {
        loaded = ApplySave(*SlotSaves[slot]);
        // A save this game cannot take (it was read, but does not fit)
        // starts a fresh game in its slot instead of a half-kept old one.
        if (!loaded) ForgetSlot(slot);
    }
    if (!loaded) StartNewGame();
    MarkGameKept();
    ScreenMode = ModeGhost;
    MenuPanel = PanelRoot;
}

// The question stands on the slot itself; the Delete button answers it.
void DeleteSlot(int slot, const UiRect& square) {
    // An empty slot has nothing to lose: the click only clears the choice.
    const bool holdsSomething = SlotSaves[slot] || !SlotProblems[slot].empty();
    if (holdsSomething && !AskedTwice(Question::DeleteSlot, square, slot)) {
        PlayEffect("Interface_Select.wav");
        return;
    }
    PlayEffect("Interface_Wrong.wav");
    // A readable save is deleted through its record. A damaged file left no record behind, so it
    // is removed by its name.
    if (SlotSaves[slot]) {
        DeleteSave(*SlotSaves[slot]);
    } else if (!SlotProblems[slot].empty()) {
        std::error_code ec;
        std::filesystem::remove(SaveDirectory() + SlotFileName(slot), ec);
    }
    ForgetSlot(slot);
    // With nothing selected, Play and Delete are neither drawn nor clickable.
    SelectedSlot = -1;
}

void SlotsClick(double x, double y) {
    const MenuLayout l = CurrentMenuLayout();
    if (l.BackButton().Contains(x, y)) {
        BackToRoot();
        return;
    }
    // Play and DeleteSlot index arrays of three, so the autosave must not come this way; it has
    // its own branch below.
    if (SelectedSlot >= 0 && SelectedSlot < 3) {
        if (l.PlayButton().Contains(x, y)) {
            Play(SelectedSlot, l.PlayButton());
            return;
        }
        if (l.DeleteButton().Contains(x, y)) {
            DeleteSlot(SelectedSlot, l.SlotSquare(SelectedSlot, ScreenTicks));
            return;
        }
    }
    if (SelectedSlot == AutosaveSlotIndex && l.PlayButton().Contains(x, y)) {
        PlayAutosave();
        return;
    }
    // The fourth square takes clicks only while there is an autosave to draw in it.
    const int slots = AutosaveSave ? 4 : 3;
    for (int slot = 0; slot < slots; ++slot) {
        if (l.SlotSquare(slot, ScreenTicks).Contains(x, y)) {
            SelectedSlot = slot;
            PlayEffect("Interface_Select.wav");
            return;
        }
    }
}

void ModsClick(double x, double y) {
    const MenuLayout l = CurrentMenuLayout();
    if (l.BackButton().Contains(x, y)) {
        BackToRoot();
        return;
    }
    if (l.ModSquare(0, ScreenTicks).Contains(x, y)) {
        // Stops at the first page; there is no wrapping round to the last.
        if (ModPage > 0) ModPage -= 1;
        return;
    }
    const std::vector<ModRecord*> page = ModPageEntries(ModPage);
    for (int i = 0; i < int(page.size()) && i < ModsPerPage; ++i) {
        if (l.ModSquare(i + 1, ScreenTicks).Contains(x, y)) {
            ToggleMod(*page[size_t(i)]);
            return;
        }
    }
    if (l.ModSquare(6, ScreenTicks).Contains(x, y)) {
        ModPage += 1;
        return;
    }
    if (l.ActivateButton().Contains(x, y)) {
        MenuPanel = PanelRoot;
        ApplyMods();
        PlayEffect("Interface_WellDone.wav");
        return;
    }
    if (l.DeactivateButton().Contains(x, y)) {
        DeactivateAllMods();
        PlayEffect("Interface_Wrong.wav");
    }
}

void RootClick(double x, double y) {
    const MenuLayout l = CurrentMenuLayout();
    if (l.BackButton().Contains(x, y)) {
        ToggleOptionsOverlay();
        return;
    }
    if (l.RootButton(0).Contains(x, y)) {
        OpenPanel(PanelSlots);
    } else if (l.RootButton(1).Contains(x, y)) {
        // The first click only raises the question. The second one sets the flag and leaves the
        // actual quitting to others.
        if (!AskedTwice(Question::Quit, l.RootButton(1))) {
            PlayEffect("Interface_Select.wav");
            return;
        }
        PlayEffect("Interface_Cancel.wav");
        QuitRequested = true;
    } else if (l.RootButton(2).Contains(x, y)) {
        OpenPanel(PanelMods);
    } else if (l.RootButton(3).Contains(x, y)) {
        PlayEffect("Interface_Select.wav");
        SetScreenMode(ModeCredits);
    }
}

// Follows the pointer, not a click. Nothing here turns the box off, so the last description stays
// up when the pointer moves off the squares.
void ShowModDescription(double x, double y) {
    const MenuLayout l = CurrentMenuLayout();
    const std::vector<ModRecord*> page = ModPageEntries(ModPage);
    for (int i = 0; i < int(page.size()) && i < ModsPerPage; ++i) {
        if (!l.ModSquare(i + 1, ScreenTicks).Contains(x, y)) continue;
        ModDescriptionBox.text = ModDescription(*page[size_t(i)]);
        ModDescriptionBox.atBottom = false;
        ModDescriptionShown = true;
        return;
    }
}

// The message box's parts as draw-list items: frame, close square,
// picture and text.
void AddMessageBox(UiDrawList& list, OverlayMessage& m) {
    // Each part is four corners of four numbers, so the parts begin at 0, 16 and 32. The picture
    // lies second in the buffer but is added last of the three, the order DrawMessageOverlay uses
    // too.
    list.Corners(m.vertices, 0).file = "overlayForText.png";
    list.Corners(m.vertices + 32, 0).file = "DeleteButton.png";
    if (m.pictureTexture != 0) list.Corners(m.vertices + 16, m.pictureTexture);
    list.Text(m.textMesh);
}

void BuildSlots(UiDrawList& list, const MenuLayout& l) {
    list.Quad(l.BackButton(), "BackButton.png");
    for (int slot = 0; slot < 3; ++slot)
        if (SlotImages[slot] != 0) list.Fill(l.SlotSquare(slot, ScreenTicks), Rgba{0.0f, 0.0f, 0.0f, 1.0f});
    for (int slot = 0; slot < 3; ++slot) {
        // While SelectedSlot is -1 no slot matches, and all three get the Deselect shade.
        const UiShade shade = slot == SelectedSlot ? UiShade::Normal : UiShade::Deselect;
        const UiRect r = l.SlotSquare(slot, ScreenTicks);
        if (SlotImages[slot] != 0) {
            // Saved pictures are stored bottom row first.
            list.Quad(r, "", shade, 0.0f, 1.0f, 1.0f, 0.0f).texture = SlotImages[slot];
        } else {
            list.Quad(r, "NewGame.png", shade);
        }
        if (SlotSaves[slot])
            BuildSlotSummary(list, slot, r, SlotSummary(*SlotSaves[slot], std::time_t(SlotSavedAt[slot])));
        else if (!SlotProblems[slot].empty())
            BuildSlotProblem(list, slot, r, SlotProblems[slot]);
    }
    if (AutosaveSave) {
        const UiRect r = l.SlotSquare(AutosaveSlotIndex, ScreenTicks);
        const UiShade shade = SelectedSlot == AutosaveSlotIndex ? UiShade::Normal : UiShade::Deselect;
        list.Fill(r, Rgba{0.0f, 0.0f, 0.0f, 1.0f});
        if (AutosaveImage != 0)
            list.Quad(r, "", shade, 0.0f, 1.0f, 1.0f, 0.0f).texture = AutosaveImage;
        else
            list.Quad(r, "NewGame.png", shade);
        // Origin 1 gives " of slot B", which fits the letter in SaveGameB.map; a negative origin
        // adds nothing.
        const std::string from =
            AutosaveOrigin >= 0 ? std::string(" of slot ") + char('A' + AutosaveOrigin) : std::string();
        BuildSlotSummaryBeside(list, AutosaveSlotIndex, r,
                               "Autosave" + from + "\t" + SlotSummary(*AutosaveSave, std::time_t(AutosaveSavedAt)));
    }
    if (SelectedSlot >= 0) {
        list.Quad(l.PlayButton(), "PlayButton.png");
        // The autosave is only ever played, never deleted.
        if (SelectedSlot != AutosaveSlotIndex) list.Quad(l.DeleteButton(), "DeleteButton.png");
    }
}

void BuildMods(UiDrawList& list, const MenuLayout& l) {
    list.Quad(l.ModSquare(0, ScreenTicks), "ArrowL.png");
    const std::vector<ModRecord*> page = ModPageEntries(ModPage);
    for (int i = 0; i < int(page.size()) && i < ModsPerPage; ++i) {
        ModRecord& mod = *page[size_t(i)];
        const UiRect square = l.ModSquare(i + 1, ScreenTicks);
        // Without the hook, or when it returns 0, the mod falls through to the tile with its name.
        const unsigned texture = ModThumbnailSource ? ModThumbnailSource(mod) : 0;
        if (texture != 0) {
            list.QuadTexture(square, texture, mod.active ? UiShade::Normal : UiShade::Deselect);
            continue;
        }
        // A mod without a thumbnail shows its name on a plain tile, bright
        // while it is switched on.
        list.Fill(square, mod.active ? Rgba{0.42f, 0.27f, 0.55f, 1.0f} : Rgba{0.16f, 0.12f, 0.2f, 1.0f});
        // The mesh belongs to the place on the page, not to the mod, so the text has to be set
        // anew: after a page turn the same mesh names another mod.
        TextMesh& name = ModNames[size_t(i)];
        ModDescription(mod);  // reads the mod's file, and with it its name, once
        SetText(name, mod.name);
        const float size = float(square.Width() / 9.0), wrap = float(square.Width() * 0.9);
        // The layout is redone only when the square has moved or changed size, which happens
        // during the slide and on a resize. The new values are cut to float before comparing, just
        // as they are stored; otherwise rounding could make a resting square look moved in every
        // frame.
        if (name.size != size || name.wrapWidth != wrap || name.x != float(square.CentreX()) ||
            name.y != float(square.CentreY())) {
            name.size = size;
            name.wrapWidth = wrap;
            name.x = float(square.CentreX());
            name.y = float(square.CentreY());
            name.rebuildRequest = true;
        }
        LayoutTextWrappedCentred(name);
        list.Text(name);
    }
    list.Quad(l.ModSquare(6, ScreenTicks), "ArrowR.png");
    // Added after the squares so that the description lies over them, and before the three buttons
    // so that it does not cover those.
    if (ModDescriptionShown) {
        LayOutMessage(ModDescriptionBox);
        AddMessageBox(list, ModDescriptionBox);
    }
    list.Quad(l.BackButton(), "BackButton.png");
    list.Quad(l.DeactivateButton(), "DeleteButton.png");
    list.Quad(l.ActivateButton(), "ModActivate.png");
}

}  // namespace

// Pointer motion may update the mod description but still returns false, so it is not used up. A
// left release returns true even when it hits no button.
bool MenuClick(int kind, int button, double x, double y) {
    if (MenuPanel == PanelMods && kind == MouseMotion) ShowModDescription(x, y);
    if (kind != MouseRelease || button != MouseLeft) return false;
    switch (MenuPanel) {
        case PanelMods: ModsClick(x, y); break;
        case PanelSlots: SlotsClick(x, y); break;
        case PanelRoot: RootClick(x, y); break;
        default: break;
    }
    return true;
}

void BuildMenu(UiDrawList& list) {
    const MenuLayout l = CurrentMenuLayout();
    // The root buttons stand behind every panel, which is laid over them;
    // only the root panel lets them be clicked.
    list.Quad(l.RootButton(0), "FreePlay.png");
    list.Quad(l.RootButton(1), "Scenerio.png");
    list.Quad(l.RootButton(2), "Mods.png");
    list.Quad(l.RootButton(3), "Credits.png");
    // The other panels put their Back button in this very square, so Options is drawn on the root
    // panel alone.
    if (MenuPanel == PanelRoot) list.Quad(l.BackButton(), "OptionButton.png");
    if (MenuPanel == PanelSlots) BuildSlots(list, l);
    if (MenuPanel == PanelMods) BuildMods(list, l);
    // Added last, so an open question stands over whichever panel asked it.
    BuildQuestion(list);
}
