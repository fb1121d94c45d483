/*
 * Fills the global Catalogue from JSON files or text and puts the base records back when mods are
 * dropped. The readers parse into a local tree first and hand it to ApplySections, which picks a
 * helper by section name. A later file wins in one of two ways: some helpers clear their table
 * first, others merge key by key. Derived data, the IsTree flags and TileTable, is rebuilt last,
 * both after reading and in RestoreBaseTypes.
 */
#include <filesystem>

#include "app/Files.h"
#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "data/DefinitionReaders.h"
#include "data/PropertyNames.h"
#include "platform/ProblemBox.h"

namespace {
void ApplyMeta(const JsonTree& section) {
    for (const auto& [name, value] : section) ApplyMetaValue(Catalogue.Constants, name, value.data());
}

// Nothing is cleared here, so a mod that lists one key replaces that phrase and leaves the other
// phrases in place.
void ApplyTranslations(const JsonTree& section) {
    for (const auto& [key, value] : section) Catalogue.TranslationMatrix[key] = value.data();
}

// Cleared first, so a file with this section replaces the whole table; a file without it leaves
// the table alone.
void ApplyRepLevels(const JsonTree& section) {
    Catalogue.RepLevels.clear();
    for (const auto& [name, value] : section) ReadRepLevel(name, value);
}

void ApplyTooltips(const JsonTree& section) {
    Catalogue.Tooltips.clear();
    for (const auto& entry : section) Catalogue.Tooltips.insert(entry.second.data());
}

void ApplyPlayerTraits(const JsonTree& section, const RecordSource& source) {
    // Frees before reading: done after the loop, this would also drop any sounds the new traits
    // had stored under owner -1.
    CatalogueFreeSounds(-1);
    Catalogue.PlayerTraits.clear();
    for (const auto& entry : section) ReadPlayerTrait(entry.second, source);
}

void ApplyTrees(const JsonTree& section) {
    Catalogue.TreeIndexes.clear();
    for (const auto& entry : section) Catalogue.TreeIndexes.insert(NodeInt(entry.second));
}

// Every root member in document order; a section may come more than once
// and each occurrence does its own start-of-section work.
void ApplySections(const JsonTree& root, bool fullSections, const RecordSource& source) {
    for (const auto& [name, section] : root) {
        if (name == "Meta")
            ApplyMeta(section);
        else if (name == "TranslationMatrix")
            ApplyTranslations(section);
        else if (name == "RepLevels")
            ApplyRepLevels(section);
        else if (name == "Tooltips")
            ApplyTooltips(section);
        else if (name == "PlayerTraits")
            ApplyPlayerTraits(section, source);
        else if (name == "Trees")
            ApplyTrees(section);
        else if (!fullSections)
            continue;
        else if (name == "Sprites") {
            for (const auto& entry : section) ReadSpriteType(entry.second, source);
        } else if (name == "Tiles") {
            for (const auto& entry : section) ReadTileType(entry.second, source);
        } else if (name == "Doors") {
            for (const auto& entry : section) ReadDoorType(entry.second, source);
        }
    }
    // Waits until the loop is over because Trees may come before or after Sprites in a file, and
    // the flags depend on both.
    ApplyTreeFlags();
    RebuildTileTable();
}

bool LoadFile(const std::string& path, bool fullSections, const RecordSource& source) {
    EnsurePropertyNames();
    JsonTree root;
    std::string errorText;
    if (!ParseJsonFile(path, root, errorText)) {
        ShowProblem("There is an issues with the " + path + " file - " + errorText);
        // Without its base file the game cannot run; a broken mod is only
        // skipped, and the game goes on with the others.
        if (!source.FromMod) QuitRequested = true;
        return false;
    }
    ApplySections(root, fullSections, source);
    return true;
}

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }
}  // namespace

bool LoadCatalogue(const std::string& path) {
    // No path means the base file, with FromMod false. Any given path counts as a mod:
    // "mods/a/ModData.json" gets the folder "mods/a".
    if (path.empty()) return LoadFile(AssetPath("Sprites.json"), true, RecordSource{});
    return LoadFile(path, true, RecordSource{true, FolderOf(path)});
}

bool ReloadBaseSections() { return LoadFile(AssetPath("Sprites.json"), false, RecordSource{}); }

bool ApplyCatalogueText(const std::string& text, bool fromMod, bool fullSections, std::string& errorText,
                        const std::string& sourceFolder) {
    EnsurePropertyNames();
    JsonTree root;
    if (!ParseJsonText(text, root, errorText)) return false;
    ApplySections(root, fullSections, RecordSource{fromMod, sourceFolder});
    return true;
}

void RestoreBaseTypes() {
    // Sound sets of the indexes a mod touched belong to the mod's records;
    // give them back to the base records (or to nobody).
    std::set<int> touched;
    // Collected before the mod lists are cleared below; the set makes an Index that was read twice
    // count once.
    for (const auto& type : Catalogue.ModSpriteTypes) touched.insert(type->Index);

    Catalogue.SpriteTypes = Catalogue.BaseSpriteTypes;
    Catalogue.TileTypes = Catalogue.BaseTileTypes;
    Catalogue.DoorTypes = Catalogue.BaseDoorTypes;
    Catalogue.ModSpriteTypes.clear();
    Catalogue.ModTileTypes.clear();
    Catalogue.ModDoorTypes.clear();

    // Runs after the maps are restored, so that FindSpriteType answers with the base record. An
    // Index that only a mod defined finds nothing, and its sounds are just freed.
    for (int index : touched) {
        CatalogueFreeSounds(index);
        if (const SpriteType* type = FindSpriteType(index))
            for (const auto& [event, files] : type->Audio)
                for (const std::string& file : files) CatalogueAddSound(event, file, index);
    }
    ApplyTreeFlags();
    RebuildTileTable();
}
