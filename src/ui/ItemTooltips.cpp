#include "ui/ItemTooltips.h"

#include <algorithm>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "data/DataCatalogue.h"
#include "tutorial/Guide.h"
#include "ui/HintLine.h"
#include "ui/Hud.h"
#include "ui/HudLayout.h"
#include "ui/Phrases.h"
#include "ui/Tooltip.h"

namespace {

TooltipBox Box;
std::vector<std::string> Shown;
int RestingOn = -1;  // what the pointer rests on: 1000 + mode slot, or the item's position
int RestingSince = 0;

std::string Price(int energy) {
    return energy > 0 ? FormatPhrase("TOOLTIP_PRICE", energy) : LookupPhrase("TOOLTIP_FREE");
}

// The price line, with the level when one is needed.
std::string PriceAndLevel(const std::string& price, int level) {
    return level > 0 ? price + "  -  " + FormatPhrase("TOOLTIP_LEVEL", level) : price;
}

// Who a trap frightens most: the kinds its scare modifiers favour.
std::string TrapLine(const SpriteType& t) {
    std::string kinds;
    for (const auto& [name, modifier] : t.ScareModifiers) {
        if (name == "Default" || modifier.Name == "Default") continue;
        kinds += (kinds.empty() ? "" : " and ") + modifier.Name;
    }
    if (kinds.empty()) return LookupPhrase("TOOLTIP_TRAP_SCARES_ALL");
    std::string line = LookupPhrase("TOOLTIP_TRAP_SCARES");
    const size_t at = line.find("%s");
    if (at == std::string::npos) return line;
    return line.replace(at, 2, kinds);
}

}  // namespace

std::vector<std::string> ItemTooltipLines(const ItemEntry& e) {
    if (const TileType* t = e.tile) {
        const std::string price =
            t->EnergyRequired > 0 ? FormatPhrase("TOOLTIP_PER_TILE", t->EnergyRequired) : LookupPhrase("TOOLTIP_FREE");
        return {t->Name, PriceAndLevel(price, t->RepRequired),
                LookupPhrase(t->Walls ? "TOOLTIP_FLOOR_WALLS" : "TOOLTIP_FLOOR_OPEN")};
    }
    if (const SpriteType* t = e.spriteType) {
        std::string what;
        if (t->IsTrap())
            what = TrapLine(*t);
        else if (t->Prop)
            what = FormatPhrase("TOOLTIP_PROP_VALUE", int(t->Cost * Catalogue.Constants.CostToAwareness));
        else
            what = LookupPhrase("TOOLTIP_VISITOR");
        return {t->Name, PriceAndLevel(Price(t->Cost), t->RepRequired), what};
    }
    if (const DoorType* d = e.door) return {d->Name, LookupPhrase("TOOLTIP_FREE"), LookupPhrase("TOOLTIP_DOOR")};
    if (const PlayerTrait* t = e.trait)
        return {t->Name, PriceAndLevel(Price(t->EnergyReq), t->RepRequired), FormatPhrase("TOOLTIP_TRAIT", t->Radius)};
    return {};
}

std::vector<std::string> ModeTooltipLines(int slot) {
    static const char* const keys[] = {"MODE_GHOST", "MODE_TRAPS", "MODE_PROPS",
                                       "MODE_TILES", "MODE_DOORS", "MODE_SPRITES"};
    if (slot < 0 || slot > 5) return {};
    return {LookupPhrase(keys[slot])};
}

void BuildHudTooltip(UiDrawList& list) {
    Shown.clear();
    if (!IsPlayMode()) return;
    // Bob's box lies over the bars while he is on screen and takes every
    // click: a box left over from the pointer's rest would peek out from
    // under him. Once he has gone the pointer has to rest anew.
    if (GuideVisible || GuideSlide > 0.0f) {
        RestingOn = -1;
        return;
    }
    const double x = Pointer.interfaceX, y = Pointer.interfaceY;
    const HudLayout l = CurrentHudLayout();
    int on = -1;
    std::vector<std::string> lines;
    double ax = x, ay = y;
    TooltipSide side = TooltipSide::Above;
    const int slot = ModeBarVisible() ? HudModeButtonAt(x, y) : -1;
    if (slot >= 0 && (slot < 5 || Debug)) {
        on = 1000 + slot;
        lines = ModeTooltipLines(slot);
        const UiRect r = l.ModeButton(slot);
        ax = r.left;
        ay = r.CentreY();
        side = TooltipSide::Left;
    } else if (ModeHasItems(ScreenMode) && l.Bar().Contains(x, y)) {
        const std::vector<ItemEntry> page = ItemPage(ScreenMode, l.ItemSlots());
        for (size_t k = 0; k < page.size(); ++k) {
            if (!l.Slot(int(k) + 1).Contains(x, y)) continue;
            on = int(k);
            lines = ItemTooltipLines(page[k]);
            ax = l.Slot(int(k) + 1).CentreX();
            // Above the line of words over the bar (the hint, or the
            // lesson's "Press Escape to skip"), never cutting through it.
            ay = l.barTop + 0.05 * l.W;
            if (HintLineShown() && !HintLine.vertices.empty()) ay = std::max(ay, HintLine.bounds.top + 0.015 * l.W);
        }
    }
    if (on != RestingOn) {
        RestingOn = on;
        RestingSince = TickIndex;
    }
    if (on < 0 || lines.empty() || TickIndex - RestingSince < TooltipRestTicks) return;
    Shown = lines;
    AddTooltipBox(list, Box, lines, ax, ay, side);
}

const std::vector<std::string>& CurrentTooltipLines() { return Shown; }
