/*
 * Clears sprites, bulldozers, doors and cells before the starting map is built, then updates
 * reachability on the finished map; the economy comes last.
 */
#include "app/NewGame.h"

#include "app/FrameStats.h"
#include "haunting/Bulldozer.h"
#include "haunting/Economy.h"
#include "sprites/Registries.h"
#include "world/Doors.h"
#include "world/Reachability.h"
#include "world/StartingMap.h"
#include "world/World.h"

void NewGameReset() {
    NoteFrameEvent(FrameEventNewGame);
    RemoveAllSprites();
    RemoveAllBulldozers();
    RemoveAllDoors();
    ClearCells();
    BuildStartingMap();
    UpdateReachability();
    NewGameEconomy();
}
