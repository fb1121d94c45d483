#include "AutoPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/Economy.h"
#include "haunting/Ghost.h"
#include "haunting/Traps.h"
#include "sprites/Fear.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "world/Reachability.h"
#include "world/World.h"

namespace {

int HighestTrait = -1;
bool Wild = false;
int FocusTrap = -1;
int Ticks = 0;

constexpr int LookAroundTicks = 30;  // the player glances about twice a second
constexpr int NearTrap = 8;          // cells
constexpr double EnergyReserve = 150.0;
constexpr double WorthIt = 1.5;      // a trait must earn this much more than it costs
constexpr double AwarenessHeadroom = 0.8;

bool Alive(const Sprite& p) {
    return p.type != nullptr && p.type->Index > 0 && p.IsPerson() && p.animation != SpriteDie && p.health > 0.0;
}

bool Visitor(const Sprite& p) { return Alive(p) && !IsHostile(p.type) && !p.running; }

bool InHouse(const Sprite& p) {
    const int cell = CellIndexAt(p.position);
    return cell >= 0 && CellRef(cell).Tile > 2;
}

// Close enough to the house that going after it keeps the traps in view.
bool AtTheHouse(const Sprite& p) {
    const int cell = CellIndexAt(p.position);
    if (cell < 0) return false;
    const HouseBoundsRect& b = GameWorld.HouseBounds;
    const int col = cell % GameWorld.Width, row = cell / GameWorld.Width;
    return col >= b.minCol - 2 && col <= b.maxCol + 2 && row >= b.minRow - 2 && row <= b.maxRow + 2;
}

// Visitors who cost the house energy or reputation while they stay, or who
// frighten its guests away before the traps can.
bool Troublemaker(const Sprite& p) {
    if (!Alive(p) || p.running) return false;
    switch (p.type->Trait) {
        case TraitKind::Police:
        case TraitKind::Gilda:
            return AtTheHouse(p);
        case TraitKind::Exorcist:
        case TraitKind::Reporter:
        case TraitKind::GhostHunter:
        case TraitKind::Investigator:
        case TraitKind::Skeptic:
        case TraitKind::Renovator:
        case TraitKind::Zombie:
        case TraitKind::Vivian:
        case TraitKind::Gamer:
            return InHouse(p);
        default:
            return false;
    }
}

int Distance(int a, int b) {
    const int W = GameWorld.Width;
    return std::max(std::abs(a % W - b % W), std::abs(a / W - b / W));
}

// The player keeps the whole house in view when it fits, zoomed out;
// otherwise the view follows what it is watching.
void Watch(const WorldPoint& p) {
    const HouseBoundsRect& b = GameWorld.HouseBounds;
    const double left = CellStepX * (b.minCol - b.maxRow), right = CellStepX * (b.maxCol - b.minRow);
    const double bottom = CellStepY * (b.minCol + b.minRow), top = CellStepY * (b.maxCol + b.maxRow);
    const double halfWidth = ViewHalfWidth * CameraZoom, halfHeight = ViewHalfHeight * CameraZoom;
    // A house a cell or two wider than the view is still watched whole:
    // only its outermost corners are cut.
    if (right - left <= 2.0 * halfWidth + 4.0 * CellStepX && top - bottom <= 2.0 * halfHeight + 4.0 * CellStepY) {
        CameraX = -(left + right) / 2.0;
        CameraY = -(bottom + top) / 2.0;
        return;
    }
    CameraX = -p.x;
    CameraY = -p.y;
}

const Sprite* NearestTroublemaker() {
    const int ghostCell = CellIndexAt(Ghost->position);
    const Sprite* best = nullptr;
    int bestDistance = 1 << 30;
    for (const auto& entry : People) {
        const Sprite& p = *entry.second;
        if (!Troublemaker(p)) continue;
        const int d = Distance(ghostCell, CellIndexAt(p.position));
        if (d < bestDistance) {
            bestDistance = d;
            best = &p;
        }
    }
    return best;
}

// The working trap with the most visitors close by that it has not yet
// frightened; the closest of those visitors is where the ghost goes.
void LookAround() {
    if (const Sprite* trouble = NearestTroublemaker()) {
        Watch(trouble->position);
        GhostMoveTo(trouble->position.x, trouble->position.y);
        return;
    }
    int bestCount = 0;
    const Sprite* bestTrap = nullptr;
    const Sprite* bestVisitor = nullptr;
    for (const auto& [id, trap] : AnimatedProps) {
        if (TrapDisabled(*trap)) continue;
        const int at = CellIndexAt(trap->position);
        int count = 0;
        const Sprite* closest = nullptr;
        int closestDistance = NearTrap + 1;
        for (const auto& entry : People) {
            const Sprite& p = *entry.second;
            if (!Visitor(p) || p.scaredBy.count(id) != 0) continue;
            const int d = Distance(at, CellIndexAt(p.position));
            if (d > NearTrap) continue;
            ++count;
            if (d < closestDistance) {
                closestDistance = d;
                closest = &p;
            }
        }
        if (count > bestCount || (count == bestCount && count > 0 && id == FocusTrap)) {
            bestCount = count;
            bestTrap = trap;
            bestVisitor = closest;
        }
    }
    if (bestTrap == nullptr) return;
    FocusTrap = bestTrap->id;
    Watch(bestTrap->position);
    if (bestVisitor != nullptr) GhostMoveTo(bestVisitor->position.x, bestVisitor->position.y);
}

struct Reach {
    double energy = 0.0;
    double awareness = 0.0;
    int troublemakers = 0;
    int persons = 0;
};

// What trait k would earn, how much it would be talked about and whom it
// would reach, from the persons on screen within its radius now.
Reach Estimate(const PlayerTrait& trait) {
    Reach r;
    const ScareSource source = SourceOf(trait);
    for (int cell : ReachableCellsInBox(CellIndexAt(Ghost->position), trait.Radius)) {
        for (const Sprite* p : CellRef(cell).Sprites) {
            if (!Alive(*p)) continue;
            const ScarePair pair = MatchModifiers(*p, source);
            r.energy += pair.person.Scare * pair.source.Scare;
            // A fright that kills is talked about fifteen times as much.
            const bool kills = p->health <= pair.person.Damage * pair.source.Damage;
            r.awareness += pair.person.Awareness * pair.source.Awareness * (kills ? 16.0 : 1.0);
            r.persons += 1;
            if (Troublemaker(*p)) r.troublemakers += 1;
        }
    }
    return r;
}

bool Ready(const PlayerTrait& trait, double reserve) {
    return ReputationLevel >= trait.RepRequired && SimClock >= trait.LastUse + trait.Reload &&
           trait.EnergyReq <= Energy - reserve;
}

void MaybeUseTrait() {
    // A troublemaker in reach: the cheapest trait that works sends it off.
    for (int k = 0; k <= HighestTrait; ++k) {
        const PlayerTrait* trait = FindPlayerTrait(k);
        if (trait == nullptr || !Ready(*trait, 0.0)) continue;
        if (Estimate(*trait).troublemakers == 0) continue;
        if (UseTrait(k) == TraitUsed) return;
    }
    for (int k = HighestTrait; k >= 0; --k) {
        const PlayerTrait* trait = FindPlayerTrait(k);
        if (trait == nullptr || !Ready(*trait, EnergyReserve)) continue;
        const Reach r = Estimate(*trait);
        if (r.persons == 0) continue;
        if (!Wild) {
            if (r.energy < WorthIt * trait->EnergyReq) continue;
            if (Awareness + r.awareness > AwarenessHeadroom * GameWorld.PropValue) continue;
        }
        if (UseTrait(k) == TraitUsed) return;
    }
}

}  // namespace

void SetAutoPlay(int highestTrait, bool wild) {
    HighestTrait = highestTrait;
    Wild = wild;
    FocusTrap = -1;
    Ticks = 0;
}

void AutoPlayTick() {
    if (HighestTrait < 0 || !Ghost || GameLost) return;
    if (Ticks++ % LookAroundTicks == 0) LookAround();
    MaybeUseTrait();
}
