// The catalogue text ("Sprites.json"), every section read from scratch.
// Whatever it holds, reading it must stay in bounds and leave tables whose
// lookups find the records the maps hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzDirectories();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ResetCatalogue();
    std::string errorText;
    if (!ApplyCatalogueText(text, false, true, errorText)) {
        if (errorText.empty() || !Catalogue.SpriteTypes.empty() || !Catalogue.TileTypes.empty()) std::abort();
        return 0;
    }
    CheckCatalogueLookups();
    return 0;
}
