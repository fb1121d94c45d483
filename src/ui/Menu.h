#pragma once
// The main menu: the root buttons, the three save slots, the mod list, and
// the state the rest of the interface reads (which panel is open, which
// slot the game belongs to).
#include <memory>
#include <string>

#include "save/SaveRecord.h"
#include "ui/Messages.h"
#include "ui/UiList.h"

struct ModRecord;

enum MenuPanels : int {
    PanelRoot = 0,
    PanelSlots = 1,
    PanelMods = 2,
    PanelOptions = 3,  // the options overlay, over the menu or a game
};

extern int MenuPanel;
// The slot chosen in the slots panel (0-2), -1 for none. It stays set
// through the game and names the file the options' save button writes.
extern int SelectedSlot;
// What each slot's file holds, read when the slots panel opens; null for
// an empty slot.
extern std::unique_ptr<SaveRecord> SlotSaves[3];
// Each slot's thumbnail texture; 0 shows the shared "NewGame.png".
extern unsigned SlotImages[3];
// Why a slot's file cannot be played, shown on the slot; empty when the
// slot is fine or simply empty.
extern std::string SlotProblems[3];
// When each slot's file was written (0: no file), read with the slots.
extern long long SlotSavedAt[3];

// The autosave, shown as a fourth slot that can only be played: its
// record (null when there is none), thumbnail, file time and the slot it
// came from (0-2, -1 unknown).
inline constexpr int AutosaveSlotIndex = 3;
extern std::unique_ptr<SaveRecord> AutosaveSave;
extern unsigned AutosaveImage;
extern long long AutosaveSavedAt;
extern int AutosaveOrigin;
extern int ModPage;
// The screen the interface was last laid out for: a screen's menu is not
// drawn before it has been laid out once.
extern int LastPreparedMode;

// The mods panel's own message box: the description of the mod under the
// pointer.
extern OverlayMessage ModDescriptionBox;
extern bool ModDescriptionShown;

// The drawing side gives mod thumbnails as textures through this.
inline unsigned (*ModThumbnailSource)(ModRecord& record) = nullptr;

// "SaveGameA.map", "SaveGameB.map", "SaveGameC.map"; null otherwise.
const char* SlotFileName(int slot);

// How far below its place element k of a panel is while the panel rises
// in: 150 units at the start, nothing after 100 ticks, each element 7.5
// ticks behind the one before.
double SlideOffset(int k, int screenTicks);

struct MenuLayout {
    double W = 0.0, H = 0.0;
    UiRect RootButton(int k) const;                      // 0 Free Play, 1 quit, 2 Mods, 3 Credits
    UiRect BackButton() const;                           // the options button's square
    UiRect SlotSquare(int slot, int screenTicks) const;  // 0-2, and 3 the autosave
    UiRect PlayButton() const;
    UiRect DeleteButton() const;
    UiRect ModSquare(int k, int screenTicks) const;  // 0 left arrow, 1-5 mods, 6 right arrow
    UiRect ActivateButton() const;
    UiRect DeactivateButton() const;
};

MenuLayout CurrentMenuLayout();

// Reads the slot files whose records are not loaded yet; a file that
// cannot be read leaves its slot empty.
void ReadSlots();

// Drops a slot's record and thumbnail, so the slot reads its file again
// (AutosaveSlotIndex: the autosave's).
void ForgetSlot(int slot);

// Leaving a game for the menu: the autosave is written first.
void AutosaveOnLeaving();

// The main menu's share of the interface's clicks.
bool MenuClick(int kind, int button, double x, double y);

// The menu's buttons and the open panel, in drawing order (the background
// is the loading screen's).
void BuildMenu(UiDrawList& list);
