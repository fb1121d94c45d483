#include "sprites/Spawning.h"

#include <cstdlib>

#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "haunting/Bulldozer.h"
#include "haunting/EconomyState.h"
#include "platform/AchievementPoints.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "sprites/ViewTests.h"
#include "sprites/Walking.h"
#include "tutorial/Guide.h"
#include "tutorial/TutorialState.h"
#include "ui/Messages.h"
#include "world/Movement.h"
#include "world/Reachability.h"
#include "world/World.h"

int SpawnCounter = 0;

namespace {

// The band of woods around the houses depends only on their bounding
// rectangle; which of its cells are free is asked on every use, since
// every change of props is followed by a fresh reachability pass anyway.
struct SpawnBand {
    bool valid = false;
    int width = 0;
    HouseBoundsRect bounds;
    std::vector<int> cells;
};
SpawnBand Band;

bool SameBounds(const HouseBoundsRect& a, const HouseBoundsRect& b) {
    return a.minCol == b.minCol && a.minRow == b.minRow && a.maxCol == b.maxCol && a.maxRow == b.maxRow;
}

void BuildBand() {
    const int w = GameWorld.Width;
    const HouseBoundsRect& b = GameWorld.HouseBounds;
    const int c0 = b.minCol, c1 = b.maxCol, r0 = b.minRow, r1 = b.maxRow;
    std::vector<int>& out = Band.cells;
    out.clear();
    auto add = [&](int col, int row) {
        if (col >= 0 && col < w && row >= 0 && row < w) out.push_back(row * w + col);
    };
    // Five cells deep, eight to twelve cells out; where the houses come too
    // close to the map's edge, the edge line itself takes the band's place.
    if (c0 - 8 >= 1) {
        for (int col = c0 - 12; col <= c0 - 8; ++col)
            for (int row = r0 - 12; row <= r1 + 12; ++row) add(col, row);
    } else {
        for (int row = r0 - 12; row <= r1 + 12; ++row) add(0, row);
    }
    if (r1 + 8 < w - 2) {
        for (int col = c0 - 12; col <= c1 + 12; ++col)
            for (int row = r1 + 8; row <= r1 + 12; ++row) add(col, row);
    } else {
        for (int col = c0 - 12; col <= c1 + 12; ++col) add(col, w - 1);
    }
    if (c1 + 8 < w - 2) {
        for (int col = c1 + 8; col <= c1 + 12; ++col)
            for (int row = r0 - 12; row <= r1 + 12; ++row) add(col, row);
    } else {
        for (int row = r0 - 12; row <= r1 + 12; ++row) add(w - 1, row);
    }
    if (r0 - 8 >= 1) {
        for (int col = c0 - 12; col <= c1 + 12; ++col)
            for (int row = r0 - 12; row <= r0 - 8; ++row) add(col, row);
    } else {
        for (int col = c0 - 12; col <= c1 + 12; ++col) add(col, 0);
    }
    Band.valid = true;
    Band.width = w;
    Band.bounds = b;
}

const RepLevel& CurrentLevel() {
    // A level number without a record has every period at 0: nobody comes.
    static const RepLevel none{};
    const RepLevel* level = FindRepLevel(ReputationLevel);
    return level != nullptr ? *level : none;
}

// A period of 0 or less switches that kind of visitor off.
bool Due(int counter, int period) { return period > 0 && counter % period == 0; }

const std::map<float, int>& TableOf(const RepLevel& level, int kind) {
    switch (kind) {
        case SpawnBadGuy:
            return level.BadSpawn;
        case SpawnAuthority:
            return level.Authorities;
        default:
            return level.WoodsSpawn;
    }
}

bool IsAttractionSeeker(TraitKind t) {
    return t == TraitKind::NormalCitizen || t == TraitKind::Renovator || t == TraitKind::GhostHunter ||
           t == TraitKind::Idiot;
}

// The couple's other half: the next type by Index when that one is a
// couple too, else the previous one; null when that is not a couple.
SpriteType* PartnerType(const SpriteType& type) {
    const SpriteTypeMap& types = Catalogue.SpriteTypes;
    auto it = types.find(type.Index);
    if (it == types.end()) return nullptr;
    auto next = std::next(it);
    if (next != types.end() && next->second && next->second->Trait == TraitKind::Couple) return next->second.get();
    if (it == types.begin()) return nullptr;
    auto prev = std::prev(it);
    if (prev->second && prev->second->Trait == TraitKind::Couple) return prev->second.get();
    return nullptr;
}

int CellOf(const Sprite& s) { return CellIndexAt(s.position); }

// The errand of a fresh visitor, by trait. Retry: the visitor was taken
// away again and another cell and kind should be tried.
enum class Errand { Given, Retry, Done };

// How many thrill seekers in a row may send for a replacement: a table of
// nothing but thrill seekers must not chain replacements without end.
constexpr int MaxReplacements = 16;

Errand GiveErrand(Sprite* s, int cell, int kind, int replacements);

void SpawnVisitorOfKind(int kind, int replacements) {
    if (GameWorld.HouseCells.empty()) {
        ShowMessageCode(MsgNoHouse);
        return;
    }
    const std::vector<int> cells = SpawnCells();
    if (cells.empty()) return;
    const std::map<float, int>& table = TableOf(CurrentLevel(), kind);

    for (int attempt = 0; attempt < SpawnAttemptsPerCall; ++attempt) {
        const int cell = cells[static_cast<size_t>(std::rand()) % cells.size()];
        std::optional<int> index = WeightedPick(table);
        if (!index || FindSpriteType(*index) == nullptr) return;
        if (CellOnScreen(cell)) continue;

        Sprite* s = SpawnAtCell(cell, *index);
        if (s == nullptr) return;
        s->highlighted = false;
        s->animation = 1;
        s->stepProgress = 1.0;
        UnlockForSpawnedVisitor(static_cast<int>(s->type->Trait));

        if (GiveErrand(s, cell, kind, replacements) != Errand::Retry) return;
    }
}

Errand GiveErrand(Sprite* s, int cell, int kind, int replacements) {
    const SpriteType& type = *s->type;
    const TraitKind trait = type.Trait;

    if (IsAttractionSeeker(trait)) {
        IntroduceTrait(s->type);
        if (AnimatedProps.empty()) {
            // Nothing to see here yet: send a bad guy instead, who may be a
            // thrill seeker too and be replaced in turn.
            if (replacements < MaxReplacements && TableOf(CurrentLevel(), kind).size() > 1)
                SpawnVisitorOfKind(SpawnBadGuy, replacements + 1);
            RemoveSprite(s);
            return Errand::Done;
        }
        auto trap = AnimatedProps.begin();
        std::advance(trap, static_cast<long>(static_cast<size_t>(std::rand()) % AnimatedProps.size()));
        const int side = FreeSide(CellOf(*trap->second));
        if (side < 0 || !RequestPath(*s, side)) {
            RemoveSprite(s);
            return Errand::Retry;
        }
        return Errand::Given;
    }

    switch (trait) {
        case TraitKind::Goth:
        case TraitKind::ScaredyCat:
            IntroduceTrait(s->type);
            s->highlighted = false;
            s->stepProgress = 1.0;
            return Errand::Given;

        case TraitKind::Couple: {
            SpriteType* partner = PartnerType(type);
            if (partner == nullptr) {
                RemoveSprite(s);
                return Errand::Done;
            }
            const int d0 = std::rand() % 4;
            int beside = -1;
            for (int k = 0; k < 4 && beside < 0; ++k) {
                const int d = (d0 + k) % 4;
                if (CanStep(cell, d, StepWalk)) beside = StepTarget(cell, d);
            }
            if (beside < 0) {
                RemoveSprite(s);
                return Errand::Done;
            }
            Sprite* p = SpawnAtCell(beside, partner->Index);
            if (p != nullptr) p->highlighted = false;
            IntroduceTrait(s->type);
            return Errand::Given;
        }

        default: {
            // Errand visitors (authorities, celebrities, specialists) make
            // for a random room of the house.
            IntroduceTrait(s->type);
            const int start = CellOf(*s);
            for (int tries = 0; tries < 4; ++tries)
                if (PathFromTo(*s, start, RandomHouseCell())) return Errand::Given;
            RemoveSprite(s);
            return Errand::Done;
        }
    }
}

}  // namespace

