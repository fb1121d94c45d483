#pragma once
// A floor kind the player lays: ground, road, rubble and the house floors
// with their wall pictures and prices.
#include <string>

#include "data/PictureOutline.h"

struct TileType {
    std::string Name;
    int Index = 0;        // 0 ground, 1 road, 2 rubble; house floors are 3 and up
    std::string Image;    // floor picture
    std::string Checker;  // optional second floor picture
    bool HasChecker = false;
    bool Walls = false;  // laying it raises walls and needs rooms of 2 x 2 or more
    std::string ImageL;  // wall on RowWall edges
    std::string ImageR;  // wall on ColWall edges
    bool Block = false;
    int RepRequired = 0;     // reputation level before it is offered
    int EnergyRequired = 0;  // price per changed cell, and its share of HouseValue

    // Texture names, 0 until the asset loader has loaded them.
    unsigned FloorTexture = 0;
    unsigned CheckerTexture = 0;
    unsigned LeftWallTexture = 0;
    unsigned RightWallTexture = 0;
    // The wall pictures' alpha bytes, as they were read: the walls are cut
    // to what they can show.
    PictureAlpha LeftWallAlpha, RightWallAlpha;

    bool FromMod = false;
    std::string SourceFolder;  // a mod's folder, where its pictures are looked for first
};

// House floors are everything from Index 3 up; 0, 1 and 2 are free to lay.
inline bool IsHouseFloor(int tileIndex) { return tileIndex >= 3; }
