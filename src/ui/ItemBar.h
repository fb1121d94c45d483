#pragma once
// What the item bar offers in each building mode: tiles, visitors, props,
// traps, doors or the ghost's scare traits, one page at a time. A page
// starts at a remembered key and takes the next entries the reputation
// level allows; the arrows page forward and back, wrapping at both ends.
#include <vector>

struct TileType;
struct SpriteType;
struct DoorType;
struct PlayerTrait;

// The key the current page starts at: a tile, sprite type or door Index,
// or a trait's table position. 0 is the first page. A screen switch
// resets it.
extern int FirstItemKey;

struct ItemEntry {
    int key = 0;  // Index, or the trait's table position
    TileType* tile = nullptr;
    SpriteType* spriteType = nullptr;
    DoorType* door = nullptr;
    PlayerTrait* trait = nullptr;
    bool hasLabel = false;
    int label = 0;  // price shown under the picture
};

// Whether the mode has an item bar at all (the building modes and Ghost
// mode).
bool ModeHasItems(int mode);

// The current page of the mode's list: at most `capacity` entries.
std::vector<ItemEntry> ItemPage(int mode, int capacity);

// The arrows, for the current mode and the current view's slot count.
void ItemPageForward();
void ItemPageBack();
// The same with an explicit mode and page size.
void ItemPageForward(int mode, int capacity);
void ItemPageBack(int mode, int capacity);
