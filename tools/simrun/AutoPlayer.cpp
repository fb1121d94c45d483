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
int FocusTrap = -1;
int Ticks = 0;

constexpr int LookAroundTicks = 30;  // the player glances about twice a second
constexpr int NearTrap = 8;          // cells
constexpr double EnergyReserve = 150.0;
constexpr double WorthIt = 1.5;      // a trait must earn this much more than it costs
constexpr double AwarenessHeadroom = 0.8;

bool Visitor(const Sprite& p) {
    return p.type != nullptr && p.type->Index > 0 && p.IsPerson() && !IsHostile(p.type) && !p.running &&
           p.animation != SpriteDie && p.health > 0.0;
}

int Distance(int a, int b) {
    const int W = GameWorld.Width;
    return std::max(std::abs(a % W - b % W), std::abs(a / W - b / W));
}

// The working trap with the most visitors close by that it has not yet
// frightened; the closest of those visitors is where the ghost goes.
void LookAround() {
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
    CameraX = -bestTrap->position.x;
    CameraY = -bestTrap->position.y;
    if (bestVisitor != nullptr) GhostMoveTo(bestVisitor->position.x, bestVisitor->position.y);
}

// What trait k would earn and how much it would be talked about, from the
// persons it would reach now.
void Estimate(const PlayerTrait& trait, double& energy, double& awareness) {
    energy = 0.0;
    awareness = 0.0;
    const ScareSource source = SourceOf(trait);
    for (int cell : ReachableCellsInBox(CellIndexAt(Ghost->position), trait.Radius)) {
        for (const Sprite* p : CellRef(cell).Sprites) {
            if (p->type == nullptr || p->type->Index <= 0 || p->IsProp() || p->animation == SpriteDie) continue;
            const ScarePair pair = MatchModifiers(*p, source);
            energy += pair.person.Scare * pair.source.Scare;
            awareness += pair.person.Awareness * pair.source.Awareness;
        }
    }
}

void MaybeUseTrait() {
    for (int k = HighestTrait; k >= 0; --k) {
        const PlayerTrait* trait = FindPlayerTrait(k);
        if (trait == nullptr || ReputationLevel < trait->RepRequired) continue;
        if (SimClock < trait->LastUse + trait->Reload || trait->EnergyReq > Energy - EnergyReserve) continue;
        double energy, awareness;
        Estimate(*trait, energy, awareness);
        if (energy < WorthIt * trait->EnergyReq) continue;
        if (Awareness + awareness > AwarenessHeadroom * GameWorld.PropValue) continue;
        if (UseTrait(k) == TraitUsed) return;
    }
}

}  // namespace

void SetAutoPlay(int highestTrait) {
    HighestTrait = highestTrait;
    FocusTrap = -1;
    Ticks = 0;
}

void AutoPlayTick() {
    if (HighestTrait < 0 || !Ghost || GameLost) return;
    if (Ticks++ % LookAroundTicks == 0) LookAround();
    MaybeUseTrait();
}
