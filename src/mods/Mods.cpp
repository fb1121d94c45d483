/*
 * Keeps the mods found on disk and the ordered choice of those switched on, and rebuilds the
 * catalogue from that choice. ScanMods fills ModList, and ModPageEntries hands out pointers to its
 * records, which ModDescription and ToggleMod then work on. Toggling changes just the record and
 * ActiveMods; the catalogue follows when ApplyMods runs. ApplyMods works from ActiveMods alone,
 * front to back, and does not look at the records.
 */
#include "mods/Mods.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "data/DataCatalogue.h"
#include "data/JsonValues.h"
#include "haunting/Bulldozer.h"
#include "platform/ProgramDirectory.h"
#include "platform/RegularFile.h"
#include "sprites/PlacementPreview.h"
#include "sprites/Registries.h"
#include "world/Doors.h"

std::map<std::string, ModRecord> ModList;
// Must name the same mods as the records whose active flag is set; ToggleMod and DeactivateAllMods
// change both sides together.
std::vector<std::string> ActiveMods;

namespace {

// Both texts become "JSON ERROR" before the file is opened, so whatever "Info" does not supply
// keeps that text. A file with a "Name" but no "Description" ends with its own name and "JSON
// ERROR" as description.
void ReadModInfo(ModRecord& record) {
    record.name = "JSON ERROR";
    record.description = "JSON ERROR";
    JsonTree root;
    std::string error;
    if (!ParseJsonFile(record.folder + "/ModData.json", root, error)) {
        std::fprintf(stderr, "Can't find the Json for mod %s%s\n", record.folder.c_str(), error.c_str());
        record.description = "JSON ERROR - " + error;
        return;
    }
    for (const auto& [member, info] : root) {
        if (member != "Info") continue;
        for (const auto& [key, value] : info) {
            if (key == "Name")
                record.name = value.data();
            else if (key == "Description")
                record.description = value.data();
        }
    }
}

// Textures the mod records loaded that no base record shares. The base
// records come back with their own pictures; these stay loaded, unused.
void ReportUnusedModTextures() {
    std::set<unsigned> base;
    for (const auto& [index, type] : Catalogue.BaseSpriteTypes) base.insert(type->Texture);
    for (const auto& [index, door] : Catalogue.BaseDoorTypes) base.insert(door->Texture);
    for (const auto& [index, tile] : Catalogue.BaseTileTypes)
        base.insert({tile->FloorTexture, tile->CheckerTexture, tile->LeftWallTexture, tile->RightWallTexture});

    std::set<unsigned> orphans;
    auto consider = [&](unsigned texture) {
        // Zero is passed over, and the set holds a texture once however many mod records share it.
        // With base textures 3 and 4 and mod textures 0, 4, 7 and 7, one orphan is left, 7, and
        // one line is printed.
        if (texture != 0 && base.count(texture) == 0) orphans.insert(texture);
    };
    for (const auto& type : Catalogue.ModSpriteTypes) consider(type->Texture);
    for (const auto& door : Catalogue.ModDoorTypes) consider(door->Texture);
    for (const auto& tile : Catalogue.ModTileTypes)
        for (unsigned t : {tile->FloorTexture, tile->CheckerTexture, tile->LeftWallTexture, tile->RightWallTexture})
            consider(t);
    for (size_t i = 0; i < orphans.size(); ++i) std::printf("Remove Texture is Not Set Up\n");
}

}  // namespace

