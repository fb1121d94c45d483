/*
 * Turns a building mode into a list of catalogue entries and cuts that list into pages. Category
 * lists the whole mode, ItemPage collects the offered entries from FirstItemKey on, and the paging
 * functions move FirstItemKey by finding the ends of the shown page in the whole list.
 * FirstItemKey is the only state kept here between calls: the catalogue and ReputationLevel are
 * read afresh, so a new level changes the page at once.
 */
#include "ui/ItemBar.h"

#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "ui/HudLayout.h"

int FirstItemKey = 0;

namespace {

// One entry of a mode's whole category, with whether the level lets the
// player have it.
struct CategoryEntry {
    // Its pointers lead into the catalogue, which keeps ownership.
    ItemEntry entry;
    bool offered = false;
};

bool Allowed(int repRequired) { return repRequired <= ReputationLevel; }

// Everything of the mode's kind in catalogue order, offered or not.
std::vector<CategoryEntry> Category(int mode) {
    std::vector<CategoryEntry> all;
    switch (mode) {
        case ModeTile:
            for (auto& [index, tile] : Catalogue.TileTypes) {
                if (!tile) continue;
                CategoryEntry c;
                c.entry.key = index;
                c.entry.tile = tile.get();
                c.entry.hasLabel = true;
                c.entry.label = tile->EnergyRequired;
                c.offered = Allowed(tile->RepRequired);
                all.push_back(c);
            }
            break;
        case ModeSprite:
        case ModeProp:
        case ModeScareTrap:
            for (auto& [index, type] : Catalogue.SpriteTypes) {
                // The ghost and the bulldozer (negative Indexes) are never
                // placed by hand.
                if (!type || index < 0) continue;
                const bool wanted = mode == ModeSprite ? !type->Prop
                                    : mode == ModeProp ? type->Prop && !type->Animates
                                                       : type->Prop && type->Animates;
                if (!wanted) continue;
                CategoryEntry c;
                c.entry.key = index;
                c.entry.spriteType = type.get();
                c.entry.hasLabel = true;
                c.entry.label = type->Cost;
                c.offered = Allowed(type->RepRequired);
                all.push_back(c);
            }
            break;
        // Doors carry no reputation test and no price, so each one is offered and hasLabel stays
        // false.
        case ModeDoor:
            for (auto& [index, door] : Catalogue.DoorTypes) {
                if (!door) continue;
                CategoryEntry c;
                c.entry.key = index;
                c.entry.door = door.get();
                c.offered = true;
                all.push_back(c);
            }
            break;
        case ModeGhost:
            for (size_t k = 0; k < Catalogue.PlayerTraits.size(); ++k) {
                PlayerTrait& trait = Catalogue.PlayerTraits[k];
                CategoryEntry c;
                // Traits have no Index here, so the table position serves as key and ascends by
                // itself.
                c.entry.key = int(k);
                c.entry.trait = &trait;
                c.entry.hasLabel = true;
                c.entry.label = trait.EnergyReq;
                c.offered = Allowed(trait.RepRequired);
                all.push_back(c);
            }
            break;
        default:
            break;
    }
    return all;
}

// Where the page that starts at `key` begins in the category.
size_t PageStart(const std::vector<CategoryEntry>& all, int key) {
    // Takes the first key not below the wanted one, so a key that is gone lands on its successor:
    // with keys 2, 5, 9, key 4 gives position 1 and key 10 gives 3, the end. This relies on keys
    // ascending in the list.
    size_t i = 0;
    while (i < all.size() && all[i].entry.key < key) ++i;
    return i;
}

// Unlike PageStart this wants the exact key, and answers all.size() when there is none.
size_t Position(const std::vector<CategoryEntry>& all, int key) {
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].entry.key == key) return i;
    return all.size();
}

// Prop and trap pages step back one entry less far, so that the page
// before repeats the first entry of the page it came from.
bool OverlappingBackStep(int mode) { return mode == ModeProp || mode == ModeScareTrap; }

}  // namespace

// These are the modes Category has a case for; a mode added to one belongs in the other too.
bool ModeHasItems(int mode) {
    return mode == ModeTile || mode == ModeSprite || mode == ModeProp || mode == ModeScareTrap || mode == ModeDoor ||
           mode == ModeGhost;
}

std::vector<ItemEntry> ItemPage(int mode, int capacity) {
    std::vector<ItemEntry> page;
    const std::vector<CategoryEntry> all = Category(mode);
    for (size_t i = PageStart(all, FirstItemKey); i < all.size() && int(page.size()) < capacity; ++i)
        if (all[i].offered) page.push_back(all[i].entry);
    return page;
}

void ItemPageForward(int mode, int capacity) {
    const std::vector<ItemEntry> page = ItemPage(mode, capacity);
    const std::vector<CategoryEntry> all = Category(mode);
    if (page.empty()) {
        FirstItemKey = 0;
        return;
    }
    const size_t last = Position(all, page.back().key);
    // The new start is simply the next entry in the whole list, offered or not, since ItemPage
    // skips what is not allowed. After the last entry it wraps to 0.
    FirstItemKey = last + 1 < all.size() ? all[last + 1].entry.key : 0;
}

void ItemPageBack(int mode, int capacity) {
    const std::vector<CategoryEntry> all = Category(mode);
    const bool overlapping = OverlappingBackStep(mode);
    int wanted = capacity;
    size_t from;  // the walk looks at positions from-1, from-2, ...
    if (FirstItemKey == 0) {
        // The first page wraps round to the last entries.
        from = all.size();
        // With ten offered entries, keys 0 to 9, and capacity 4, tiles step back 3 and start at
        // key 7; props step back 4 and start at 6.
        if (!overlapping) wanted = capacity - 1;
    } else {
        const std::vector<ItemEntry> page = ItemPage(mode, capacity);
        from = page.empty() ? PageStart(all, FirstItemKey) : Position(all, page.front().key);
        // Starting one later counts the page's own first entry as well. From key 8 with capacity
        // 4, tiles go to 4 (page 4-7) and props to 5 (page 5-8).
        if (overlapping && from < all.size()) from += 1;
    }
    // Capacity 1 on the first page would give 0, which the count below could not match.
    if (wanted < 1) wanted = 1;
    int counted = 0;
    for (size_t i = from; i > 0; --i) {
        const CategoryEntry& c = all[i - 1];
        if (!c.offered) continue;
        if (++counted == wanted) {
            FirstItemKey = c.entry.key;
            return;
        }
    }
    // Fewer offered entries than wanted lie before the page, so the first page is shown.
    FirstItemKey = 0;
}

void ItemPageForward() { ItemPageForward(ScreenMode, CurrentHudLayout().ItemSlots()); }

void ItemPageBack() { ItemPageBack(ScreenMode, CurrentHudLayout().ItemSlots()); }
