/*
 * Keeps the house's energy, awareness and reputation level, which are globals shared with the rest
 * of the game. EconomyStep drains the first two, using the rate that Publish copied from the next
 * level's record. ReputationCheck measures traps and floors, raises the level when a higher one is
 * met, and otherwise calls Publish to refresh the targets and rates.
 */
#include "haunting/Economy.h"

#include <cstddef>

#include "app/FrameStats.h"
#include "app/LoopState.h"
#include "audio/Sound.h"
#include "data/DataCatalogue.h"
#include "platform/AchievementPoints.h"
#include "sprites/Registries.h"
#include "tutorial/TutorialState.h"
#include "world/World.h"

double Energy = 0.0;
double Awareness = 0.0;
int ReputationLevel = 0;

int GraceStart = 0;
int CurrentTraps = 0;
int CurrentHouseValue = 0;
int NextTraps = 0;
int NextHouseValue = 0;
double DrainPerStep = 0.0;
double LowEnergyMark = 0.0;
double MidEnergyMark = 0.0;
RepLevel InterfaceLevel;

namespace {
LevelAnnouncer Announcer = nullptr;

// Adds up the price of the floor under each house cell: four cells of a floor priced 50 give 200.
// A cell outside the grid or with an unknown tile adds nothing.
int FloorValue() {
    int value = 0;
    for (int cell : GameWorld.HouseCells) {
        if (!IsCellIndex(cell)) continue;
        const TileType* t = FindTileType(CellRef(cell).Tile);
        if (t != nullptr) value += t->EnergyRequired;
    }
    return value;
}

// At the highest level only the two targets change, to NoNextLevel; the drain and the energy marks
// keep their last values.
void Publish() {
    const auto next = Catalogue.RepLevels.find(ReputationLevel + 1);
    if (next == Catalogue.RepLevels.end()) {
        NextTraps = NoNextLevel;
        NextHouseValue = NoNextLevel;
        return;
    }
    const RepLevel& n = next->second;
    NextTraps = n.Influence;
    NextHouseValue = n.RequireMent;
    DrainPerStep = n.EnergyDrain;
    LowEnergyMark = n.LowEnergy;
    MidEnergyMark = n.MidEnergy;
}
}  // namespace

void SetLevelAnnouncer(LevelAnnouncer announcer) { Announcer = announcer; }

void EconomyStep() {
    if (TutorialStep != 0) return;
    // The comparison is strict: the drain starts on the first sub-step after GraceSubSteps have
    // fully passed.
    if (GraceStart < SimClock - GraceSubSteps) {
        Energy -= DrainPerStep;
        Awareness -= Catalogue.Constants.CurrentReputationDrain * GameWorld.PropValue;
    }
    if (Awareness < 0.0) Awareness = 0.0;
}

void ReputationCheck() {
    CurrentTraps = static_cast<int>(AnimatedProps.size());
    CurrentHouseValue = FloorValue();

    // Going from the highest level down lets the level jump: at 1, meeting the needs of 4 goes
    // straight to 4 without announcing 2 or 3. The level never falls here, even if traps or floors
    // are lost.
    for (auto it = Catalogue.RepLevels.rbegin(); it != Catalogue.RepLevels.rend(); ++it) {
        const RepLevel& level = it->second;
        const int number = it->first;
        if (number <= ReputationLevel) break;  // walking down: nothing above the current level is left
        if (CurrentTraps < level.Influence || CurrentHouseValue < level.RequireMent) continue;
        PlayEffect("LevelUp.wav");
        NoteFrameEvent(FrameEventLevelUp);
        ReputationLevel = number;
        const bool higherExists = Catalogue.RepLevels.upper_bound(number) != Catalogue.RepLevels.end();
        if (higherExists && Announcer != nullptr) Announcer(level);
        InterfaceLevel = level;
        UnlockForReputationLevel(number);
        // Publish is skipped on the call that raises the level, so the targets and the drain
        // follow on the next call that raises nothing.
        return;
    }
    Publish();
}

void NewGameEconomy() {
    Energy = Catalogue.Constants.StartingEnergy;
    ReputationLevel = 0;
    // Grace counts from the clock as it stands now, so SimClock must already have its starting
    // value.
    GraceStart = SimClock;
    Awareness = 0.0;
    if (const RepLevel* first = FindRepLevel(0)) InterfaceLevel = *first;
}

void RestartGrace() { GraceStart = SimClock; }
