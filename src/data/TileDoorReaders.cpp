/*
 * Reads floor kinds and doors from JSON into the Catalogue, each stored under its Index and also
 * listed separately when it comes from a mod. The two treat a repeated Index differently. A tile
 * is always a new object that takes the old one's place, while a door is updated so that its
 * loaded texture and atlas frames survive, with a copy made first when a mod changes a base door.
 */
#include "data/DataCatalogue.h"
#include "data/DefinitionReaders.h"

TileType ParseTileType(const JsonTree& member) {
    TileType tile;
    for (const auto& [key, value] : member) {
        if (key == "Name")
            tile.Name = value.data();
        else if (key == "Index")
            tile.Index = NodeInt(value);
        else if (key == "Image")
            tile.Image = value.data();
        else if (key == "Checker") {
            // HasChecker records that the member was present, whatever its text.
            tile.Checker = value.data();
            tile.HasChecker = true;
        } else if (key == "Walls")
            tile.Walls = NodeBool(value);
        else if (key == "ImageL")
            tile.ImageL = value.data();
        else if (key == "ImageR")
            tile.ImageR = value.data();
        else if (key == "Block")
            tile.Block = NodeBool(value);
        else if (key == "RepRequired")
            tile.RepRequired = NodeInt(value);
        else if (key == "EnergyRequired")
            tile.EnergyRequired = NodeInt(value);
    }
    return tile;
}

// The new record starts with all texture names at 0, so nothing loaded for an earlier tile of the
// same Index carries over.
void ReadTileType(const JsonTree& member, const RecordSource& source) {
    auto tile = std::make_shared<TileType>(ParseTileType(member));
    tile->FromMod = source.FromMod;
    tile->SourceFolder = source.Folder;
    Catalogue.TileTypes[tile->Index] = tile;
    if (source.FromMod) Catalogue.ModTileTypes.push_back(tile);
}

DoorType ParseDoorType(const JsonTree& member) {
    DoorType door;
    for (const auto& [key, value] : member) {
        if (key == "Name")
            door.Name = value.data();
        else if (key == "Index")
            door.Index = NodeInt(value);
        else if (key == "PlacementType")
            door.TwoByTwo = value.data() == "2X2";
        else if (key == "TextureName")
            door.TextureName = value.data();
        else if (key == "JsonName")
            door.JsonName = value.data();
        else if (key == "BrainName")
            door.BrainName = value.data();
        else if (key == "Width")
            door.Width = NodeReal(value);
        else if (key == "Height")
            door.Height = NodeReal(value);
        else if (key == "Animates")
            door.Animates = NodeBool(value);
        else if (key == "Prop")
            door.Prop = NodeBool(value);
        else if (key == "Frames") {
            std::vector<int> frames = NodeInts(value);
            // Appends to what the list already holds, unlike the other members, which overwrite.
            // Two "Frames" members of [1, 2] and [3] add 1, 2, 3.
            door.Frames.insert(door.Frames.end(), frames.begin(), frames.end());
        } else if (key == "SludgeX_L")
            door.SludgeX_L = NodeFloat(value);
        else if (key == "SludgeY_L")
            door.SludgeY_L = NodeFloat(value);
        else if (key == "SludgeX_R")
            door.SludgeX_R = NodeFloat(value);
        else if (key == "SludgeY_R")
            door.SludgeY_R = NodeFloat(value);
    }
    return door;
}

namespace {
// The values a "Doors" member sets; the texture, the atlas frames cut from
// it and the record's origin stay with the record.
void CopyDoorValues(DoorType& into, const DoorType& from) {
    // Copies values without knowing which the JSON named: a member left out arrives as DoorType's
    // default and overwrites the earlier value. A field added to ParseDoorType needs a line here
    // too, or it is lost when an existing door is read again.
    into.Name = from.Name;
    into.Index = from.Index;
    into.TwoByTwo = from.TwoByTwo;
    into.TextureName = from.TextureName;
    into.JsonName = from.JsonName;
    into.BrainName = from.BrainName;
    into.Width = from.Width;
    into.Height = from.Height;
    into.Animates = from.Animates;
    into.Prop = from.Prop;
    into.Frames = from.Frames;
    into.SludgeX_L = from.SludgeX_L;
    into.SludgeY_L = from.SludgeY_L;
    into.SludgeX_R = from.SludgeX_R;
    into.SludgeY_R = from.SludgeY_R;
}
}  // namespace

void ReadDoorType(const JsonTree& member, const RecordSource& source) {
    DoorType parsed = ParseDoorType(member);
    auto found = Catalogue.DoorTypes.find(parsed.Index);
    if (found == Catalogue.DoorTypes.end()) {
        // parsed is moved from here, so the Index is taken from the new door afterwards.
        auto door = std::make_shared<DoorType>(std::move(parsed));
        door->FromMod = source.FromMod;
        door->SourceFolder = source.Folder;
        Catalogue.DoorTypes[door->Index] = door;
        if (source.FromMod) Catalogue.ModDoorTypes.push_back(door);
        return;
    }
    // A reference to the map's own slot, so assigning to it below changes which door the Catalogue
    // holds.
    std::shared_ptr<DoorType>& existing = found->second;
    // True just for the first mod change to a base door. Once the slot holds a mod's copy, later
    // reads edit that copy in place and ModDoorTypes does not list it again.
    if (source.FromMod && !existing->FromMod) {
        // A mod retuning a base door keeps the loaded texture and its frames
        // but works on its own copy, so reverting the mods brings the base
        // door back unchanged.
        auto door = std::make_shared<DoorType>(*existing);
        door->FromMod = true;
        door->SourceFolder = source.Folder;
        existing = door;
        Catalogue.ModDoorTypes.push_back(door);
    }
    // Must follow the swap above, or a mod's values would be written into the base door itself.
    CopyDoorValues(*existing, parsed);
    // The texture is kept, but the names may have changed, so the door is marked as not loaded.
    existing->AssetsLoaded = false;
}