ThumbnailCheck ThumbnailProblem(const std::string& folder, std::string& why) {
    const std::string path = folder + "/Thumbnail.png";
    std::vector<unsigned char> head;
    // A PNG's width and height end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk
    // type, then 4 for each side. Nothing beyond that is needed here.
    switch (ReadRegularFileStart(path, 24, head, &why)) {
        case FileReadResult::Read:
            break;
        case FileReadResult::Missing:
            return ThumbnailCheck::Missing;
        default:
            return ThumbnailCheck::Refused;
    }
    if (!ResolvesInside(path, folder)) {
        why = "it leads outside the mod's folder";
        return ThumbnailCheck::Refused;
    }
    static const unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test comes first because the other two, and the size reads below, index up to
    // byte 23.
    if (head.size() < 24 || !std::equal(Signature, Signature + 8, head.begin()) ||
        !std::equal(head.begin() + 12, head.begin() + 16, "IHDR")) {
        why = "it is not a PNG picture";
        return ThumbnailCheck::Refused;
    }
    auto big = [&](size_t at) {
        // PNG numbers are stored high byte first: 00 00 04 00 gives 4 << 8 = 1024. The casts keep
        // a high byte of 128 or more from being shifted into a sign bit.
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    const uint32_t width = big(16), height = big(20);
    if (width == 0 || height == 0 || width > MaxThumbnailSide || height > MaxThumbnailSide) {
        why = "its header says " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
              std::to_string(MaxThumbnailSide) + " x " + std::to_string(MaxThumbnailSide);
        return ThumbnailCheck::Refused;
    }
    return ThumbnailCheck::Usable;
}

void ScanMods() {
    // Scanning again would bring nothing new into a filled list, and leaving it alone keeps the
    // active flags and the pointers handed out by ModPageEntries.
    if (!ModList.empty()) return;
    const std::string directory = ModDirectory();
    std::error_code ec;
    std::filesystem::directory_iterator it(directory, ec), end;
    // Errors land in ec instead of being thrown. A folder that cannot be opened skips the loop,
    // and an error midway ends it with the mods found so far kept.
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_directory(kind)) continue;
        const std::string name = it->path().filename().string();
        if (name == "." || name == "..") continue;
        ModRecord record;
        // No separator is added, so the directory has to end with one. The same string is the map
        // key and the entry ToggleMod puts in ActiveMods.
        record.folder = directory + name;
        ModList.emplace(record.folder, record);
    }
}

std::vector<ModRecord*> ModPageEntries(int page) {
    std::vector<ModRecord*> entries;
    if (page < 0) return entries;
    const size_t first = size_t(page) * ModsPerPage;
    // Must precede std::next, which may not step past the end. With 7 mods, page 1 starts at 5 and
    // gives two records, while page 2 starts at 10 and gives none.
    if (first >= ModList.size()) return entries;
    auto it = std::next(ModList.begin(), static_cast<long>(first));
    for (; it != ModList.end() && entries.size() < size_t(ModsPerPage); ++it) entries.push_back(&it->second);
    return entries;
}

const std::string& ModDescription(ModRecord& record) {
    if (record.description == "NO DATA") ReadModInfo(record);
    return record.description;
}

// The flag is flipped first and the list then brought in line with it. Switching a mod off and on
// again moves it to the end: from A, B, toggling A twice leaves B, A, which changes the order
// ApplyMods loads them in.
void ToggleMod(ModRecord& record) {
    record.active = !record.active;
    auto found = std::find(ActiveMods.begin(), ActiveMods.end(), record.folder);
    if (record.active) {
        if (found == ActiveMods.end()) ActiveMods.push_back(record.folder);
    } else if (found != ActiveMods.end()) {
        ActiveMods.erase(found);
    }
}

void ApplyMods() {
    // Sprites, doors and the placement choice point at catalogue records,
    // and the records of a mod being switched off are about to go. The
    // loading screen builds a fresh property afterwards anyway, and the
    // menu starts or loads a game from there.
    RemoveAllSprites();
    RemoveAllBulldozers();
    RemoveAllDoors();
    SelectedDoorType = nullptr;

    // Has to run before the restore, while the catalogue still holds the mod records of the
    // previous apply.
    ReportUnusedModTextures();
    RestoreBaseTypes();
    ReloadBaseSections();
    for (const std::string& folder : ActiveMods) LoadCatalogue(folder + "/ModData.json");
    ChoosePlacement(-1);
    Catalogue.AssetsLoaded = false;
}

void DeactivateAllMods() {
    ActiveMods.clear();
    for (auto& [folder, record] : ModList) record.active = false;
}

// Destroys the records, so pointers from ModPageEntries must not be used afterwards. The empty
// list makes the next ScanMods read the directory again.
void ForgetMods() {
    ModList.clear();
    ActiveMods.clear();
}
