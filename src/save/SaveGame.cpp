#include "save/SaveGame.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>

#include "app/Files.h"
#include "app/FrameStats.h"
#include "app/LoopState.h"
#include "audio/Sound.h"
#include "data/DataCatalogue.h"
#include "haunting/Bulldozer.h"
#include "haunting/Economy.h"
#include "platform/ProgramDirectory.h"
#include "platform/RegularFile.h"
#include "save/Autosave.h"
#include "save/IntroducedTraits.h"
#include "save/SaveFile.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "ui/Messages.h"
#include "world/Doors.h"
#include "world/Movement.h"
#include "world/Props.h"
#include "world/Reachability.h"
#include "world/StartingMap.h"
#include "world/World.h"

namespace {

// Optional: without a drawer, saves get a black picture.
SavePictureDrawer PictureDrawer = nullptr;
// Set by a failed SaveGame and emptied by the next one that succeeds.
std::string SaveProblem;

// Where a record's picture really comes from: its mod's own copy when the
// mod has one, otherwise the shared asset. Two tile types showing the same
// file show the same wall.
std::string PictureSource(const TileType& t, const std::string& name) {
    if (!t.SourceFolder.empty() && !name.empty()) {
        // With an error code, a file that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        std::string local = t.SourceFolder + "/" + name;
        if (std::filesystem::is_regular_file(local, ec)) return local;
    }
    return name;
}

// Wall picture -> the highest tile type Index showing it, for one side.
struct WallTables {
    // One table per side, because the same file may serve as the left picture of one tile type and
    // the right picture of another.
    std::map<std::string, int> left, right;

    WallTables() {
        for (const auto& [index, type] : Catalogue.TileTypes) {
            left[PictureSource(*type, type->ImageL)] = index;
            right[PictureSource(*type, type->ImageR)] = index;
        }
    }

