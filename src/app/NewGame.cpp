#include "app/NewGame.h"

#include "sprites/Registries.h"
#include "world/Doors.h"
#include "world/Reachability.h"
#include "world/StartingMap.h"
#include "world/World.h"

void NewGameReset() {
    RemoveAllSprites();
    // the bulldozers leave with their own registry here
    RemoveAllDoors();
    ClearCells();
    BuildStartingMap();
    UpdateReachability();
    // the economy starts afresh here: level 0, the grace period, the
    // starting energy and no awareness
}
