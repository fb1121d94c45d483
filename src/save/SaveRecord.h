#pragma once
// A saved game in memory: the grid, the props, the slot picture and the
// five numbers of the game state. People are never saved.
//
// File layout (little-endian throughout):
//   0                   12 bytes  version text, no terminator
//   12                  4         Width (signed)
//   16                  4         Height (signed)
//   20                  20 W H    the cells, row-major (SavedCell)
//   20 + 20WH           4         byte length of the props, 24 P (signed)
//   24 + 20WH           24 P      the props (SavedProp)
//   24 + 20WH + 24P     262144    the picture, RGBA rows, bottom row first
//   then                400       Energy, ReputationLevel, IntroducedTraits,
//                                 Awareness, InGameTicks, 380 zero bytes
// "Wraithly0.05" files stop after the picture.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr char SaveVersion06[] = "Wraithly0.06";
inline constexpr char SaveVersion05[] = "Wraithly0.05";
inline constexpr size_t SaveVersionLength = 12;
inline constexpr size_t SavedCellBytes = 20;
inline constexpr size_t SavedPropBytes = 24;
inline constexpr int SavePictureSide = 256;
inline constexpr size_t SavePictureBytes = 256 * 256 * 4;
inline constexpr size_t SaveTrailerBytes = 400;
// An awareness field holding this value is ignored when read.
inline constexpr uint32_t IgnoredAwarenessValue = 234567890;

// Index 0 in the wall and door fields means "none".
struct SavedCell {
    int32_t Tile = 0;
    int32_t RowWall = 0;  // tile type whose left-wall picture the wall shows
    int32_t ColWall = 0;  // tile type whose right-wall picture the wall shows
    int32_t ColDoor = 0;  // door type Index
    int32_t RowDoor = 0;

    bool operator==(const SavedCell&) const = default;
};

struct SavedProp {
    int32_t TypeIndex = 0;
    double X = 0.0;
    double Y = 0.0;

    bool operator==(const SavedProp&) const = default;
};

struct SaveRecord {
    std::string Name = "null";  // file name in the save directory
    std::string Version = SaveVersion06;
    std::vector<SavedCell> Cells;
    int32_t Width = 0;
    int32_t Height = 0;
    uint32_t Energy = 0;
    uint32_t Awareness = 0;
    uint32_t IntroducedTraits = 0;
    int32_t InGameTicks = 0;
    int32_t ReputationLevel = 0;
    std::vector<SavedProp> Props;
    std::vector<unsigned char> Picture;  // SavePictureBytes once captured or read
    std::vector<unsigned char> Buffer;   // the serialised file
    // Why the record could not be read or applied, in words the slot can
    // show; empty when nothing went wrong (a missing file is not a problem).
    std::string Problem;
    // Props the last ApplySave left out because the game could never have
    // placed them (a second trap in a room, two props on one cell).
    int DroppedProps = 0;
};