    // An edge that never had a picture shows what a tile without wall
    // pictures shows; a tile type no longer in the catalogue shows nothing
    // we can name, and the wall is stored as none.
    int Lookup(int16_t picture, bool leftSide) const {
        // The cell's texture number is turned into its picture first, so tile types sharing a
        // picture are all saved under one number.
        const std::map<std::string, int>& table = leftSide ? left : right;
        std::string key;
        if (picture != -1) {
            const TileType* t = FindTileType(picture);
            if (t == nullptr) return 0;
            key = PictureSource(*t, leftSide ? t->ImageL : t->ImageR);
        }
        auto it = table.find(key);
        return it == table.end() ? 0 : it->second;
    }
};

// Truncated toward zero and kept inside what the unsigned field can carry
// back: a negative number would come back as four billion.
uint32_t StoredAmount(double value) {
    // Written as a negated test so that NaN also ends up as 0.
    if (!(value > 0.0)) return 0;
    // Converting a double too large for the type is undefined, hence the cap: 12.9 is stored as
    // 12, five billion as 4294967295.
    if (value >= 4294967295.0) return 4294967295u;
    return static_cast<uint32_t>(value);
}

// The record holds 32-bit numbers but the world's cells take 16. 40000 would turn negative when
// narrowed, so it is refused beforehand.
bool FitsCellField(int32_t v) {
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

bool Refuse(SaveRecord& record, const std::string& why) {
    record.Problem = why;
    return false;
}

// Puts the saved props back and answers how many were left out because
// the game itself could never have placed them: beyond one prop a cell, or
// a prop on a cell another one already holds. Two traps in one room are
// kept: laying one floor across two trapped rooms makes exactly that. A
// type the catalogue no longer has is skipped as always (its mod is off),
// and not counted.
int PlaceSavedProps(const SaveRecord& record) {
    const int W = GameWorld.Width, H = GameWorld.Height;
    const size_t cells = size_t(W) * size_t(H);
    std::vector<uint8_t> trapCell(cells, 0);  // cells a trap stands on
    size_t placed = 0;
    int dropped = 0;
    for (const SavedProp& p : record.Props) {
        SpriteType* type = FindSpriteType(p.TypeIndex);
        if (type == nullptr || !type->Prop) continue;
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
        const GridPos at = CellAt(p.X, p.Y);
        if (at.col < 0 || at.row < 0 || at.col >= W || at.row >= H) continue;
        if (placed >= cells) {
            ++dropped;
            continue;
        }
        const int cell = at.row * W + at.col;
        if (type->Animates) {
            if (trapCell[size_t(cell)] || CellRef(cell).Occupied) {
                ++dropped;
                continue;
            }
            if (PlaceAnimatedProp(type->Index, p.X, p.Y) == nullptr) {
                ++dropped;
                continue;
            }
            trapCell[size_t(cell)] = 1;
        } else {
            const Footprint f = FootprintOf(type->PlacementType);
            bool onTrap = false;
            for (int drow = 0; drow < f.rows && !onTrap; ++drow)
                for (int dcol = 0; dcol < f.columns && !onTrap; ++dcol) {
                    const int col = at.col + dcol, row = at.row + drow;
                    onTrap = col < W && row < H && trapCell[size_t(row * W + col)];
                }
            if (onTrap || PlaceProp(cell, type) == nullptr) {
                ++dropped;
                continue;
            }
        }
        ++placed;
    }
    return dropped;
}

}  // namespace

void SetSavePictureDrawer(SavePictureDrawer drawer) { PictureDrawer = drawer; }

void CaptureSave(SaveRecord& record) {
    CaptureSaveState(record);
    record.Picture.clear();
    if (PictureDrawer == nullptr || !PictureDrawer(record.Picture) || record.Picture.size() != SavePictureBytes) {
        record.Picture.resize(SavePictureBytes);
        for (size_t i = 0; i < SavePictureBytes; i += 4) {
            record.Picture[i] = record.Picture[i + 1] = record.Picture[i + 2] = 0;
            record.Picture[i + 3] = 255;
        }
    }
}

void CaptureSaveState(SaveRecord& record) {
    const World& w = GameWorld;
    record.Version = SaveVersion06;
    record.Width = w.Width;
    record.Height = w.Height;
    record.Problem.clear();

    const WallTables walls;
    record.Cells.assign(w.Cells.size(), SavedCell{});
    for (size_t i = 0; i < w.Cells.size(); ++i) {
        const Cell& c = w.Cells[i];
        SavedCell& s = record.Cells[i];
        s.Tile = c.Tile;
        s.RowWall = c.RowWall ? walls.Lookup(c.RowWallTexture, true) : 0;
        s.ColWall = c.ColWall ? walls.Lookup(c.ColWallTexture, false) : 0;
        s.ColDoor = c.ColDoor ? c.ColDoor->TypeIndex : 0;
        s.RowDoor = c.RowDoor ? c.RowDoor->TypeIndex : 0;
    }

    record.Props.clear();
    for (const auto& [id, sprite] : AllSprites)
        if (sprite->type != nullptr && sprite->type->Prop)
            record.Props.push_back({sprite->typeIndex, sprite->position.x, sprite->position.y});

    record.Energy = StoredAmount(Energy);
    record.Awareness = StoredAmount(Awareness);
    record.ReputationLevel = ReputationLevel;
    record.InGameTicks = InGameTicks;
    record.IntroducedTraits = PackIntroducedTraits();
}

bool SaveGame(const std::string& name) {
    NoteFrameEvent(FrameEventSave);
    SaveRecord record;
    record.Name = name;
    CaptureSave(record);
    SerialiseSave(record);
    if (!WriteSaveFile(name, record.Buffer)) {
        SaveProblem = "The game could not be saved: " + name + " could not be written in " + SaveDirectory() + ".";
        return false;
    }
    SaveProblem.clear();
    // The autosave is only a safety net: the game still belongs in a slot.
    if (name != AutosaveName) MarkGameKept();
    return true;
}

const std::string& LastSaveProblem() { return SaveProblem; }

size_t LargestSaveBytes() {
    const size_t cells = size_t(GridSize) * size_t(GridSize);
    return SaveVersionLength + 8 + SavedCellBytes * cells + 4 + SavedPropBytes * MaxSavedProps() + SavePictureBytes +
           SaveTrailerBytes;
}

size_t MaxSavedProps() { return size_t(GridSize) * size_t(GridSize); }

bool ReadSave(SaveRecord& record, const std::string& name) {
    record.Name = name;
    record.Problem.clear();
    record.DroppedProps = 0;
    std::vector<unsigned char> bytes;
    std::string why;
    switch (ReadRegularFile(SaveDirectory() + name, LargestSaveBytes(), bytes, &why)) {
        case FileReadResult::Read:
            break;
        case FileReadResult::Missing:
            return false;  // an empty slot, not a problem
        case FileReadResult::TooLarge:
            return Refuse(record, "The saved game is damaged: it is larger than any saved game can be.");
        case FileReadResult::NotRegular:
            return Refuse(record, "The saved game is damaged: " + name + " is not a regular file.");
        default:
            return Refuse(record, "The saved game is damaged: " + name + " could not be read.");
    }
    if (!ParseSave(bytes, record)) return false;
    record.Buffer = std::move(bytes);
    return SaveFitsGame(record);
}

// Changes nothing but Problem. ApplySave asks again, so a record that did not come through
// ReadSave is checked too.
bool SaveFitsGame(SaveRecord& record) {
    if (record.Width != GridSize || record.Height != GridSize)
        return Refuse(record, "This saved game is for a " + std::to_string(record.Width) + " by " +
                                  std::to_string(record.Height) + " property; this game's is " +
                                  std::to_string(GridSize) + " by " + std::to_string(GridSize) + ".");
    // The size fields and the cell list are separate, and ApplySave walks the list, so both have
    // to agree with the grid.
    if (record.Cells.size() != size_t(GridSize) * GridSize)
        return Refuse(record, "The saved game is damaged: it has the wrong number of cells.");
    for (const SavedCell& c : record.Cells)
        if (!FitsCellField(c.Tile) || !FitsCellField(c.RowWall) || !FitsCellField(c.ColWall))
            return Refuse(record, "The saved game is damaged: a cell holds a tile number out of range.");
    record.Problem.clear();
    return true;
}

bool ApplySave(SaveRecord& record) {
    if (!SaveFitsGame(record)) return false;
    if (GameWorld.Width > 0 && (GameWorld.Width != record.Width || GameWorld.Height != record.Height))
        return Refuse(record, "This saved game does not fit the property of the running game.");

    // What the last game had to say (a zombie at the door, a half-read
    // lesson) means nothing in the one now loaded.
    ClearMessages();
    RemoveAllSprites();
    RemoveAllBulldozers();
    RemoveAllDoors();
    ClearCells();
    BuildStartingMap();
    UpdateReachability();
    ReputationLevel = 0;
    Energy = Catalogue.Constants.StartingEnergy;
    Awareness = 0.0;

    // The starting house's doors go too: the saved cells alone decide
    // where doors stand, and a door no cell points at would only linger in
    // the registry.
    RemoveAllDoors();
    for (size_t i = 0; i < record.Cells.size(); ++i) {
        const SavedCell& s = record.Cells[i];
        Cell& c = GameWorld.Cells[i];
        c = Cell{};
        c.Tile = static_cast<int16_t>(s.Tile);
        if (s.RowWall != 0) {
            c.RowWall = 1;
            c.RowWallTexture = static_cast<int16_t>(s.RowWall);
        }
        if (s.ColWall != 0) {
            c.ColWall = 1;
            c.ColWallTexture = static_cast<int16_t>(s.ColWall);
        }
        const int cell = static_cast<int>(i);
        if (s.RowDoor != 0) {
            c.RowDoor = CreateDoor(cell, s.RowDoor, DoorOnRowEdge);
            c.RowWall = 0;
        }
        if (s.ColDoor != 0) {
            c.ColDoor = CreateDoor(cell, s.ColDoor, DoorOnColEdge);
            c.ColWall = 0;
        }
    }

    RemoveAllSprites();
    record.DroppedProps = PlaceSavedProps(record);
    if (record.DroppedProps > 0)
        std::fprintf(stderr, "%s: %d saved props could not stand where they were saved and were left out\n",
                     record.Name.c_str(), record.DroppedProps);

    GameWorld.Width = record.Width;
    GameWorld.Height = record.Height;
    Energy = record.Energy;
    ReputationLevel = record.ReputationLevel;
    InGameTicks = record.InGameTicks;
    Awareness = record.Awareness;
    UnpackIntroducedTraits(record.IntroducedTraits);
    // The level shown in the header is the loaded one, not the last rise
    // of the previous game; the running cost starts after a fresh grace.
    if (const RepLevel* level = FindRepLevel(ReputationLevel)) InterfaceLevel = *level;
    RestartGrace();

    GameWorld.GeometryDirty = true;
    UpdateReachability();
    return true;
}

void DeleteSave(const SaveRecord& record) {
    if (record.Name == "null" || !SaveFileExists(record.Name)) return;
    std::error_code ec;
    // A failed removal is ignored and does not throw.
    std::filesystem::remove(SaveDirectory() + record.Name, ec);
}

bool SaveGameAndTell(const std::string& name) {
    if (SaveGame(name)) {
        ShowMessageCode(MsgSaveTheGame);
        return true;
    }
    ShowMessageWithPicture(LastSaveProblem(), 1.0, nullptr);
    PlayEffect("Interface_Cancel.wav");
    return false;
}

bool LoadGameAndTell(const std::string& name) {
    NoteFrameEvent(FrameEventLoadGame);
    SaveRecord record;
    if (ReadSave(record, name) && ApplySave(record)) {
        MarkGameKept();
        if (record.DroppedProps > 0)
            ShowMessageAtTop(std::to_string(record.DroppedProps) +
                                 " saved props could not stand where they were saved and were left out.",
                             3.0);
        return true;
    }
    const std::string why = record.Problem.empty() ? "There is no saved game called " + name + "." : record.Problem;
    ShowMessageWithPicture(why, 1.0, nullptr);
    PlayEffect("Interface_Cancel.wav");
    return false;
}
