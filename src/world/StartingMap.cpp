/*
 * Builds the opening map on a grid that must already have its size. The order matters: ground goes
 * everywhere, random trees follow, and the later rectangles clear the trees on and around them.
 * Trees planted last could end up on the road or in the house.
 */
#include "world/StartingMap.h"

#include <cstdlib>
#include <iterator>

#include "data/DataCatalogue.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/Rooms.h"
#include "world/TilePlacement.h"
#include "world/World.h"

namespace {

constexpr int GroundTile = 0;
constexpr int RoadTile = 1;
constexpr int StartingFloor = 4;

void PlantWoods() {
    const int W = GameWorld.Width;
    const std::set<int>& trees = Catalogue.TreeIndexes;
    // Without any tree kind the woods stay empty (and no numbers are drawn).
    if (trees.empty()) return;
    const int attempts = W * W / 25;
    for (int i = 0; i < attempts; ++i) {
        int pick = std::rand() % static_cast<int>(trees.size());
        // With W at 128, row and col each come out as 1 to 126, which keeps off the outermost
        // ring.
        int row = std::rand() % (W - 2) + 1;
        int col = std::rand() % (W - 2) + 1;
        SpriteType* type = FindSpriteType(*std::next(trees.begin(), pick));
        if (type != nullptr) PlaceProp(row * W + col, type);
    }
}

}  // namespace

void BuildStartingMap() {
    const int W = GameWorld.Width;
    SetTiles(0, 0, W - 1, W - 1, GroundTile);
    PlantWoods();

    // Clearings in the four corners.
    SetTiles(0, 0, 3, 3, GroundTile);
    SetTiles(0, W - 4, 3, W - 1, GroundTile);
    SetTiles(W - 4, 0, W - 1, 3, GroundTile);
    SetTiles(W - 4, W - 4, W - 1, W - 1, GroundTile);

    // Two lanes from the top edge join in front of the house.
    SetTiles(58, 0, 60, 4, RoadTile);
    SetTiles(68, 0, 70, 4, RoadTile);
    SetTiles(58, 5, 70, 7, RoadTile);
    // Already ground, but laid again to clear trees from between the lanes.
    SetTiles(61, 0, 67, 3, GroundTile);

    if (const DoorType* first = FirstDoorType())
        SelectDoorType(first->Index);
    else
        SelectedDoorType = nullptr;

    PlaceRoom(61, 10, 67, 16, StartingFloor);
    // A cell owns only its top and left edges, so the right and bottom doors go by the cells just
    // outside the floor, in column 68 and row 17.
    const int doors[4] = {10 * W + 64, 13 * W + 61, 13 * W + 68, 17 * W + 64};
    for (int cell : doors) PlaceDoor(cell, true);

    DoorHoverKind = HoverNothing;
    HoverCell = -1;
}