int Rand15() { return std::rand() & 0x7FFF; }

std::optional<int> WeightedPick(const std::map<float, int>& table) {
    const float r = static_cast<float>(Rand15() / 32767.0);
    auto it = table.upper_bound(r);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

void InvalidateSpawnCells() { Band.valid = false; }

std::vector<int> SpawnCells() {
    if (!Band.valid || Band.width != GameWorld.Width || !SameBounds(Band.bounds, GameWorld.HouseBounds)) BuildBand();
    std::vector<int> out;
    out.reserve(Band.cells.size());
    for (int cell : Band.cells) {
        const Cell& c = CellRef(cell);
        if (c.Occupied || c.PropSprite != nullptr) continue;
        if (CellOnScreen(cell)) continue;
        out.push_back(cell);
    }
    return out;
}

int FreeSide(int cell) {
    for (int draw = 0; draw < 5; ++draw) {
        const int d = std::rand() % 4;
        if (CanStep(cell, d, StepWalk)) return StepTarget(cell, d);
    }
    return -1;
}

void SpawnVisitor(int kind) { SpawnVisitorOfKind(kind, 0); }

void SpawnAttractionVisitors() {
    if (GameWorld.HouseCells.empty()) {
        ShowMessageCode(MsgNoHouse);
        return;
    }
    const std::vector<int> cells = SpawnCells();
    if (cells.empty()) return;

    // By id, so a trap that comes or goes while visitors are placed does
    // not upset the walk.
    std::vector<int> traps;
    traps.reserve(AnimatedProps.size());
    for (const auto& entry : AnimatedProps) traps.push_back(entry.first);

    for (int id : traps) {
        auto found = AnimatedProps.find(id);
        if (found == AnimatedProps.end()) continue;
        Sprite* trap = found->second;
        std::optional<int> index = WeightedPick(trap->type->SpritesSpawned);
        if (!index || FindSpriteType(*index) == nullptr) continue;

        Sprite* s = SpawnAtCell(cells[static_cast<size_t>(std::rand()) % cells.size()], *index);
        if (s == nullptr) continue;
        s->animation = 1;
        s->highlighted = false;
        s->stepProgress = 1.0;
        if (s->type->Trait == TraitKind::NormalCitizen) {
            const int side = FreeSide(CellOf(*trap));
            if (side < 0 || !RequestPath(*s, side)) RemoveSprite(s);
        }
    }
}

void SpawnSchedule() {
    SpawnCounter += 1;
    const int c = SpawnCounter;
    if (TutorialStep != 0 || static_cast<int>(People.size()) >= MaxPeople) return;

    if (c % 600 == 0) SpawnAttractionVisitors();
    const RepLevel& level = CurrentLevel();
    if (Due(c, level.NumberBadGuy) && static_cast<int>(HostileSprites.size()) < level.MaxAuthGuy)
        SpawnVisitor(SpawnBadGuy);
    if (Due(c + 60, level.SpawningInWoods)) SpawnVisitor(SpawnWoodsVisitor);
    if (Due(c, level.NumberAuthorities)) {
        if (level.MaxBadGuy > 0 && Awareness > GameWorld.PropValue) SpawnVisitor(SpawnAuthority);
        if (Awareness > 2.0 * GameWorld.PropValue) SendBulldozer();
    }
}
