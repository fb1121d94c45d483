/*
 * Gives fuzz targets a temporary asset directory, a base catalogue parsed once, and a check of the
 * lookups against the global Catalogue. The directory and the base catalogue are made on the first
 * call and the same object is returned afterwards. Making the base catalogue replaces what the
 * global Catalogue held, so a target has to load its own data after that first call.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ProgramDirectory.h"

const std::string& PrepareFuzzDirectories() {
    static const std::string directory = [] {
        setenv("WRAITHLY_PROBLEMS", "stderr", 1);
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/wraithly-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        std::string path = std::string(made) + "/";
        OverrideAssetDirectory(path);
        // The handler runs after this function's static is gone, so it keeps
        // its own copy of the path.
        static const char* const removeAtExit = strdup(path.c_str());
        // atexit takes a plain function pointer, so the lambda can capture nothing and reads the
        // path from a static.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        return path;
    }();
    return directory;
}

const DataCatalogue& BaseCatalogue() {
    static const DataCatalogue base = [] {
        PrepareFuzzDirectories();
        std::ifstream in(WRAITHLY_SOURCE_DIR "/content/Sprites.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ResetCatalogue();
        std::string errorText;
        if (!ApplyCatalogueText(text.str(), false, true, errorText)) {
            std::fprintf(stderr, "the base catalogue does not parse: %s\n", errorText.c_str());
            std::abort();
        }
        Catalogue.BaseSpriteTypes = Catalogue.SpriteTypes;
        Catalogue.BaseDoorTypes = Catalogue.DoorTypes;
        Catalogue.BaseTileTypes = Catalogue.TileTypes;
        return Catalogue;
    }();
    return base;
}

void CheckCatalogueLookups() {
    for (const auto& [index, type] : Catalogue.SpriteTypes)
        if (!type || FindSpriteType(index) != type.get()) std::abort();
    for (const auto& [index, door] : Catalogue.DoorTypes)
        if (!door || FindDoorType(index) != door.get()) std::abort();
    for (const auto& [index, tile] : Catalogue.TileTypes) {
        if (!tile) std::abort();
        // Only indices from 0 to MaxTileTableIndex are compared; a type outside that range just
        // has to be non-null.
        if (index >= 0 && index <= MaxTileTableIndex && FindTileType(index) != tile.get()) std::abort();
    }
    for (size_t i = 0; i < Catalogue.PlayerTraits.size(); ++i) (void)FindPlayerTrait(int(i));
    for (const auto& [level, rep] : Catalogue.RepLevels)
        if (FindRepLevel(level) != &rep) std::abort();
    // Goes one index past the end as well; the result is dropped, as only the access matters here.
    for (size_t i = 0; i <= Catalogue.Tooltips.size(); ++i) (void)TooltipAt(i);
    (void)FirstDoorType();
}
