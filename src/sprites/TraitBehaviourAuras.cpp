// Zombies, Vivian and gamers frighten everyone near them; the ninja kills;
// the renovator puts traps out of action.
#include <algorithm>
#include <vector>

#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "sprites/Fear.h"
#include "sprites/SpriteLife.h"
#include "sprites/TraitBehaviour.h"
#include "sprites/TraitBehaviourParts.h"
#include "world/Reachability.h"
#include "world/World.h"

namespace {
constexpr int RenovationRound = 15;
constexpr int NinjaPhase = 11;

bool AuraBearer(const Sprite& p) {
    const TraitKind t = p.type->Trait;
    return t == TraitKind::Zombie || t == TraitKind::Vivian || t == TraitKind::Gamer;
}

double DefaultAwareness(const Sprite& p) {
    if (p.type == nullptr) return 0.0;
    auto it = p.type->ScareModifiers.find("Default");
    return it != p.type->ScareModifiers.end() ? it->second.Awareness : 0.0;
}

// Whether the aura has anyone left to frighten: a person in the square it
// reaches over who has not fled from this bearer yet. The walk through the
// house is costly and every tick of a busy house runs it for every bearer,
// while those near have mostly fled already, so it is skipped when no one
// can be frightened; the walk never leaves the square.
bool AnyoneToFrighten(int sourceId, const GridPos& at, int radius) {
    const int W = GameWorld.Width, H = GameWorld.Height;
    for (int row = std::max(0, at.row - radius); row <= std::min(H - 1, at.row + radius); ++row)
        for (int col = std::max(0, at.col - radius); col <= std::min(W - 1, at.col + radius); ++col)
            for (const Sprite* p : CellRef(row * W + col).Sprites)
                if (p->type != nullptr && p->type->Index > 0 && p->IsPerson() && !AuraBearer(*p) &&
                    p->scaredBy.count(sourceId) == 0)
                    return true;
    return false;
}
}  // namespace

void FearAura(int sourceId, double x, double y, int radius) {
    const GridPos at = CellAt(x, y);
    if (at.col < 0 || at.row < 0 || at.col >= GameWorld.Width || at.row >= GameWorld.Height) return;
    if (!AnyoneToFrighten(sourceId, at, radius)) return;
    std::vector<Sprite*> near;
    for (int cell : ReachableCellsInBox(at.row * GameWorld.Width + at.col, radius))
        for (Sprite* p : CellRef(cell).Sprites)
            if (p->type != nullptr && p->type->Index > 0 && p->IsPerson()) near.push_back(p);
    for (Sprite* p : near) {
        if (p->scaredBy.count(sourceId) != 0 || AuraBearer(*p)) continue;
        Flee(*p, x, y);
        p->scaredBy.insert(sourceId);
    }
}

namespace traits {

void Zombie(Sprite& p) {
    // Done ahead of the Active test, so a running or dying zombie is marked against its own aura
    // too.
    p.scaredBy.insert(p.id);
    if (!Active(p)) return;
    Say("ZOMBIE_IN_THE_HOUSE");
    FearAura(p.id, p.position.x, p.position.y, Catalogue.Constants.ZombieRadius);
}

void Vivian(Sprite& p) {
    if (!Active(p)) return;
    Say("VIVIAN_IN_THE_HOUSE");
    FearAura(p.id, p.position.x, p.position.y, Catalogue.Constants.VivianRadius);
}

void Gamer(Sprite& p) {
    if (!Active(p)) return;
    Say("GAMER_IN_THE_HOUSE");
    FearAura(p.id, p.position.x, p.position.y, Catalogue.Constants.GamerRadius);
}

void Ninja(Sprite& p) {
    const TraitConstants& k = Catalogue.Constants;
    // A kill time of zero or less keeps the ninja's blade sheathed.
    if (!Active(p) || k.NinjaKillTime <= 0 || !Every(k.NinjaKillTime, NinjaPhase)) return;
    for (Sprite* other : PeopleNear(CellOf(p), k.NinjaRadius)) {
        // Read before Kill, so the gain rests on the victim's type as it was while alive.
        Awareness += k.NinjaRepGain * DefaultAwareness(*other);
        // The list can include the ninja itself, which must survive its own round.
        if (other != &p) Kill(*other);
    }
}

void Renovator(Sprite& p) {
    // Traps are looked for only every 15 sub-steps, which also spares the area search on the
    // sub-steps between.
    if (p.animation == SpriteDie || p.running || !Every(RenovationRound)) return;
    const std::vector<Sprite*> traps = AnimatedPropsNear(CellOf(p), Catalogue.Constants.RenovatorRadius);
    for (Sprite* trap : traps) {
        Announce(p);
        // Each round stamps the event afresh, so a trap stays marked while the renovator is near.
        // Its icon goes 300 sub-steps after the last stamp, as StatusIconSlot measures it.
        RecordEvent(*trap, EventDisabled);
    }
    // The message appears only when a trap was in reach, and once per round however many there
    // were.
    if (!traps.empty()) Say("RENOVATOR_IN_THE_HOUSE");
}

}  // namespace traits
