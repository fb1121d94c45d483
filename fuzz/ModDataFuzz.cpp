// A mod's "ModData.json", read the way the mods panel reads it: its Info for
// the description (from the file), then its records on top of the base
// catalogue. A mod may replace base records but never change them, so
// switching every mod off brings the base back as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "data/JsonValues.h"
#include "mods/Mods.h"

namespace {
struct BaseNames {
    std::map<int, std::string> sprites, doors, tiles;
};

BaseNames NamesOf(const DataCatalogue& catalogue) {
    BaseNames names;
    for (const auto& [index, type] : catalogue.BaseSpriteTypes) names.sprites[index] = type->Name;
    for (const auto& [index, door] : catalogue.BaseDoorTypes) names.doors[index] = door->Name;
    for (const auto& [index, tile] : catalogue.BaseTileTypes) names.tiles[index] = tile->Name;
    return names;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const BaseNames baseNames = NamesOf(BaseCatalogue());
    const std::string folder = PrepareFuzzDirectories() + "mod";
    const std::string text(reinterpret_cast<const char*>(data), size);

    static const bool made = std::filesystem::create_directories(folder);
    (void)made;
    if (std::FILE* f = std::fopen((folder + "/ModData.json").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ModRecord record;
    record.folder = folder;
    const std::string description = ModDescription(record);
    JsonTree parsed;
    std::string parseError;
    const bool parses = ParseJsonText(text, parsed, parseError);
    if (!parses && description.rfind("JSON ERROR - ", 0) != 0) std::abort();

    Catalogue = BaseCatalogue();
    std::string errorText;
    if (ApplyCatalogueText(text, true, true, errorText, folder)) CheckCatalogueLookups();

    RestoreBaseTypes();
    CheckCatalogueLookups();
    if (!Catalogue.ModSpriteTypes.empty() || Catalogue.SpriteTypes.size() != baseNames.sprites.size() ||
        Catalogue.DoorTypes.size() != baseNames.doors.size() || Catalogue.TileTypes.size() != baseNames.tiles.size())
        std::abort();
    for (const auto& [index, type] : Catalogue.SpriteTypes)
        if (type->Name != baseNames.sprites.at(index)) std::abort();
    for (const auto& [index, door] : Catalogue.DoorTypes)
        if (door->Name != baseNames.doors.at(index)) std::abort();
    for (const auto& [index, tile] : Catalogue.TileTypes)
        if (tile->Name != baseNames.tiles.at(index)) std::abort();
    return 0;
}
