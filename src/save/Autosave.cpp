#include "save/Autosave.h"

#include "app/Files.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "save/SaveFile.h"
#include "save/SaveGame.h"

int TicksSinceAutosave = 0;

namespace {
uint64_t KeptFingerprint = 0;
bool AnythingKept = false;
}  // namespace

bool WriteAutosave(int slot) {
    TicksSinceAutosave = 0;
    if (!IsInGameMode() || GameLost) return false;
    // The note first: a game written without it would load into no slot.
    const unsigned char letter = slot >= 0 && slot < 3 ? static_cast<unsigned char>('A' + slot) : '-';
    if (!WriteSaveFile(AutosaveSlotName, {letter})) return false;
    return SaveGame(AutosaveName);
}

void AutosaveTick(int slot) {
    if (GameLost) return;
    TicksSinceAutosave += 1;
    if (TicksSinceAutosave >= AutosaveIntervalTicks) WriteAutosave(slot);
}

int AutosaveSlot() {
    std::vector<unsigned char> bytes;
    if (!ReadSaveFile(AutosaveSlotName, bytes) || bytes.empty()) return -1;
    const int slot = int(bytes[0]) - 'A';
    return slot >= 0 && slot < 3 ? slot : -1;
}

uint64_t GameStateFingerprint() {
    SaveRecord record;
    CaptureSaveState(record);
    // The clock runs in every game mode; a game that was only looked at
    // has nothing to lose.
    record.InGameTicks = 0;
    record.Picture.assign(SavePictureBytes, 0);
    SerialiseSave(record);
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char b : record.Buffer) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

void MarkGameKept() {
    KeptFingerprint = GameStateFingerprint();
    AnythingKept = true;
    TicksSinceAutosave = 0;
}

void MarkGameUnsaved() { AnythingKept = false; }

bool GameHasUnsavedChanges() { return !AnythingKept || GameStateFingerprint() != KeptFingerprint; }
